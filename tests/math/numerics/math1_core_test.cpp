// ZEL_math1, the core: polynomials and interpolation, rounding and scales, canonical angles, bits
// and primes, elementary functions, random numbers, geometry and TKahanSum.
// Oracles: tests/math/numerics/data/math1_core_*.txt, written by tools/gen_math1_core_fixtures.py
// (sympy, math.factorial, numpy.interp, scipy.optimize, math.fsum, a Python LongRand).
#include <zel/ZEL_math1.h>
#include <zel/platform/exception.h>
#include <zel/platform/random.h>
#include <zel/platform/startup.h>

#include <gtest/gtest.h>

#include "test_support.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace zel;

namespace {

// Shorthands for the special values that the edge cases feed in.
constexpr double Pi = std::numbers::pi;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// One line of a math1_core fixture: the keyword and the blank-separated fields after it.
struct FixtureLine {
    // Distinct from test::FixtureLine, which holds the raw text: here the keyword is split off and
    // the rest kept as unparsed tokens.
    std::string Key;
    std::vector<std::string> Fields;
};

// Every line is kept whatever its keyword, and each test filters by Key; a fixture with no lines
// fails the calling test.
std::vector<FixtureLine> ReadFixture(const std::string& Name) {
    std::vector<FixtureLine> lines;
    for (const test::FixtureLine& text : test::ReadFixtureLines("math/numerics/data/" + Name)) {
        std::istringstream words(text.Text);
        FixtureLine line;
        words >> line.Key;
        for (std::string w; words >> w;) line.Fields.push_back(w);
        lines.push_back(std::move(line));
    }
    EXPECT_FALSE(lines.empty()) << Name;
    return lines;
}

template <typename T>
T Parse(const std::string& Token) {
    T v{};
    const auto [end, ec] = std::from_chars(Token.data(), Token.data() + Token.size(), v);
    if (ec != std::errc() || end != Token.data() + Token.size()) ADD_FAILURE() << "bad number: " << Token;
    return v;
}

double D(const std::string& Token) { return Parse<double>(Token); }
long double LD(const std::string& Token) { return Parse<long double>(Token); }
std::int64_t I(const std::string& Token) { return Parse<std::int64_t>(Token); }

// Runs F and expects EZELMath1Error with exactly Message.
void ExpectMath1Error(const std::function<void()>& F, const std::string& Message) {
    try {
        F();
        ADD_FAILURE() << "no exception, expected \"" << Message << "\"";
    } catch (const EZELMath1Error& e) {
        EXPECT_EQ(e.what(), Message);
    }
}

// Same check for EMathError, the type the elementary functions below throw.
void ExpectMathError(const std::function<void()>& F, const std::string& Message) {
    try {
        F();
        ADD_FAILURE() << "no exception, expected \"" << Message << "\"";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.what(), Message);
    }
}

// ================================================================================================
// Polynomials and interpolation
// ================================================================================================

TEST(Math1CorePolynomial, SumsPowersAndChecksTheOrder) {
    // c[i] is the coefficient of x^i and order the highest power used, so with three coefficients
    // the orders 0 to 2 are valid.
    const std::vector<double> c{1.0, 2.0, 3.0};
    EXPECT_EQ(Polynomial(c, 2, 2.0), 17.0);       // 1 + 2*2 + 3*4
    EXPECT_EQ(Polynomial(c, 1, 2.0), 5.0);        // the order limits the terms
    EXPECT_EQ(Polynomial(c, 0, 1e300), 1.0);      // x^0 = 1
    EXPECT_EQ(Polynomial(c, 2, -1.0), 2.0);
    // The coefficients 1, 2, 3 in powers of x - 1 at x = 3 give 1 + 2*2 + 3*4 = 17; with x equal
    // to the centre only c[0] remains.
    EXPECT_EQ(CenteredPolynomial(c, 2, 1.0, 3.0), 17.0);  // in powers of x - 1
    EXPECT_EQ(CenteredPolynomial(c, 2, -0.5, -0.5), 1.0);
    // Orders outside 0..size-1 throw, and an empty vector throws even for order 0.
    for (int order : {-1, 3})
        ExpectMath1Error([&] { Polynomial(c, order, 1.0); }, "Polynomial: invalid order of polynomial");
    ExpectMath1Error([&] { CenteredPolynomial(c, 5, 0.0, 1.0); }, "Polynomial: invalid order of polynomial");
    ExpectMath1Error([&] { Polynomial({}, 0, 1.0); }, "Polynomial: invalid order of polynomial");
}

// table and itable lines hold lo, hi, the count n, n pivot values, x and the expected value; the
// tolerance scales with the largest pivot, at least 1.
TEST(Math1CoreInterpol, TableMatchesNumpyInside) {
    for (const FixtureLine& l : ReadFixture("math1_core_interp.txt")) {
        if (l.Key != "table" && l.Key != "itable") continue;
        const double lo = D(l.Fields[0]), hi = D(l.Fields[1]);
        // n decides where x and the expectation sit on the line, so it must match the number of
        // pivots given.
        const auto n = static_cast<std::size_t>(I(l.Fields[2]));
        const double x = D(l.Fields[3 + n]), expected = D(l.Fields[4 + n]);
        double scale = 1.0;
        double got;
        if (l.Key == "table") {
            std::vector<double> t;
            for (std::size_t i = 0; i < n; ++i) t.push_back(D(l.Fields[3 + i]));
            for (double v : t) scale = std::max(scale, std::abs(v));
            got = InterpolTable(x, lo, hi, t);
        } else {
            std::vector<int> t;
            for (std::size_t i = 0; i < n; ++i) t.push_back(static_cast<int>(I(l.Fields[3 + i])));
            for (int v : t) scale = std::max(scale, std::abs(static_cast<double>(v)));
            got = InterpolTable(x, lo, hi, t);
        }
        EXPECT_NEAR(got, expected, 1e-13 * scale) << "x " << x << " lo " << lo << " hi " << hi;
    }
}

