// ZEL_decimal_digits: significant digits of the exact binary value, rounded once with ties away
// from zero, and their agreement with strff's exponent form (both come from one digit engine).
#include <zel/ZEL_decimal_digits.h>
#include <zel/ZEL_stringl.h>
#include <zel/platform/random.h>

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

using namespace zel;

TEST(SignificantDigits, RoundsTheExactValueOnceTiesAwayFromZero) {
    struct Case {
        long double X;
        int Count;
        const char* Digits;
        int Exponent;
        bool Negative;
    };
    const Case cases[] = {
        {1234.5L, 3, "123", 3, false},
        {1234.5L, 4, "1235", 3, false},   // an exact tie goes away from zero
        {-2.5L, 1, "3", 0, true},
        {0.125L, 2, "13", -1, false},
        {9.96L, 2, "10", 1, false},        // the carry out of the first digit moves the exponent
        {-0.0996L, 2, "10", -1, true},
        {0.0L, 3, "000", 0, false},
        {-0.0L, 2, "00", 0, true},
        // The digits of the binary value, not of the literal: 0.1 is 0.10000000000000000555111512...
        {0.1, 25, "1000000000000000055511151", -1, false},
        {0.3, 17, "29999999999999999", -1, false},
        {5e-324, 3, "494", -324, false},
        {DBL_MAX, 5, "17977", 308, false},
        {std::numeric_limits<long double>::max(), 4, "1190", 4932, false},
        {std::numeric_limits<long double>::denorm_min(), 3, "365", -4951, false},
    };
    for (const Case& c : cases) {
        const DecimalDigits d = SignificantDigits(c.X, c.Count);
        EXPECT_EQ(d.Digits, c.Digits) << c.Digits;
        EXPECT_EQ(d.Exponent, c.Exponent) << c.Digits;
        EXPECT_EQ(d.Negative, c.Negative) << c.Digits;
    }
}

TEST(SignificantDigits, NonFiniteValuesAndCountLimits) {
    const DecimalDigits nan = SignificantDigits(-std::numeric_limits<long double>::quiet_NaN(), 5);
    EXPECT_TRUE(nan.Digits.empty());
    EXPECT_EQ(nan.Exponent, 0);
    const DecimalDigits inf = SignificantDigits(-std::numeric_limits<long double>::infinity(), 5);
    EXPECT_TRUE(inf.Digits.empty());
    EXPECT_TRUE(inf.Negative);

    EXPECT_EQ(SignificantDigits(7.5L, 0).Digits, "8");  // counts below 1 give one digit
    EXPECT_EQ(SignificantDigits(7.5L, -5).Digits, "8");
    // Larger counts give MaxSignificantDigits digits, which hold every digit a value has: the
    // smallest subnormal long double, 2^-16445, has the 11495 digits of 5^16445.
    const DecimalDigits all = SignificantDigits(std::numeric_limits<long double>::denorm_min(), 1 << 30);
    ASSERT_EQ(all.Digits.size(), static_cast<std::size_t>(MaxSignificantDigits));
    EXPECT_EQ(all.Digits.find_last_not_of('0'), 11494u);
    EXPECT_EQ(all.Digits.substr(0, 5), "36451");
}

// strff's exponent form with n significant digits shows exactly the digits and the exponent
// SignificantDigits gives, for doubles and long doubles of every magnitude strff writes.
TEST(SignificantDigits, AgreeWithStrffExponentForm) {
    RandomGenerator g(6907);
    int compared = 0;
    for (int i = 0; i < 4000; ++i) {
        long double x = 0.0L;
        if (i % 2 == 0) {
            x = std::bit_cast<double>(g.Next());
        } else {
            // Random 80-bit patterns with a normal exponent near 1 (|x| within 2^-400 .. 2^400).
            const std::uint64_t mantissa = g.Next() | (std::uint64_t{1} << 63);
            const auto exponent = static_cast<std::uint16_t>((16383 - 400 + g.Next() % 801) | ((g.Next() & 1) << 15));
            unsigned char bytes[sizeof(long double)] = {};
            std::memcpy(bytes, &mantissa, 8);
            std::memcpy(bytes + 8, &exponent, 2);
            std::memcpy(&x, bytes, sizeof x);
        }
        if (!std::isfinite(x) || x == 0) continue;
        const int n = 2 + static_cast<int>(g.Next() % 30);
        const std::string field = strff(x, n + 6, -2);  // sign, d, ".", n - 1 digits, "E+dd"
        if (field[0] == '*') continue;                  // three-digit exponent: beyond strff's form
        const DecimalDigits d = SignificantDigits(x, n);
        const std::size_t e = field.find('E');
        const std::string shown = field.substr(1, 1) + field.substr(3, e - 3);
        const int exponent = std::stoi(field.substr(e + 1));
        EXPECT_EQ(d.Digits, shown) << field;
        EXPECT_EQ(d.Exponent, exponent) << field;
        EXPECT_EQ(d.Negative, field[0] == '-') << field;
        ++compared;
    }
    EXPECT_GT(compared, 1500);
}

} // namespace
