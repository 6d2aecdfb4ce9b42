// All five umbrella headers in one translation unit: a clash of names between the libraries
// fails this build.
#include <zel/base.h>
#include <zel/math.h>
#include <zel/gui.h>
#include <zel/geo.h>
#include <zel/chem.h>

#include <gtest/gtest.h>

#include <string>

TEST(Umbrella, EveryLibraryLoadsWithTheSameVersion) {
    const std::string version = ZEL_VERSION_STRING;
    EXPECT_EQ(version, zel::BaseLibraryVersion());
    EXPECT_EQ(version, zel::MathLibraryVersion());
    EXPECT_EQ(version, zel::GuiLibraryVersion());
    EXPECT_EQ(version, zel::GeoLibraryVersion());
    EXPECT_EQ(version, zel::ChemLibraryVersion());
}