TEST(Math1CoreInterpol, TableEndsExtrapolationAndReversedRange) {
    const std::vector<double> t{10.0, 20.0, 30.0};
    // The three pivots sit at 0, 0.5 and 1. x = 0.25 lies halfway between 10 and 20, and x = 1.5
    // extends the last segment's slope of 20 per half unit to 40.
    EXPECT_EQ(InterpolTable(1.0, 0.0, 1.0, t), 30.0);
    EXPECT_EQ(InterpolTable(0.0, 0.0, 1.0, t), 10.0);
    EXPECT_EQ(InterpolTable(0.25, 0.0, 1.0, t), 15.0);
    EXPECT_EQ(InterpolTable(1.5, 0.0, 1.0, t), 40.0);   // extended beyond hi
    EXPECT_EQ(InterpolTable(-0.5, 0.0, 1.0, t), 0.0);   // and below lo
    // lo above hi: table[0] sits at lo = 1 and the table is read backwards.
    EXPECT_EQ(InterpolTable(1.0, 1.0, 0.0, t), 10.0);
    EXPECT_EQ(InterpolTable(0.0, 1.0, 0.0, t), 30.0);
    // With lo = 1, x = 0.25 is three quarters of the way from table[0], halfway between 20 and 30.
    EXPECT_EQ(InterpolTable(0.25, 1.0, 0.0, t), 25.0);
    EXPECT_EQ(InterpolTable(1.5, 1.0, 0.0, t), 0.0);
    EXPECT_EQ(InterpolTable(-0.5, 1.0, 0.0, t), 40.0);
    const std::vector<int> ti{-2147483647 - 1, 2147483647};  // the difference does not fit an int
    // -0.5 is the exact midpoint of the two ends, whose difference 4294967295 lies beyond the int
    // range.
    EXPECT_EQ(InterpolTable(0.5, 0.0, 1.0, ti), -0.5);
    // A NaN argument yields NaN rather than an exception.
    EXPECT_TRUE(std::isnan(InterpolTable(NaN, 0.0, 1.0, t)));
}

TEST(Math1CoreInterpol, TableJustInsideTheFarEndStaysInTheTable) {
    // m (x - lo) / (hi - lo) rounds up to m for many x just below hi; the last segment is used
    // then (reading table[m + 1] would be past the end; ASan watches the exact-size vectors).
    RandomGenerator g(11);
    // Table lengths, values and ranges are random but seeded, so a failure repeats; the sign of
    // the offset added to lo alternates with i, covering ascending and descending ranges.
    for (int i = 0; i < 2000; ++i) {
        const auto n = static_cast<std::size_t>(2 + g.NextInt(6));
        std::vector<double> t(n);
        for (double& v : t) v = g.NextDouble();
        const double lo = g.NextDouble() * 10.0 - 5.0;
        const double hi = lo + (g.NextDouble() + 0.01) * (i % 2 ? 3.0 : -3.0);
        // One ulp inside hi, so the result must equal the last pivot up to rounding; the check
        // after it does the same one ulp inside lo.
        const double nearHi = std::nextafter(hi, lo);
        EXPECT_NEAR(InterpolTable(nearHi, lo, hi, t), t[n - 1], 1e-12);
        const double nearLo = std::nextafter(lo, hi);
        EXPECT_NEAR(InterpolTable(nearLo, lo, hi, t), t[0], 1e-12);
    }
}

// Three preconditions: at least two pivots for either element type, and lo different from hi.
TEST(Math1CoreInterpol, TableErrors) {
    ExpectMath1Error([] { InterpolTable(0.5, 0.0, 1.0, std::vector<double>{1.0}); },
                     "InterpolTable: pivot array must contain at least 2 values");
    ExpectMath1Error([] { InterpolTable(0.5, 0.0, 1.0, std::vector<int>{}); },
                     "InterpolTable: pivot array must contain at least 2 values");
    ExpectMath1Error([] { InterpolTable(0.5, 2.0, 2.0, std::vector<double>{1.0, 2.0}); },
                     "InterpolTable: specified range of pivot array is zero");
}

// xy lines hold n, the n x values, the n y values, x and the expected value. The result must be
// the same with and without extrapolation, so x lies strictly inside the pivot range.
TEST(Math1CoreInterpol, XYTableMatchesNumpyInside) {
    for (const FixtureLine& l : ReadFixture("math1_core_interp.txt")) {
        if (l.Key != "xy") continue;
        const auto n = static_cast<std::size_t>(I(l.Fields[0]));
        // Row 0 carries the x pivots and row 1 the y pivots.
        TDouble2DArray table(2);
        for (std::size_t i = 0; i < n; ++i) {
            table[0].push_back(D(l.Fields[1 + i]));
            table[1].push_back(D(l.Fields[1 + n + i]));
        }
        const double x = D(l.Fields[1 + 2 * n]);
        const double expected = D(l.Fields[2 + 2 * n]);
        EXPECT_NEAR(InterpolXYTable(x, table, false), expected, 1e-12) << "x " << x;
        EXPECT_NEAR(InterpolXYTable(x, table, true), expected, 1e-12) << "x " << x;
    }
}

TEST(Math1CoreInterpol, XYTableOutsideAndAtThePivots) {
    // The same points in opposite order; each case expects one value from both, so the order of
    // the pivots must not matter.
    const TDouble2DArray up{{0.0, 1.0, 3.0}, {0.0, 10.0, 20.0}};
    const TDouble2DArray down{{3.0, 1.0, 0.0}, {20.0, 10.0, 0.0}};
    struct Case {
        double x;
        bool extrapolate;
        double expected;
    };
    // Without extrapolation, x at or beyond either end pivot gives 0. With it the end segments
    // continue: x = -1 gives -10 on the slope 10, and x = 5 gives 20 + 2 * 5 = 30 on the slope 5.
    const Case cases[] = {
        {0.0, false, 0.0},   // at the first pivot: outside
        {3.0, false, 0.0},   // at the last pivot: outside
        {-1.0, false, 0.0},  {5.0, false, 0.0},
        {0.0, true, 0.0},    {-1.0, true, -10.0}, {5.0, true, 30.0}, {3.0, true, 20.0},
        {0.5, false, 5.0},   {1.0, false, 10.0},  {2.0, true, 15.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InterpolXYTable(c.x, up, c.extrapolate), c.expected) << c.x;
        EXPECT_EQ(InterpolXYTable(c.x, down, c.extrapolate), c.expected) << c.x;
    }
}

TEST(Math1CoreInterpol, XYTableErrors) {
    // The outer array must have exactly 2 rows of equal length, each with at least 2 entries; a
    // length mismatch is reported with the column message.
    const char* columns = "InterpolXYTable: pivot array must contain 2 columns";
    const char* rows = "InterpolXYTable: pivot array must contain at least 2 rows";
    ExpectMath1Error([] { InterpolXYTable(0.5, TDouble2DArray{{0.0, 1.0}}, true); }, columns);
    ExpectMath1Error([] { InterpolXYTable(0.5, TDouble2DArray{{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}}, true); },
                     columns);
    ExpectMath1Error([] { InterpolXYTable(0.5, TDouble2DArray{}, true); }, columns);
    ExpectMath1Error([] { InterpolXYTable(0.5, TDouble2DArray{{0.0}, {1.0}}, true); }, rows);
    // Row 1 shorter than row 0 would be read past its end.
    ExpectMath1Error([] { InterpolXYTable(2.5, TDouble2DArray{{0.0, 1.0, 2.0, 3.0}, {0.0, 1.0}}, true); },
                     columns);
}

