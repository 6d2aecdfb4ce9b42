/*
 * Checks the helpers that turn floating-point values into integers, and the wrapping int32
 * arithmetic. Rounding goes to the nearest integer and sends halves to the even neighbour. NaN
 * gives 0, and anything beyond the target type clamps to its limit. Each case runs with both
 * double and long double input. Trunc, Floor and Ceil each have their own direction but share the
 * NaN and clamping rules. IntPart and FracPart keep the sign on both parts, and the Wrap functions
 * give the two's-complement result where plain signed arithmetic would overflow.
 */
#include <zel/platform/numutil.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zel {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr std::int64_t I64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t I64Min = std::numeric_limits<std::int64_t>::min();

TEST(RoundToInt, HalvesToEvenNaNToZeroClamps) {
    struct Case { double X; int Expected; };
    // 2.4999999999999996 and 2.5000000000000004 are the doubles next to 2.5, so only an exact half
    // goes to even. The even neighbour of 2147483647.5 is 2147483648, which is out of range, so it
    // clamps to INT_MAX. The even neighbour of -2147483647.5 is INT_MIN itself, which it reaches
    // by rounding.
    const Case cases[] = {
        {2.5, 2},    {-2.5, -2},   {3.5, 4},    {-3.5, -4},  {0.5, 0},   {-0.5, 0},  {1.5, 2},
        {2.4999999999999996, 2},   {2.5000000000000004, 3},  {-7.2, -7}, {0.0, 0},
        {std::nan(""), 0},         {1e300, INT_MAX},         {-1e300, INT_MIN},
        {Inf, INT_MAX},            {-Inf, INT_MIN},
        {2147483646.5, 2147483646}, {2147483647.0, INT_MAX}, {2147483647.5, INT_MAX},
        {2147483648.0, INT_MAX},   {-2147483648.0, INT_MIN}, {-2147483648.5, INT_MIN},
        {-2147483649.0, INT_MIN},  {-2147483647.5, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.X), c.Expected) << c.X;
        EXPECT_EQ(RoundToInt(static_cast<long double>(c.X)), c.Expected) << c.X;
    }
}

TEST(RoundToInt, Int64Range) {
    struct Case { double X; std::int64_t Expected; };
    // As a double, 9007199254740993.0 is stored as 2^53 = 9007199254740992, so there is nothing
    // left to round. 9223372036854775808.0 is 2^63, one past I64Max, so it clamps.
    const Case cases[] = {
        {2.5, 2}, {-3.5, -4}, {std::nan(""), 0}, {9007199254740993.0, 9007199254740992},
        {9223372036854775808.0, I64Max}, {-9223372036854775808.0, I64Min},
        {1e300, I64Max}, {-1e300, I64Min}, {Inf, I64Max}, {-Inf, I64Min},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt64(c.X), c.Expected) << c.X;
        EXPECT_EQ(RoundToInt64(static_cast<long double>(c.X)), c.Expected) << c.X;
    }
    // long double holds every int64 and the halves next to the limits.
    EXPECT_EQ(RoundToInt64(9223372036854775807.0L), I64Max);
    // This value is exact in long double, so it comes back unchanged as I64Min + 1.
    EXPECT_EQ(RoundToInt64(-9223372036854775807.0L), I64Min + 1);
    // The value lies exactly halfway, so it goes to the even neighbour ...904. The L suffix keeps
    // the .5, which a double literal would lose.
    EXPECT_EQ(RoundToInt64(4611686018427387903.5L), 4611686018427387904);
}

TEST(NumTruncFloorCeil, DirectionsAndClamps) {
    struct Case { double X; int Trunc; int Floor; int Ceil; };
    // With -2.5, Trunc moves toward zero and Floor moves away from it. 2147483646.5 has the
    // ceiling INT_MAX, and -2147483647.5 has the floor INT_MIN; both are reached without clamping.
    // 2147483647.9 clamps only on Ceil, yet all three give INT_MAX.
    const Case cases[] = {
        {2.7, 2, 2, 3},           {-2.7, -2, -3, -2},        {-2.5, -2, -3, -2},
        {5.0, 5, 5, 5},           {-0.0, 0, 0, 0},           {std::nan(""), 0, 0, 0},
        {1e300, INT_MAX, INT_MAX, INT_MAX},                  {-Inf, INT_MIN, INT_MIN, INT_MIN},
        {2147483647.9, INT_MAX, INT_MAX, INT_MAX},           {-2147483648.9, INT_MIN, INT_MIN, INT_MIN},
        {2147483646.5, 2147483646, 2147483646, 2147483647},  {-2147483647.5, -2147483647, INT_MIN, -2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncToInt(c.X), c.Trunc) << c.X;
        EXPECT_EQ(FloorToInt(c.X), c.Floor) << c.X;
        EXPECT_EQ(CeilToInt(c.X), c.Ceil) << c.X;
    }
    EXPECT_EQ(TruncToInt64(-9.99), -9);
    EXPECT_EQ(TruncToInt64(1e19), I64Max);
    EXPECT_EQ(TruncToInt64(-1e19), I64Min);
    EXPECT_EQ(TruncToInt64(std::nan("")), 0);
}

TEST(NumIntFrac, SignAndSpecialValues) {
    struct Case { long double X; long double Int; long double Frac; };
    const Case cases[] = {
        {2.75L, 2.0L, 0.75L}, {-2.75L, -2.0L, -0.75L}, {0.25L, 0.0L, 0.25L}, {7.0L, 7.0L, 0.0L},
        {1e30L, 1e30L, 0.0L},
    };
    // The integer part is taken toward zero and the fraction keeps the sign: -2.75 splits into -2
    // and -0.75.
    for (const Case& c : cases) {
        EXPECT_EQ(IntPart(c.X), c.Int);
        EXPECT_EQ(FracPart(c.X), c.Frac);
    }
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(IntPart(inf), inf);
    EXPECT_EQ(IntPart(-inf), -inf);
    EXPECT_EQ(FracPart(inf), 0.0L);
    EXPECT_EQ(FracPart(-inf), 0.0L);
    EXPECT_TRUE(std::isnan(IntPart(std::nanl(""))));
    EXPECT_TRUE(std::isnan(FracPart(std::nanl(""))));
}

TEST(NumWrap, WrapsAtTheLimits) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(WrapAdd(max, 1), min);
    EXPECT_EQ(WrapAdd(min, -1), max);
    EXPECT_EQ(WrapAdd(max, max), -2);
    EXPECT_EQ(WrapAdd(20, -30), -10);
    EXPECT_EQ(WrapSub(min, 1), max);
    EXPECT_EQ(WrapSub(0, min), min);
    EXPECT_EQ(WrapSub(-5, 7), -12);
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    EXPECT_EQ(WrapMul(max, 2), -2);
    // The products min × -1 and -min have no int32 value and wrap back to min. WrapSub(0, min)
    // wraps the same way.
    EXPECT_EQ(WrapMul(min, -1), min);
    EXPECT_EQ(WrapMul(-7, 6), -42);
    EXPECT_EQ(WrapMul(100000, 100000), 1410065408);  // 10^10 - 2 * 2^32
    EXPECT_EQ(WrapMul(-100000, 100000), -1410065408);
    EXPECT_EQ(WrapNeg(min), min);
    EXPECT_EQ(WrapNeg(max), min + 1);
    EXPECT_EQ(WrapNeg(5), -5);
}

} // namespace
} // namespace zel
