// ZEL_complex: arithmetic, comparisons with the tolerance CpxNearZero, polar form.
// Oracle: tests/math/numerics/data/math1_core_complex.txt, written by
// tools/gen_math1_core_fixtures.py (mpmath with 256-bit precision).
#include <zel/ZEL_complex.h>
#include <zel/platform/startup.h>

#include <gtest/gtest.h>

#include "test_support.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace zel;

namespace {

// Same whole-token rule as the other parsers: a bad token adds a failure and yields 0.
long double ParseLD(const std::string& Token) {
    long double v = 0.0L;
    const auto [end, ec] = std::from_chars(Token.data(), Token.data() + Token.size(), v);
    if (ec != std::errc() || end != Token.data() + Token.size()) ADD_FAILURE() << "bad number: " << Token;
    return v;
}

// The lines of the fixture with keyword Key, as numbers.
std::vector<std::vector<long double>> ReadCases(const std::string& Key) {
    std::vector<std::vector<long double>> cases;
    for (const test::FixtureLine& line : test::ReadFixtureLines("math/numerics/data/math1_core_complex.txt")) {
        std::istringstream words(line.Text);
        std::string key;
        words >> key;
        if (key != Key) continue;
        std::vector<long double> values;
        for (std::string w; words >> w;) values.push_back(ParseLD(w));
        cases.push_back(std::move(values));
    }
    EXPECT_FALSE(cases.empty()) << Key;
    return cases;
}

// z equals the expected parts within 1e-15 relative to the expected magnitude.
void ExpectNear(TComplex z, long double re, long double im, const char* what) {
    // Both parts are held to 1e-15 of the expected magnitude, so for 3+4i each may be off by
    // 5e-15; the 1e-300 floor keeps a nonzero tolerance when the expected value is 0.
    const long double tol = 1e-15L * std::max(std::hypot(re, im), 1e-300L);
    EXPECT_LE(std::abs(z.Real - re), tol) << what << " re " << static_cast<double>(re);
    EXPECT_LE(std::abs(z.Imag - im), tol) << what << " im " << static_cast<double>(im);
}

// Scalar form of the same rule, relative to the expected value with the same floor.
void ExpectNear(long double got, long double expected, const char* what) {
    EXPECT_LE(std::abs(got - expected), 1e-15L * std::max(std::abs(expected), 1e-300L))
        << what << " " << static_cast<double>(expected);
}

TEST(ComplexArithmetic, MatchesMpmath) {
    for (const auto& c : ReadCases("cpx")) {
        // A cpx line holds a and b as real and imaginary pairs, then the pairs for sum,
        // difference, product and quotient, then |a|, |a|² and the angle of a.
        const TComplex a = Cpx(c[0], c[1]), b = Cpx(c[2], c[3]);
        ExpectNear(CpxAdd(a, b), c[4], c[5], "add");
        ExpectNear(CpxSub(a, b), c[6], c[7], "sub");
        ExpectNear(CpxMult(a, b), c[8], c[9], "mult");
        ExpectNear(CpxDiv(a, b), c[10], c[11], "div");
        ExpectNear(CpxAbs(a), c[12], "abs");
        ExpectNear(CpxAbsSqr(a), c[13], "abssqr");
        const TComplexPolar p = ConvertRectToPolar(a);
        ExpectNear(p.Magnitude, c[12], "magnitude");
        // The angle is checked against an absolute 1e-15 below one radian and relatively above it.
        EXPECT_LE(std::abs(p.Angle - c[14]), 1e-15L * std::max(1.0L, std::abs(c[14]))) << "angle";
    }
}

TEST(ComplexArithmetic, PolarToRectMatchesMpmath) {
    for (const auto& c : ReadCases("polar")) {
        const TComplex z = ConvertPolarToRect(TComplexPolar{c[0], c[1]});
        ExpectNear(z, c[2], c[3], "polar");
    }
}

TEST(ComplexArithmetic, SimpleOperations) {
    const TComplex z = Cpx(3.0L, -4.0L);
    EXPECT_TRUE(CpxIsEqual(CpxConj(z), Cpx(3.0L, 4.0L)));
    EXPECT_TRUE(CpxIsEqual(CpxNeg(z), Cpx(-3.0L, 4.0L)));
    EXPECT_EQ(CpxAbs(z), 5.0L);
    EXPECT_EQ(CpxAbsSqr(z), 25.0L);
    EXPECT_TRUE(CpxIsEqual(CpxMult(z, COMPLEX_1), z));
    EXPECT_TRUE(CpxIsEqual(CpxAdd(z, COMPLEX_0), z));
    // These products and quotients are exact, so CpxIsEqual, which rejects even a 5e-16 difference
    // further down, can be used.
    EXPECT_TRUE(CpxIsEqual(CpxDiv(Cpx(-1.0L, 0.0L), Cpx(0.0L, 1.0L)), Cpx(0.0L, 1.0L)));  // -1 / i = i
    EXPECT_TRUE(CpxIsEqual(CpxMult(Cpx(0.0L, 1.0L), Cpx(0.0L, 1.0L)), Cpx(-1.0L, 0.0L)));
    // Unscaled division by zero gives IEEE values, no exception.
    const TComplex q = CpxDiv(Cpx(1.0L, 1.0L), COMPLEX_0);
    EXPECT_FALSE(std::isfinite(q.Real));
    EXPECT_FALSE(std::isfinite(q.Imag));
    const TComplexPolar p = ConvertRectToPolar(Cpx(-1.0L, 0.0L));
    EXPECT_EQ(p.Magnitude, 1.0L);
    // atan2 of +0 over a negative real part gives exactly pi.
    EXPECT_EQ(p.Angle, std::numbers::pi_v<long double>);
    EXPECT_EQ(ConvertRectToPolar(COMPLEX_0).Angle, 0.0L);
    EXPECT_EQ(ConvertRectToPolar(Cpx(-3.0L, -0.0L)).Angle, -std::numbers::pi_v<long double>);  // atan2's sign
}

TEST(ComplexTolerance, NearZeroAndNearEqual) {
    // The module registers a startup step named ZEL_complex; ResetProcessState reruns the steps,
    // which is what restores CpxNearZero at the end.
    const std::vector<std::string> steps = RegisteredStartupSteps();
    EXPECT_NE(std::find(steps.begin(), steps.end(), "ZEL_complex"), steps.end());
    EXPECT_EQ(CpxNearZero, 1e-15L);
    // The zero test is strict per part: 1e-16 and 9e-16 are below 1e-15, while 1e-15 itself and
    // -2e-15 are not zero.
    EXPECT_TRUE(CpxIsZero(Cpx(1e-16L, 0.0L)));
    EXPECT_TRUE(CpxIsZero(Cpx(-1e-16L, 9e-16L)));
    EXPECT_FALSE(CpxIsZero(Cpx(1e-15L, 0.0L)));
    EXPECT_FALSE(CpxIsZero(Cpx(0.0L, -2e-15L)));
    // Near-equality applies the same tolerance to each part's difference: 5e-16 passes and 2e-15
    // fails, while exact equality rejects even 5e-16.
    EXPECT_TRUE(CpxIsNearEqual(Cpx(1.0L, 2.0L), Cpx(1.0L + 5e-16L, 2.0L - 5e-16L)));
    EXPECT_FALSE(CpxIsNearEqual(Cpx(1.0L, 2.0L), Cpx(1.0L, 2.0L + 2e-15L)));
    EXPECT_FALSE(CpxIsEqual(Cpx(1.0L, 2.0L), Cpx(1.0L + 5e-16L, 2.0L)));

    // CpxNearZero is process-wide state, so it has to be restored before the test ends or later
    // tests would see the zero tolerance.
    CpxNearZero = 0.0L;  // only exact zeros are zero now
    EXPECT_TRUE(CpxIsZero(COMPLEX_0));
    EXPECT_FALSE(CpxIsZero(Cpx(1e-300L, 0.0L)));
    EXPECT_FALSE(CpxIsNearEqual(Cpx(1.0L, 2.0L), Cpx(1.0L, 2.0L)));  // strictly below the tolerance
    // Reruns the registered startup steps, which puts the tolerance back to 1e-15.
    ResetProcessState();
    EXPECT_EQ(CpxNearZero, 1e-15L);
}

} // namespace