TEST(Math1CoreInterpol, BilinearCell) {
    // z1 at (1, 1), z2 at (0, 1), z3 at (1, 0), z4 at (0, 0) in (fx, fy).
    EXPECT_EQ(InterpolZofXYRect(0.0, 0.0, 1.0, 2.0, 3.0, 4.0), 4.0);
    EXPECT_EQ(InterpolZofXYRect(0.0, 1.0, 1.0, 2.0, 3.0, 4.0), 2.0);
    EXPECT_EQ(InterpolZofXYRect(1.0, 0.0, 1.0, 2.0, 3.0, 4.0), 3.0);
    EXPECT_EQ(InterpolZofXYRect(1.0, 1.0, 1.0, 2.0, 3.0, 4.0), 1.0);
    // At the centre all four weights are 1/4, giving the mean 2.5.
    EXPECT_EQ(InterpolZofXYRect(0.5, 0.5, 1.0, 2.0, 3.0, 4.0), 2.5);
    // Only z3 = 8 is nonzero, and its weight is fx * (1 - fy) = 0.25 * 0.5, so the result is 1.
    EXPECT_EQ(InterpolZofXYRect(0.25, 0.5, 0.0, 0.0, 8.0, 0.0), 1.0);
}

// ================================================================================================
// Rounding, ranges and scales
// ================================================================================================

TEST(Math1CoreRounding, IntNegIntPosSignumModr) {
    // IntNeg rounds toward minus infinity and IntPos toward plus infinity, both saturating at the
    // int range; NaN gives 0 for both.
    struct Case {
        double x;
        int neg, pos;
    };
    const Case cases[] = {{2.5, 2, 3},     {-2.5, -3, -2}, {3.0, 3, 3},           {-0.0, 0, 0},
                          {0.1, 0, 1},     {-0.1, -1, 0},  {1e300, 2147483647, 2147483647},
                          {-1e300, -2147483647 - 1, -2147483647 - 1},            {NaN, 0, 0},
                          {2147483647.5, 2147483647, 2147483647}};
    for (const Case& c : cases) {
        EXPECT_EQ(IntNeg(c.x), c.neg) << c.x;
        EXPECT_EQ(IntPos(c.x), c.pos) << c.x;
    }
    // Both zeros count as positive; only a value below zero gives -1.
    EXPECT_EQ(Signum(0.0), 1);
    EXPECT_EQ(Signum(-0.0), 1);
    EXPECT_EQ(Signum(1e-300), 1);
    EXPECT_EQ(Signum(-1e-300), -1);
    EXPECT_NEAR(modr(7.0, 3.0), 1.0, 1e-15);  // computed as frac(a / b) * b
    // The result takes the sign of a: -7 mod 3 is -1, and 7 mod -3 is 1.
    EXPECT_NEAR(modr(-7.0, 3.0), -1.0, 1e-15);
    EXPECT_NEAR(modr(7.0, -3.0), 1.0, 1e-15);
    EXPECT_EQ(modr(5.5, 2.0), 1.5);
    EXPECT_NEAR(modr(10.0, 0.1), 0.0, 1e-15);
    // A zero divisor gives NaN, not an exception.
    EXPECT_TRUE(std::isnan(modr(1.0, 0.0)));
    EXPECT_TRUE(std::isnan(modr(0.0, 0.0)));
}

// Halves round to even (2.5 to 2, 3.5 to 4, -2.5 to -2). Values beyond the bounds, including
// 1e300, infinity and ±1e19 against the int64 limits, come back as the bound, and NaN comes back
// as lo.
TEST(Math1CoreRounding, RoundLimitClampsBeforeConverting) {
    constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        double x;
        std::int64_t lo, hi, expected;
    };
    const Case cases[] = {
        {2.5, 0, 10, 2},      {3.5, 0, 10, 4},     {-2.5, -10, 10, -2},   {12.0, 0, 10, 10},
        {-12.0, 0, 10, 0},    {NaN, -5, 5, -5},    {1e300, -3, 7, 7},     {-1e300, -3, 7, -3},
        {Inf, 0, 1, 1},       {5.0, 10, 2, 2},     {1e19, Min, Max, Max}, {-1e19, Min, Max, Min},
        {9.2e18, Min, Max, 9200000000000000000}, {-9223372036854775808.0, Min, Max, Min},
    };
    // With lo above hi, as with 5 between 10 and 2, the result is hi.
    for (const Case& c : cases) EXPECT_EQ(RoundLimit(c.x, c.lo, c.hi), c.expected) << c.x;
}

// Results lie on the ladder 1, 2, 5 times a power of ten. RoundPos125 goes up and RoundNeg125
// down, while Round125 switches at the points the cases pin, 1.5 to 2, 3 to 5 and 8 to 10,
// mirrored for negatives.
TEST(Math1CoreRounding, OneTwoFiveSteps) {
    struct Case {
        double x, nearest, up, down;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.0},
        {140.0, 100.0, 200.0, 100.0},
        {150.0, 200.0, 200.0, 100.0},
        {-0.7, -0.5, -0.5, -1.0},
        {1.01, 1.0, 2.0, 1.0},
        {1.99, 2.0, 2.0, 1.0},
        {-1.5, -2.0, -1.0, -2.0},
        {1000.0, 1000.0, 1000.0, 1000.0},
        {-1000.0, -1000.0, -1000.0, -1000.0},
        {0.001, 0.001, 0.001, 0.001},
        {2.0, 2.0, 2.0, 2.0},
        {0.05, 0.05, 0.05, 0.05},
        {2.9, 2.0, 5.0, 2.0},
        {3.0, 5.0, 5.0, 2.0},
        {7.99, 5.0, 10.0, 5.0},
        {8.0, 10.0, 10.0, 5.0},
        {-3.0, -5.0, -2.0, -5.0},
        {3e-5, 5e-5, 5e-5, 2e-5},
        {6e-7, 5e-7, 1e-6, 5e-7},
        {1.4e22, 1e22, 2e22, 1e22},
        {3.3e-200, 5e-200, 5e-200, 2e-200},
        {0.15, 0.2, 0.2, 0.1},  // float noise around a mark does not move the result
        {0.2, 0.2, 0.2, 0.2},
        {2e-5, 2e-5, 2e-5, 2e-5},
        {-5e-3, -5e-3, -5e-3, -5e-3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Round125(c.x), c.nearest) << c.x;
        EXPECT_EQ(RoundPos125(c.x), c.up) << c.x;
        EXPECT_EQ(RoundNeg125(c.x), c.down) << c.x;
    }
    // NaN passes through, and -Inf stays -Inf when rounded up.
    EXPECT_TRUE(std::isnan(Round125(NaN)));
    EXPECT_EQ(RoundPos125(-Inf), -Inf);
}

