// Variant values: kinds, conversions, arrays with low bounds, deep copies.
#include <zel/platform/variant.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using zel::Variant;

// Each kind is pinned to a fixed integer code, so reordering or inserting enum members fails here.
// Empty (0) and Null (1) are distinct kinds.
TEST(Variant, KindsKeepTheirFrozenCodes) {
    struct Case {
        Variant Value;
        int Code;
    };
    const Case cases[] = {
        {Variant(), 0},
        {Variant::Null(), 1},
        {Variant(std::int8_t{-5}), 2},
        {Variant(std::int16_t{-5}), 3},
        {Variant(std::int32_t{-5}), 4},
        {Variant(std::int64_t{-5}), 5},
        {Variant(std::uint8_t{5}), 6},
        {Variant(std::uint16_t{5}), 7},
        {Variant(std::uint32_t{5}), 8},
        {Variant(std::uint64_t{5}), 9},
        {Variant(1.5f), 10},
        {Variant(1.5), 11},
        {Variant::Currency(15000), 12},
        {Variant::Date(36526.5), 13},
        {Variant(true), 14},
        {Variant("text"), 15},
        {Variant::Array({}), 16},
    };
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(c.Value.Kind()), c.Code);
}

// Doubles out of int64 range give the nearest bound, NaN gives 0, and fractions are cut toward
// zero, so -2.9 gives -2. Currency holds ten-thousandths, so 123456 is 12.3456. A negative int32
// wraps to UINT64_MAX, and a text gives 0.0.
TEST(Variant, NumericConversionsClampInsteadOfOverflowing) {
    EXPECT_EQ(Variant(std::uint64_t{UINT64_MAX}).AsInt64(), INT64_MAX);
    EXPECT_EQ(Variant(1e300).AsInt64(), INT64_MAX);
    EXPECT_EQ(Variant(-1e300).AsInt64(), INT64_MIN);
    EXPECT_EQ(Variant(std::nan("")).AsInt64(), 0);
    EXPECT_EQ(Variant(-2.9).AsInt64(), -2);
    EXPECT_DOUBLE_EQ(Variant::Currency(123456).AsDouble(), 12.3456);
    EXPECT_EQ(Variant(std::int32_t{-1}).AsUInt64(), UINT64_MAX);
    EXPECT_DOUBLE_EQ(Variant("12").AsDouble(), 0.0);
    EXPECT_TRUE(Variant(0.5).AsBoolean());
    EXPECT_FALSE(Variant::Null().AsBoolean());
}

TEST(Variant, ArraysCarryTheirBoundsAndCopyDeeply) {
    // Low bound 1 with three elements gives high bound 3, and reading outside the bounds returns
    // Empty. An empty array with the default low bound 0 has high bound -1.
    Variant row = Variant::Array({Variant(1), Variant(2), Variant(3)}, 1);
    EXPECT_EQ(row.LowBound(), 1);
    EXPECT_EQ(row.HighBound(), 3);
    EXPECT_EQ(row.Element(3).AsInt64(), 3);
    EXPECT_TRUE(row.Element(0).IsEmpty());
    EXPECT_TRUE(row.Element(4).IsEmpty());
    EXPECT_EQ(Variant::Array({}).HighBound(), -1);

    Variant grid = Variant::Array({row, row});
    // Copies are deep: changing a nested element of the copy leaves grid as it was, and ==
    // compares contents.
    Variant copy = grid;
    copy.Elements()[0].Elements()[0] = Variant("changed");
    EXPECT_EQ(grid.Element(0).Element(1).AsInt64(), 1);
    EXPECT_FALSE(copy == grid);
    EXPECT_TRUE(Variant::Array({row, row}) == grid);
}
