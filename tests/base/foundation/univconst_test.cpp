// ZEL_univconst: constants against mpmath, the type limits, and the ln(n!) table against
// math.lgamma and the recurrence ln(n!) = ln((n-1)!) + ln(n).
#include <zel/ZEL_univconst.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Record types of the generated fixture.
struct OracleConstant {
    const char* Name;
    long double Value;     // the library's constant
    long double Expected;  // mpmath, 30 digits
};
struct OracleLnFactorial {
    int N;
    double Expected;  // math.lgamma(N + 1)
};

#include "data/univconst_oracle.inc"

TEST(UnivconstConstants, MatchMpmathWithinOneUlp) {
    for (const OracleConstant& c : OracleConstants) {
        const long double Ulp =
            std::nextafter(std::fabs(c.Expected), std::numeric_limits<long double>::infinity()) -
            std::fabs(c.Expected);
        EXPECT_LE(std::fabs(c.Value - c.Expected), Ulp) << c.Name;
    }
}

TEST(UnivconstLimits, ExtendedAndDoubleLimitsAreTheStatedOnes) {
    // The smallest extended denormal: positive, and nothing smaller is.
    EXPECT_GT(zel::uc_MinExtended, 0.0L);
    EXPECT_EQ(zel::uc_MinExtended / 2, 0.0L);
    // Deliberately not ln(uc_MinExtended): the ln-limit belongs to the rounded 3.6E-4951.
    EXPECT_LT(zel::uc_lnMinExtended, std::log(zel::uc_MinExtended) - 0.01L);

    EXPECT_TRUE(std::isfinite(zel::uc_MaxExtended));
    EXPECT_EQ(static_cast<double>(zel::uc_MaxDouble), 1.7E+308);
    EXPECT_LT(static_cast<double>(zel::uc_MaxDouble), DBL_MAX);
    // 5.0E-324 as a double is the smallest double denormal.
    EXPECT_EQ(static_cast<double>(zel::uc_MinDouble), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(static_cast<float>(zel::uc_MinSingle), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(zel::uc_MaxInt64, std::numeric_limits<std::int64_t>::max());
}

TEST(UnivconstLnFactorial, EndsAndSpotValuesMatchLgamma) {
    EXPECT_EQ(zel::uc_LnFactorial[0], 0.0);
    EXPECT_EQ(zel::uc_LnFactorial[1], 0.0);
    EXPECT_EQ(zel::uc_LnFactorial[1000], 5912.12817848816);
    // 15 significant digits: off by at most half a unit in the 15th digit.
    for (const OracleLnFactorial& o : OracleLnFactorials)
        EXPECT_NEAR(zel::uc_LnFactorial[o.N], o.Expected, 5e-15 * o.Expected) << "n = " << o.N;
}

TEST(UnivconstLnFactorial, EveryEntryFollowsTheRecurrence) {
    for (int n = 2; n <= 1000; ++n) {
        const double Step = zel::uc_LnFactorial[n] - zel::uc_LnFactorial[n - 1];
        // Both entries carry a relative rounding error of at most 5e-15.
        const double Tolerance =
            5e-15 * (zel::uc_LnFactorial[n] + zel::uc_LnFactorial[n - 1]) + 1e-15;
        EXPECT_NEAR(Step, std::log(static_cast<double>(n)), Tolerance) << "n = " << n;
    }
}

} // namespace