// Each case gives the tick count, the axis range and the expected first tick, spacing and
// resolution; 4 ticks over 0..100 give a raw step of 25 and the spacing 20.
TEST(Math1CoreRounding, ScaleParameters) {
    struct Case {
        int ticks;
        long double x1, x2, first, distance;
        int resolution;
    };
    const Case cases[] = {
        {4, 0.0L, 100.0L, 0.0L, 20.0L, 4},
        {5, 0.0L, 100.0L, 0.0L, 10.0L, 5},     // raw 20 = 2*10^1 takes the next lower step
        {2, 0.0L, 100.0L, 0.0L, 20.0L, 4},     // raw 50 = 5*10^1: the next lower step too
        {10, 0.0L, 100.0L, 0.0L, 10.0L, 5},    // raw 10^1 keeps its step
        {3, 3.0L, 3.0L, 3.0L, 0.0L, 1},
        {0, 0.0L, 5.0L, 0.0L, 1.0L, 5},
        {0, 0.0L, 50.0L, 0.0L, 1.0L, 1},
        {-3, 0.0L, 5.0L, 0.0L, 1.0L, 5},       // a negative count is the unit step too
        {4, 100.0L, 0.0L, 100.0L, -20.0L, 4},  // descending axis
        {3, 0.5L, 7.3L, 2.0L, 2.0L, 4},        // the first tick at or beyond x1
        {10, 0.0L, 1.0L, 0.0L, 0.1L, 5},
        {4, -0.37L, 0.91L, -0.2L, 0.2L, 4},
        {5, 1e20L, 1e20L + 1e5L, 1e20L, 1e4L, 5},
    };
    for (const Case& c : cases) {
        // Outputs start at values no case expects, so an output the call leaves unset fails.
        long double first = -1.0L, distance = -1.0L;
        std::uint16_t resolution = 0;
        CalcScalePars(c.ticks, c.x1, c.x2, first, distance, resolution);
        // The first tick is checked against a tolerance relative to the spacing, the other two
        // outputs exactly.
        EXPECT_NEAR(static_cast<double>(first), static_cast<double>(c.first), 1e-12 * std::abs(c.distance))
            << c.ticks << " " << static_cast<double>(c.x1) << " " << static_cast<double>(c.x2);
        EXPECT_EQ(distance, c.distance) << c.ticks << " " << static_cast<double>(c.x2);
        EXPECT_EQ(resolution, c.resolution) << c.ticks << " " << static_cast<double>(c.x2);
    }
}

TEST(Math1CoreRounding, ScaleParametersEndWhereTheStepIsBelowResolution) {
    // A range of one unit in the last place at 1e30: adding the step no longer moves the first
    // tick, so the tick loop must end by its bound.
    const long double x1 = 1e30L;
    const long double x2 = std::nextafter(x1, 2e30L);
    long double first = 0.0L, distance = 0.0L;
    std::uint16_t resolution = 0;
    // Only a positive spacing and a finite first tick are checked; the exact values at this
    // resolution are not pinned.
    CalcScalePars(10, x1, x2, first, distance, resolution);
    EXPECT_GT(distance, 0.0L);
    EXPECT_TRUE(std::isfinite(first));
    CalcScalePars(0, x1, x2, first, distance, resolution);
    EXPECT_EQ(distance, 1.0L);
    // A NaN bound is only required to return.
    CalcScalePars(3, NaN, 1.0L, first, distance, resolution);  // returns, whatever it gives
}

TEST(Math1CoreRounding, BoundsConfineHistogramPowerOfTwo) {
    // Bounds may come in either order and are inclusive; the optional fourth argument widens both
    // ends, so 3.5 is inside [1, 3] with 0.5 but 0.4 is not.
    EXPECT_TRUE(WithinBounds(2.0, 3.0, 1.0));
    EXPECT_TRUE(WithinBounds(3.0, 3.0, 1.0));
    EXPECT_FALSE(WithinBounds(3.5, 3.0, 1.0));
    EXPECT_TRUE(WithinBounds(3.5, 3.0, 1.0, 0.5));
    EXPECT_FALSE(WithinBounds(0.4, 3.0, 1.0, 0.5));
    EXPECT_FALSE(WithinBounds(NaN, 0.0, 1.0));
    // ConfineValue takes its bounds in either order too, for double, float and int alike.
    EXPECT_EQ(ConfineValue(5.0, 3.0, 1.0), 3.0);
    EXPECT_EQ(ConfineValue(-5.0, 3.0, 1.0), 1.0);
    EXPECT_EQ(ConfineValue(2.0, 3.0, 1.0), 2.0);
    EXPECT_EQ(ConfineValue(5.0f, 1.0f, 3.0f), 3.0f);
    EXPECT_EQ(ConfineValue(-7, 4, -2), -2);
    EXPECT_EQ(ConfineValue(2147483647, -1, 10), 10);

    double offset = 0.0;
    // The result is the start of the bin holding x on the grid through the second argument, with
    // the third as width, and offset is how far x lies into it: 7.5 on width 2 falls in the bin
    // from 6 with offset 1.5, and -0.5 in the bin from -2, not 0.
    EXPECT_EQ(HistoBinRef(7.5, 0.0, 2.0, offset), 6.0);
    EXPECT_EQ(offset, 1.5);
    EXPECT_EQ(HistoBinRef(-0.5, 0.0, 2.0, offset), -2.0);
    EXPECT_EQ(offset, 1.5);
    EXPECT_EQ(HistoBinRef(1.0, 1.0, 0.5, offset), 1.0);
    EXPECT_EQ(offset, 0.0);
    EXPECT_EQ(HistoBinRef(3.0, 0.5, 1.0, offset), 2.5);
    EXPECT_EQ(offset, 0.5);

    // 0 and -2^31 count as powers of two, while -1 and -2 do not.
    for (int n : {0, 1, 2, 1024, 1 << 30, -2147483647 - 1}) EXPECT_TRUE(CheckPowerOfTwo(n)) << n;
    for (int n : {3, 6, 1023, -1, -2, 2147483647}) EXPECT_FALSE(CheckPowerOfTwo(n)) << n;
}

// ================================================================================================
// Angles
// ================================================================================================

TEST(Math1CoreAngles, AngleToXAxis) {
    struct Case {
        double dx, dy, expected;
    };
    // (0, 0) has no direction and gets the fixed result 3π/2.
    const Case cases[] = {{1, 0, 0},          {0, 1, Pi / 2},         {-1, 0, Pi},
                          {0, -1, 3 * Pi / 2}, {0, 0, 3 * Pi / 2},     {1, 1, Pi / 4},
                          {-1, 1, 3 * Pi / 4}, {-1, -1, 5 * Pi / 4},   {1, -1, 7 * Pi / 4}};
    for (const Case& c : cases)
        EXPECT_NEAR(AngleToXAxis(c.dx, c.dy), c.expected, 1e-15) << c.dx << " " << c.dy;
    // Random directions are compared with atan2 shifted into [0, 2π); the fixed seed makes the set
    // repeat.
    RandomGenerator g(3);
    for (int i = 0; i < 1000; ++i) {
        const double dx = g.NextDouble() * 2 - 1, dy = g.NextDouble() * 2 - 1;
        double expected = std::atan2(dy, dx);
        if (expected < 0) expected += 2 * Pi;
        const double a = AngleToXAxis(dx, dy);
        EXPECT_NEAR(a, expected, 1e-14);
        // The upper bound admits 2π itself.
        EXPECT_TRUE(a >= 0.0 && a <= 2 * Pi);
    }
}

