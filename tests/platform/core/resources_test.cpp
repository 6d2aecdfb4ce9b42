// Embedded resources: the generator keeps every byte, names are "<prefix>/<path>", unknown names
// give an empty result. The test executable embeds tests/platform/core/data/resources/.
#include <zel/platform/resources.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The bytes are compared as strings built with explicit sizes, so the zero bytes in bytes.bin are
// counted rather than ending the string.
TEST(Resources, EmbeddedFilesKeepEveryByte) {
    const zel::ResourceData text = zel::FindResource("test/hello.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.Data), text.Size), "hello, resources\n");

    const zel::ResourceData bytes = zel::FindResource("test/nested/bytes.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.Data), bytes.Size),
              std::string("\x00\x01\xff\x00zel", 7));

    // An empty file is still found: the result tests true with Size 0, so a true result means
    // found, not non-empty.
    const zel::ResourceData empty = zel::FindResource("test/empty.dat");
    EXPECT_TRUE(empty);
    EXPECT_EQ(empty.Size, 0u);
}

// A name without its "test/" prefix is not found. ResourceNames is sorted and contains no name
// with README in it.
TEST(Resources, UnknownNamesAndReadmesAreNotFound) {
    EXPECT_FALSE(zel::FindResource("test/missing.txt"));
    EXPECT_FALSE(zel::FindResource("hello.txt"));
    const auto names = zel::ResourceNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "test/hello.txt"), names.end());
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.find("README") != std::string::npos; }),
              0);
}
