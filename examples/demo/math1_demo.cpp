// Demo sections of the numeric toolbox: polynomials and interpolation, nice numbers and axis
// scales, primes, compensated summation, complex numbers, and number text.
#include "demo.h"

#include <zel/ZEL_complex.h>
#include <zel/ZEL_math1.h>
#include <zel/ZEL_stringl.h>
#include <zel/platform/strutil.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace zel;

// A number with up to Decimals decimals, trailing zeros dropped.
std::string Num(long double x, int Decimals = 6) {
    // Trailing zeros are trimmed only when a decimal point is present, so "100" keeps its zeros.
    // For example, "2.500000" becomes "2.5" and "3.000000" becomes "3".
    std::string s = strff(x, 1, Decimals);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

void PolynomialSection(const std::string&) {
    const std::vector<double> c{1.0, 2.0, 3.0};
    // The degree argument 2 matches the three coefficients. At x = 2 the sum is 1 + 4 + 12 = 17,
    // and with x - 1 = 2 the centred form also gives 17.
    demo::Say("1 + 2x + 3x^2 at x = 2: " + Num(Polynomial(c, 2, 2.0)) +
              "; in powers of (x - 1) at x = 3: " + Num(CenteredPolynomial(c, 2, 1.0, 3.0)));
    const std::vector<double> table{10.0, 20.0, 30.0};
    // The same table is queried inside its interval, beyond it at 1.5, and over a reversed
    // interval [1, 0].
    demo::Say("table 10, 20, 30 on [0, 1]: at 0.25 -> " + Num(InterpolTable(0.25, 0.0, 1.0, table)) +
              ", at 1.5 (extended) -> " + Num(InterpolTable(1.5, 0.0, 1.0, table)) +
              ", on [1, 0] at 0.25 -> " + Num(InterpolTable(0.25, 1.0, 0.0, table)));
    // The first row holds the x pivots and the second the y values. The last argument chooses
    // whether 5, beyond the last pivot, is extrapolated.
    const TDouble2DArray xy{{0.0, 1.0, 3.0}, {0.0, 10.0, 20.0}};
    demo::Say("x/y pivots (0,0) (1,10) (3,20): at 2 -> " + Num(InterpolXYTable(2.0, xy, false)) +
              ", at 5 -> " + Num(InterpolXYTable(5.0, xy, false)) + " (outside) or " +
              Num(InterpolXYTable(5.0, xy, true)) + " (extrapolated)");
}

void ScaleSection(const std::string&) {
    std::string line = "1-2-5 steps (nearest / up / down):";
    for (double x : {140.0, 150.0, 0.07, -0.7})
        line += "  " + Num(x) + " -> " + Num(Round125(x)) + "/" + Num(RoundPos125(x)) + "/" +
                Num(RoundNeg125(x));
    demo::Say(line);
    struct Axis {
        int ticks;
        long double x1, x2;
    };
    // The four axes include a span across zero and a descending range where x1 is greater than x2.
    for (const Axis& a : {Axis{4, 0.0L, 100.0L}, Axis{5, 0.0L, 100.0L}, Axis{5, -0.37L, 0.91L},
                          Axis{6, 2000.0L, 1930.0L}}) {
        long double first = 0.0L, distance = 0.0L;
        std::uint16_t resolution = 0;
        // The first tick, step and resolution come back through references that start at zero.
        CalcScalePars(a.ticks, a.x1, a.x2, first, distance, resolution);
        demo::Say("axis " + Num(a.x1) + " .. " + Num(a.x2) + " with about " + FormatInt(a.ticks) +
                  " ticks: first tick " + Num(first) + ", step " + Num(distance) + ", " +
                  FormatInt(resolution) + " minor intervals");
    }
}

void PrimeSection(const std::string&) {
    // 2147483647 is 2^31 - 1, a known prime.
    demo::Say("the 4792nd prime is " + FormatInt(ListOfPrimes(4792)) + "; 2147483647 is " +
              (IsPrime(2147483647) ? "" : "not ") + "prime");
    std::string factors;
    // 2147483646 = 2 * 3 * 3 * 7 * 11 * 31 * 151 * 331, joined here with " * ".
    for (int f : FindPrimeFactors(2147483646)) factors += (factors.empty() ? "" : " * ") + FormatInt(f);
    demo::Say("2147483646 = " + factors);
    int n = 1071, d = 462;
    // CancelFraction changes n and d in place. The common factor of 1071 and 462 is 21, giving
    // 51/22.
    CancelFraction(n, d);
    // 20! = 2432902008176640000 fits below the signed 64-bit limit of about 9.22e18, while 21!,
    // about 5.1e19, does not.
    demo::Say("1071/462 cancels to " + FormatInt(n) + "/" + FormatInt(d) + "; 20! = " +
              FormatInt(ProductConsecInts(1, 20)) + ", 21! does not fit 64 bits (" +
              FormatInt(ProductConsecInts(1, 21)) + ")");
    const long double f = Factorial(1000);
    // The exponent is floor(log10(1000!)) = 2567, and dividing by 10^2567 leaves the mantissa in
    // [1, 10). This needs a long double range beyond double's roughly 1.8e308.
    const long double e = std::floor(std::log10(f));
    demo::Say("1000! = " + strff(f / std::pow(10.0L, e), 1, 15) + "E+" + Num(e) +
              " (an 80-bit extended value)");
}

void KahanSection(const std::string&) {
    TKahanSum kahan;
    double plain = 0.0;
    // 0.1 has no exact binary value, so every plain addition rounds. The Kahan sum carries the
    // lost low part forward.
    for (int i = 0; i < 1000000; ++i) {
        kahan.Add(0.1);
        plain += 0.1;
    }
    demo::Say("0.1 added a million times: plain sum " + strff(plain, 1, 10) + ", Kahan sum " +
              strff(kahan.Sum(), 1, 10));
}

void ComplexSection(const std::string&) {
    // (1 + 2i)(3 + 4i) / 25 = (-5 + 10i) / 25 = -0.2 + 0.4i, with magnitude sqrt(0.2), about
    // 0.447214.
    const TComplex q = CpxDiv(Cpx(1.0L, 2.0L), Cpx(3.0L, -4.0L));
    const TComplexPolar p = ConvertRectToPolar(q);
    demo::Say("(1 + 2i) / (3 - 4i) = " + Num(q.Real) + " + " + Num(q.Imag) + "i = " +
              Num(p.Magnitude) + " * e^(" + Num(p.Angle) + "i)");
    demo::Say(std::string("1e-16 + 0i counts as zero with CpxNearZero = 1e-15: ") +
              (CpxIsZero(Cpx(1e-16L, 0.0L)) ? "yes" : "no"));
}

void NumberTextSection(const std::string&) {
    demo::Say("strf(1234.5, 11, -2) = \"" + strf(1234.5L, 11, -2) + "\"; EEngStr(4700, 3) = \"" +
              EEngStr(4700.0, 3) + "\"; EEngStr(4700, -3) = \"" + EEngStr(4700.0, -3) + "\"");
    // Roman(1994) is MCMXCIV.
    demo::Say("Roman(1994) = " + Roman(1994) + "; DegreeToStr(12.5, dfDegMin, 1) = \"" +
              DegreeToStr(12.5, dfDegMin, 1) + "\"");
}

const demo::Register r1("Polynomials and interpolation", &PolynomialSection, 400);
const demo::Register r2("Nice numbers and axis scales", &ScaleSection, 410);
const demo::Register r3("Primes and integers", &PrimeSection, 420);
const demo::Register r4("Compensated summation", &KahanSection, 430);
const demo::Register r5("Complex numbers", &ComplexSection, 440);
const demo::Register r6("Number text", &NumberTextSection, 490);

} // namespace