TEST(Math1CoreAngles, CanonicalAngles) {
    // Radians map into [-π, π] with both ends kept; 3π/2 becomes -π/2.
    EXPECT_NEAR(CanonicalAngleRadians(3 * Pi / 2), -Pi / 2, 1e-15);
    EXPECT_NEAR(CanonicalAngleRadians(-3 * Pi / 2), Pi / 2, 1e-15);
    EXPECT_EQ(CanonicalAngleRadians(1.0), 1.0);
    EXPECT_EQ(CanonicalAngleRadians(Pi), Pi);
    EXPECT_EQ(CanonicalAngleRadians(-Pi), -Pi);
    EXPECT_NEAR(CanonicalAngleDegrees(370.0), 10.0, 1e-12);  // frac(a / 360) * 360
    // Degrees follow the same scheme within [-180, 180]: -190 becomes 170, 540 becomes 180, 359.5
    // becomes -0.5, and infinity gives NaN.
    EXPECT_EQ(CanonicalAngleDegrees(-190.0), 170.0);
    EXPECT_EQ(CanonicalAngleDegrees(540.0), 180.0);
    EXPECT_EQ(CanonicalAngleDegrees(-180.0), -180.0);
    EXPECT_NEAR(CanonicalAngleDegrees(-725.0), -5.0, 1e-12);
    EXPECT_EQ(CanonicalAngleDegrees(359.5), -0.5);
    EXPECT_TRUE(std::isnan(CanonicalAngleDegrees(Inf)));
    RandomGenerator g(5);
    for (int i = 0; i < 1000; ++i) {
        const double a = (g.NextDouble() - 0.5) * 2000.0;
        const double r = CanonicalAngleRadians(a);
        EXPECT_LE(std::abs(r), Pi);
        // A remainder near 0 shows the result differs from a by whole turns only.
        EXPECT_NEAR(std::remainder(r - a, 2 * Pi), 0.0, 1e-12) << a;
        const double d = CanonicalAngleDegrees(a);
        EXPECT_LE(std::abs(d), 180.0);
        EXPECT_NEAR(std::remainder(d - a, 360.0), 0.0, 1e-11) << a;
    }
}

// ================================================================================================
// Bits, integers and primes
// ================================================================================================

TEST(Math1CoreBits, DecodeEncodeCountReverseGray) {
    // DecodeBit gives 1 << n for n in 0..7 and DecodeLong does the same for 0..31, with bit 31
    // giving the int minimum; any other n gives 0.
    EXPECT_EQ(DecodeBit(0), 1);
    EXPECT_EQ(DecodeBit(7), 128);
    EXPECT_EQ(DecodeBit(8), 0);
    EXPECT_EQ(DecodeBit(-1), 0);
    EXPECT_EQ(DecodeLong(0), 1);
    EXPECT_EQ(DecodeLong(30), 1 << 30);
    EXPECT_EQ(DecodeLong(31), -2147483647 - 1);
    EXPECT_EQ(DecodeLong(32), 0);
    EXPECT_EQ(DecodeLong(-1), 0);
    // EncodeLong returns the index of the lowest set bit, so 12 = 0b1100 gives 2; 0 gives 31, the
    // same as the int minimum.
    EXPECT_EQ(EncodeLong(0), 31);
    EXPECT_EQ(EncodeLong(1), 0);
    EXPECT_EQ(EncodeLong(12), 2);
    EXPECT_EQ(EncodeLong(-1), 0);
    EXPECT_EQ(EncodeLong(-2147483647 - 1), 31);
    EXPECT_EQ(CountBits(0), 0);
    EXPECT_EQ(CountBits(255), 8);
    EXPECT_EQ(CountBits(0xA5), 4);
    // 0x12 = 00010010 reversed is 01001000 = 0x48, and 0xA5 is its own mirror.
    EXPECT_EQ(BitReversal(0x01), 0x80);
    EXPECT_EQ(BitReversal(0x0F), 0xF0);
    EXPECT_EQ(BitReversal(0x12), 0x48);
    EXPECT_EQ(BitReversal(0xA5), 0xA5);
    for (int b = 0; b < 256; ++b) {
        const auto v = static_cast<std::uint8_t>(b);
        EXPECT_EQ(BitReversal(BitReversal(v)), v);
        // bit i of the reversal is bit 7 - i of the byte
        for (int i = 0; i < 8; ++i) EXPECT_EQ((BitReversal(v) >> i) & 1, (v >> (7 - i)) & 1);
    }
    // The cases match w ^ (w >> 1): 3 gives 3 ^ 1 = 2, and 0xFFFF gives 0x8000.
    EXPECT_EQ(GrayCode(0), 0);
    EXPECT_EQ(GrayCode(2), 3);
    EXPECT_EQ(GrayCode(3), 2);
    EXPECT_EQ(GrayCode(0xFFFF), 0x8000);
    // w stops at 0xFFFE so that w + 1 still fits 16 bits; ASSERT stops at the first failing pair
    // instead of printing thousands of failures.
    for (unsigned w = 0; w < 0xFFFF; ++w)  // successive codes differ in exactly one bit
        ASSERT_EQ(std::popcount(static_cast<unsigned>(GrayCode(static_cast<std::uint16_t>(w)) ^
                                                     GrayCode(static_cast<std::uint16_t>(w + 1)))),
                  1);
}

// prime lines give n and the n-th prime, isprime lines n and 1 or 0, factors lines n and its
// factors, and cancel lines a fraction and its reduced form; lines with other keys are skipped.
TEST(Math1CorePrimes, MatchSympy) {
    for (const FixtureLine& l : ReadFixture("math1_core_primes.txt")) {
        if (l.Key == "prime") {
            EXPECT_EQ(ListOfPrimes(static_cast<int>(I(l.Fields[0]))), I(l.Fields[1])) << l.Fields[0];
        } else if (l.Key == "isprime") {
            EXPECT_EQ(IsPrime(static_cast<int>(I(l.Fields[0]))), I(l.Fields[1]) == 1) << l.Fields[0];
        } else if (l.Key == "factors") {
            TIntArray expected;
            for (std::size_t i = 1; i < l.Fields.size(); ++i)
                expected.push_back(static_cast<int>(I(l.Fields[i])));
            EXPECT_EQ(FindPrimeFactors(static_cast<int>(I(l.Fields[0]))), expected) << l.Fields[0];
        } else if (l.Key == "cancel") {
            int n = static_cast<int>(I(l.Fields[0])), d = static_cast<int>(I(l.Fields[1]));
            CancelFraction(n, d);
            EXPECT_EQ(n, I(l.Fields[2])) << l.Fields[0] << "/" << l.Fields[1];
            EXPECT_EQ(d, I(l.Fields[3])) << l.Fields[0] << "/" << l.Fields[1];
        }
    }
}

TEST(Math1CorePrimes, EdgeCases) {
    // Indices run from 1 to 4792, whose prime 46337 still squares to less than 2^31; indices
    // outside that range give 0.
    EXPECT_EQ(ListOfPrimes(1), 2);
    EXPECT_EQ(ListOfPrimes(4792), 46337);
    EXPECT_EQ(ListOfPrimes(0), 0);
    EXPECT_EQ(ListOfPrimes(4793), 0);
    EXPECT_EQ(ListOfPrimes(-1), 0);
    // no divisor in 2..trunc(sqrt |n|): 0, 1 and the negatives of primes count as prime
    for (int n : {0, 1, -1, 2, -2, -3, 2147483647, -2147483647}) EXPECT_TRUE(IsPrime(n)) << n;
    EXPECT_FALSE(IsPrime(-2147483647 - 1));  // |n| = 2^31, taken in 64 bits
    // No factors are returned for 0, 1 or negative arguments; otherwise the factors come in
    // ascending order with repeats.
    EXPECT_TRUE(FindPrimeFactors(1).empty());
    EXPECT_TRUE(FindPrimeFactors(0).empty());
    EXPECT_TRUE(FindPrimeFactors(-12).empty());
    EXPECT_EQ(FindPrimeFactors(12), (TIntArray{2, 2, 3}));
    EXPECT_EQ(FindPrimeFactors(2147483647), (TIntArray{2147483647}));
    // Coprime numbers near the int range: trying every candidate divisor would take ~10^9 steps.
    int n = 2147483647, d = 2147483646;
    CancelFraction(n, d);
    EXPECT_EQ(n, 2147483647);
    EXPECT_EQ(d, 2147483646);
}

// Products of all integers from a to b, in either order. The cases pin 0 when 0 is in range, -2
// when an argument is negative and -1 once the product passes int64, as 21! does.
TEST(Math1CorePrimes, ProductOfConsecutiveIntegers) {
    struct Case {
        int a, b;
        std::int64_t expected;
    };
    // 2147483646 * 2147483647 = 2^62 - 3 * 2^31 + 2, which still fits int64.
    const Case cases[] = {
        {1, 5, 120},  {5, 1, 120},  {3, 3, 3},  {0, 5, 0},  {5, 0, 0},  {-1, 5, -2},  {-3, -1, -2},
        {1, 20, 2432902008176640000},  {1, 21, -1},  {20, 1, 2432902008176640000},
        {1, 2147483647, -1},  {2147483647, 2147483647, 2147483647},
        {2147483646, 2147483647, 4611686011984936962},  {7, 10, 5040},
    };
    for (const Case& c : cases) EXPECT_EQ(ProductConsecInts(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(Math1CorePrimes, FactorialMatchesExactValues) {
    // Each line gives n and the exact n!; the relative error must stay within 1e-15 across the
    // whole fixture.
    for (const FixtureLine& l : ReadFixture("math1_core_factorial.txt")) {
        const int n = static_cast<int>(I(l.Fields[0]));
        const long double expected = LD(l.Fields[1]);
        const long double got = Factorial(n);
        ASSERT_TRUE(std::isfinite(got)) << n;
        EXPECT_LE(std::abs(got - expected) / expected, 1e-15L) << n;
    }
    // 0! is 1, and arguments outside 0..1000 throw.
    EXPECT_EQ(Factorial(0), 1.0L);
    ExpectMath1Error([] { Factorial(-1); }, "Factorial: negative argument");
    ExpectMath1Error([] { Factorial(1001); }, "Factorial: argument too big");
}

// ================================================================================================
// Elementary functions
// ================================================================================================

TEST(Math1CoreElementary, Logarithms) {
    // lg is base 10 and ld base 2, exact at powers; zero, negative zero, negatives and -Inf all
    // throw the same EMathError.
    EXPECT_EQ(lg(1000.0), 3.0);
    EXPECT_EQ(lg(1.0), 0.0);
    EXPECT_NEAR(lg(2.0), 0.30102999566398120, 1e-16);
    EXPECT_EQ(ld(8.0), 3.0);
    EXPECT_EQ(ld(0.25), -2.0);
    for (double x : {0.0, -0.0, -1.0, -Inf}) {
        ExpectMathError([&] { lg(x); }, "logarithm: invalid argument");
        ExpectMathError([&] { ld(x); }, "logarithm: invalid argument");
    }
}

TEST(Math1CoreElementary, HyperbolicFunctions) {
    // Tolerances are relative to the library value, so at ±0 the results must match exactly; 700
    // stays below the double overflow of cosh.
    for (double x : {-30.0, -5.0, -1.0, -1e-10, -0.0, 0.0, 1e-10, 1e-300, 0.5, 1.0, 5.0, 30.0, 700.0}) {
        EXPECT_NEAR(zel::sinh(x), std::sinh(x), 1e-15 * std::abs(std::sinh(x))) << x;
        EXPECT_NEAR(zel::cosh(x), std::cosh(x), 1e-15 * std::cosh(x)) << x;
        EXPECT_NEAR(tgh(x), std::tanh(x), 1e-15 * std::abs(std::tanh(x))) << x;
    }
    // Far out, tgh saturates at ±1 and sinh overflows to ±Inf without throwing.
    EXPECT_EQ(tgh(1000.0), 1.0);
    EXPECT_EQ(tgh(-1000.0), -1.0);
    EXPECT_EQ(zel::sinh(1000.0), Inf);
    EXPECT_EQ(zel::sinh(-1000.0), -Inf);
}

TEST(Math1CoreElementary, TangentsAndSquash) {
    EXPECT_NEAR(tg(Pi / 4), 1.0, 1e-15);
    EXPECT_NEAR(tg(-1.0), std::tan(-1.0), 1e-15);
    EXPECT_NEAR(cot(Pi / 4), 1.0, 1e-15);
    EXPECT_NEAR(cot(2.0), 1.0 / std::tan(2.0), 1e-15);
    ExpectMathError([] { cot(0.0); }, "cotangens overflow");
    ExpectMathError([] { cot(-0.0); }, "cotangens overflow");
    // (No double has a cosine of exactly 0, so "tangens overflow" is out of reach of tests.)
    EXPECT_EQ(Squash(2.0, 2.0, 3.0, 5.0), 0.0);
    EXPECT_EQ(Squash(1e6, 0.0, 1.0, 5.0), 5.0);
    EXPECT_EQ(Squash(-1e6, 0.0, 1.0, 5.0), -5.0);
    for (double x : {-3.0, -0.5, 0.1, 1.0, 4.0})
        EXPECT_NEAR(Squash(x, 0.5, 2.0, 3.0), 3.0 * std::tanh(2.0 * (x - 0.5) / 3.0), 1e-14) << x;
}

// ================================================================================================
// Random numbers
// ================================================================================================

TEST(Math1CoreRandom, LongRandFollowsItsRecurrence) {
    // Each line holds a seed, the value LongRand returns when given that seed, and the values of
    // the following LongRand(0) calls, all compared exactly.
    for (const FixtureLine& l : ReadFixture("math1_core_longrand.txt")) {
        const int seed = static_cast<int>(I(l.Fields[0]));
        EXPECT_EQ(LongRand(seed), D(l.Fields[1])) << seed;
        for (std::size_t i = 2; i < l.Fields.size(); ++i) EXPECT_EQ(LongRand(0), D(l.Fields[i])) << seed;
    }
}

// After ResetProcessState the same five LongRand values and the same GRandom pair must come back,
// even though both generators were moved in between.
TEST(Math1CoreRandom, ModuleStartRestoresTheGeneratorsState) {
    const std::vector<std::string> steps = RegisteredStartupSteps();
    EXPECT_NE(std::find(steps.begin(), steps.end(), "ZEL_math1"), steps.end());
    std::vector<double> first;
    for (int i = 0; i < 5; ++i) first.push_back(LongRand(0));
    const double g1 = GRandom(), g2 = GRandom();
    // The two draws must differ, so the second is not a repeat of the first.
    EXPECT_NE(g1, g2);
    ResetProcessState();
    GRandom();  // leaves its partner in the cache
    LongRand(77);
    ResetProcessState();  // clears the cache and redraws the seeds
    for (int i = 0; i < 5; ++i) EXPECT_EQ(LongRand(0), first[static_cast<std::size_t>(i)]);
    // g1 comes first again, so the reset also dropped the value GRandom had cached.
    EXPECT_EQ(GRandom(), g1);
    EXPECT_EQ(GRandom(), g2);
}

TEST(Math1CoreRandom, LongRandIsUniform) {
    // Fixed seed, then 100000 draws in [0, 1) counted into ten bins of expected 10000 each.
    LongRand(20240611);
    int bins[10] = {};
    constexpr int N = 100000;
    for (int i = 0; i < N; ++i) {
        const double r = LongRand(0);
        ASSERT_TRUE(r >= 0.0 && r < 1.0);
        // r below 1 keeps the index at most 9.
        ++bins[static_cast<int>(r * 10.0)];
    }
    double chi2 = 0.0;
    for (int b : bins) chi2 += (b - N / 10.0) * (b - N / 10.0) / (N / 10.0);
    EXPECT_LT(chi2, 30.0);  // 9 degrees of freedom: p < 5e-4 above 30
}

TEST(Math1CoreRandom, DistributionsAreSane) {
    // Seeds the generator through RandSeed before the frequency checks below.
    RandSeed(424242);
    constexpr int N = 100000;
    int hits = 0;
    // BRandom(p) is true in about a fraction p of the draws; probabilities of 1 and above are
    // always true, and 0 is never true in 100 tries.
    for (int i = 0; i < N; ++i) hits += BRandom(0.3);
    EXPECT_NEAR(hits / double(N), 0.3, 0.01);
    EXPECT_TRUE(BRandom(1.0));
    EXPECT_TRUE(BRandom(1.5));
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(BRandom(0.0));

    // GRandom is checked as a standard normal: mean 0, mean square 1 and about 68.27% of draws
    // within one unit.
    double sum = 0.0, sum2 = 0.0;
    int within1 = 0;
    for (int i = 0; i < N; ++i) {
        const double g = GRandom();
        ASSERT_TRUE(std::isfinite(g));
        sum += g;
        sum2 += g * g;
        within1 += std::abs(g) < 1.0;
    }
    EXPECT_NEAR(sum / N, 0.0, 0.02);
    EXPECT_NEAR(sum2 / N, 1.0, 0.03);
    EXPECT_NEAR(within1 / double(N), 0.6827, 0.01);

    int quartiles = 0, below = 0;
    for (int i = 0; i < N; ++i) {
        const double c = CRandom(2.0, 5.0);  // scale 2, centre 5
        quartiles += std::abs(c - 5.0) <= 2.0;
        below += c < 5.0;
    }
    // These are the quartile and median properties of a Cauchy law with that centre and scale:
    // half the draws lie within one scale of the centre and half below it.
    EXPECT_NEAR(quartiles / double(N), 0.5, 0.01);
    EXPECT_NEAR(below / double(N), 0.5, 0.01);
}

// ================================================================================================
// Geometry
// ================================================================================================

TEST(Math1CoreGeometry, EuclideanAndRectangleDistances) {
    // The point and coordinate overloads both give 5 on a 3-4-5 triangle.
    EXPECT_EQ(EuclideanDistance(TPointDouble{1, 1}, TPointDouble{4, 5}), 5.0);
    EXPECT_EQ(EuclideanDistance(1, 1, -2, -3), 5.0);
    // Squaring 4e200 would exceed the double range, yet the result must still be 5e200.
    EXPECT_NEAR(EuclideanDistance(0, 0, 3e200, 4e200), 5e200, 1e185);  // no overflow
    struct Case {
        Point p;
        Rect r;
        int expected;
    };
    // Points on the border or inside give 0. Outside, the distance to the nearest edge or corner
    // comes back rounded, so √8 gives 3 and √2 gives 1. Swapped corners give the same result, and
    // a distance beyond the int range, 2^32 - 1 in the last case, comes back as 2147483647.
    const Case cases[] = {
        {{5, 5}, {0, 0, 10, 10}, 0},    {{0, 0}, {0, 0, 10, 10}, 0},   {{10, 10}, {0, 0, 10, 10}, 0},
        {{-3, 5}, {0, 0, 10, 10}, 3},   {{14, 5}, {0, 0, 10, 10}, 4},  {{5, -2}, {0, 0, 10, 10}, 2},
        {{5, 17}, {0, 0, 10, 10}, 7},   {{0, 0}, {3, 4, 10, 10}, 5},   {{0, 0}, {1, 1, 5, 5}, 1},
        {{0, 0}, {2, 2, 5, 5}, 3},      {{14, 13}, {0, 0, 10, 10}, 5}, {{14, 13}, {10, 10, 0, 0}, 5},
        {{-2147483647 - 1, 0}, {2147483647, -1, 2147483647, 1}, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DistFromRect(c.p, c.r), c.expected) << c.p.X << "," << c.p.Y;
}

TEST(Math1CoreGeometry, DistanceFromEllipseMatchesScipy) {
    // Ellipse lines give the point, the centre, the two semi-axes and the expected distance.
    for (const FixtureLine& l : ReadFixture("math1_core_ellipse.txt")) {
        const TPointDouble p{D(l.Fields[0]), D(l.Fields[1])};
        const double xc = D(l.Fields[2]), yc = D(l.Fields[3]), ax = D(l.Fields[4]), ay = D(l.Fields[5]);
        const double expected = D(l.Fields[6]);
        TPointDouble closest;
        // closest receives the nearest point of the ellipse; the checks below hold it to the curve
        // and to the returned distance.
        const double d = DistFromEllipse(p, xc, yc, ax, ay, closest);
        EXPECT_NEAR(d, expected, 1e-9) << l.Fields[0] << " " << l.Fields[1];
        // The closest point lies on the curve, at that distance.
        EXPECT_NEAR(EuclideanDistance(p, closest), d, 1e-9);
        const double u = closest.X - xc, v = closest.Y - yc;
        if (ax > 0 && ay > 0) {
            EXPECT_NEAR(u * u / (ax * ax) + v * v / (ay * ay), 1.0, 1e-9);
        } else {  // a zero semi-axis: the segment on the other axis
            EXPECT_EQ(ax == 0 ? u : v, 0.0);
            EXPECT_LE(std::abs(ax == 0 ? v : u), std::max(ax, ay));
        }
    }
}

TEST(Math1CoreGeometry, CcwAndSegmentIntersection) {
    using P = TPointDouble;
    // 1 for a counter-clockwise turn, -1 for clockwise, 0 for collinear points.
    EXPECT_EQ(CcwTriangle(P{0, 0}, P{1, 0}, P{0, 1}), 1);
    EXPECT_EQ(CcwTriangle(P{0, 0}, P{0, 1}, P{1, 0}), -1);
    EXPECT_EQ(CcwTriangle(P{0, 0}, P{1, 1}, P{3, 3}), 0);
    struct Case {
        P a1, a2, b1, b2;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},    // crossing
        {{0, 0}, {1, 1}, {2, 0}, {3, 1}, false},   // apart
        {{0, 0}, {1, 0}, {1, 0}, {2, 5}, true},    // touching at an end
        {{0, 0}, {2, 0}, {1, 0}, {1, 3}, true},    // T junction
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true},    // collinear, overlapping
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, true},    // collinear and apart: counts as intersecting
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false},   // parallel
        {{0, 0}, {2, 2}, {3, 0}, {0, 3}, true},
        {{0, 0}, {1, 1}, {3, 0}, {0, 3}, false},   // the lines cross, the segments do not
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentsIntersect(c.a1, c.a2, c.b1, c.b2), c.expected);
        // The second call swaps the segments and reverses one, so the result must not depend on
        // either order.
        EXPECT_EQ(SegmentsIntersect(c.b2, c.b1, c.a1, c.a2), c.expected);
    }
}

TEST(Math1CoreGeometry, SegmentDistanceAndRectangles) {
    using P = TPointDouble;
    EXPECT_EQ(DistanceToSegment(P{1, 2}, P{0, 0}, P{3, 0}), 2.0);   // projection inside
    EXPECT_EQ(DistanceToSegment(P{6, 4}, P{0, 0}, P{3, 0}), 5.0);   // beyond b
    EXPECT_EQ(DistanceToSegment(P{-3, -4}, P{0, 0}, P{3, 0}), 5.0); // before a
    EXPECT_EQ(DistanceToSegment(P{4, 5}, P{1, 1}, P{1, 1}), 5.0);   // a == b
    // The projection of (0, 2) onto the line through the segment is (1, 1), its end b, at distance
    // √2.
    EXPECT_NEAR(DistanceToSegment(P{0, 2}, P{-1, -1}, P{1, 1}), std::sqrt(2.0), 1e-15);

    const TRectDouble r{0, 10, 5, 0};  // y up: Top 10, Bottom 0
    // The same rectangle with its sides swapped; every check below must hold for both.
    const TRectDouble flipped{5, 0, 0, 10};
    for (const TRectDouble& rect : {r, flipped}) {
        EXPECT_TRUE(WithinRect(P{2, 3}, rect));
        // The border counts as inside.
        EXPECT_TRUE(WithinRect(P{5, 10}, rect));
        EXPECT_FALSE(WithinRect(P{-0.1, 3}, rect));
        EXPECT_FALSE(WithinRect(P{2, 10.5}, rect));
        P in{2, 3};
        EXPECT_FALSE(ConfinePointToRect(in, rect));
        EXPECT_EQ(in, (P{2, 3}));
        P out{-4, 12};
        // ConfinePointToRect returns true when it moved the point, clamping each coordinate on its
        // own, so (-4, 12) goes to the corner (0, 10).
        EXPECT_TRUE(ConfinePointToRect(out, rect));
        EXPECT_EQ(out, (P{0, 10}));
        P side{7, 5};
        EXPECT_TRUE(ConfinePointToRect(side, rect));
        EXPECT_EQ(side, (P{5, 5}));
    }
}

// ================================================================================================
// Compensated summation
// ================================================================================================

TEST(Math1CoreKahan, MatchesFsumWithinTheKahanBound) {
    for (const FixtureLine& l : ReadFixture("math1_core_kahan.txt")) {
        // Each line gives the exact sum, a magnitude for the error bound and the values to add;
        // the bound is 2 epsilon times that magnitude.
        const double exact = D(l.Fields[0]), magnitude = D(l.Fields[1]);
        TKahanSum sum;
        for (std::size_t i = 2; i < l.Fields.size(); ++i) sum.Add(D(l.Fields[i]));
        EXPECT_LE(std::abs(sum.Sum() - exact), 2 * std::numeric_limits<double>::epsilon() * magnitude)
            << exact;
        // Reset must bring the sum back to 0 so the object can be reused.
        sum.Reset();
        EXPECT_EQ(sum.Sum(), 0.0);
    }
    // 1 followed by a thousand 1e-16: each is below half an ulp of 1 and a plain sum stays 1.
    TKahanSum sum;
    double plain = 1.0;
    sum.Add(1.0);
    for (int i = 0; i < 1000; ++i) {
        sum.Add(1e-16);
        plain += 1e-16;
    }
    EXPECT_EQ(plain, 1.0);
    // The thousand small terms add 1e-13, which the compensated sum keeps.
    EXPECT_NEAR(sum.Sum(), 1.0 + 1e-13, 4e-16);
}

TEST(Math1CoreKahan, IsAnOwnedComponent) {
    // Passing the owner to the constructor registers the sum with it: the owner then reports one
    // owned component, the same pointer.
    Component owner;
    auto* sum = new TKahanSum(&owner);  // deleted by the owner
    sum->Add(2.5);
    EXPECT_EQ(sum->Sum(), 2.5);
    EXPECT_EQ(owner.OwnedCount(), 1);
    EXPECT_EQ(owner.OwnedComponent(0), sum);
}

} // namespace
