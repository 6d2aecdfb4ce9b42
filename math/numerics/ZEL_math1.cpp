// ZEL_math1, the core: polynomials and interpolation, rounding and scales, canonical angles, bits
// and primes, elementary functions, random numbers, geometry and the compensated sum.
#include <zel/ZEL_math1.h>

#include "detail/math1_core_primes.h"

#include <zel/ZEL_univconst.h>
#include <zel/platform/exception.h>
#include <zel/platform/numutil.h>
#include <zel/platform/random.h>
#include <zel/platform/startup.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace zel {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

[[noreturn]] void Math1Error(const char* Message) {
    throw EZELMath1Error(Message);
}

// x - trunc(x) on doubles: exact, and NaN for the infinities (unlike numutil's Frac, which gives 0
// there), so an infinite angle or quotient does not pass for a fraction.
double FracD(double x) {
    return x - std::trunc(x);
}

// f * 10^k as the double nearest to it for |k| <= 22 (10^k is then exact); beyond, through
// long double (below) or pow (above, which may overflow to infinity).
double ScaleByPowerOfTen(double f, int k) {
    if (k >= 0 && k <= 22) return f * std::pow(10.0, k);
    if (k < 0 && k >= -22) return f / std::pow(10.0, -k);
    if (k > 0) return f * std::pow(10.0, k);
    return static_cast<double>(static_cast<long double>(f) * std::pow(10.0L, k));
}

// The same in long double: 10^k is exact for |k| <= 27.
long double ScaleByPowerOfTen(long double f, int k) {
    if (k >= 0 && k <= 27) return f * std::pow(10.0L, k);
    if (k < 0 && k >= -27) return f / std::pow(10.0L, -k);
    return f * std::pow(10.0L, k);
}

} // namespace

// ================================================================================================
// Polynomials and interpolation
// ================================================================================================

namespace {

void CheckOrder(std::span<const double> coefficients, int order) {
    if (order < 0 || static_cast<std::size_t>(order) >= coefficients.size())
        Math1Error("Polynomial: invalid order of polynomial");
}

template <typename T>
double InterpolTableT(double x, double lo, double hi, std::span<const T> table) {
    if (table.size() < 2) Math1Error("InterpolTable: pivot array must contain at least 2 values");
    if (hi - lo == 0.0) Math1Error("InterpolTable: specified range of pivot array is zero");
    const std::size_t last = table.size() - 1;
    const double m = static_cast<double>(last);
    auto at = [&](std::size_t i) { return static_cast<double>(table[i]); };
    // The segment index is clamped to last - 1: for x just inside the range the rounded t may
    // reach m, and table[i + 1] would then lie past the end (f = 1 gives the end value instead).
    auto segment = [&](double t, std::size_t& i) {
        const double whole = std::trunc(t);
        i = whole >= m ? last - 1 : (whole > 0.0 ? static_cast<std::size_t>(whole) : 0);
        return t - static_cast<double>(i);
    };
    if (lo < hi) {
        if (x < lo) return at(0) + (at(1) - at(0)) * m * (x - lo) / (hi - lo);
        if (x > hi) return at(last) + (at(last) - at(last - 1)) * m * (x - hi) / (hi - lo);
        if (x == hi) return at(last);
        std::size_t i = 0;
        const double f = segment(m * (x - lo) / (hi - lo), i);
        return at(i) + (at(i + 1) - at(i)) * f;
    }
    if (lo > hi) {
        if (x < hi) return at(last) - (at(last) - at(last - 1)) * m * (x - hi) / (lo - hi);
        if (x > lo) return at(0) - (at(1) - at(0)) * m * (x - lo) / (lo - hi);
        if (x == lo) return at(0);
        std::size_t i = 0;
        const double f = segment(m * (x - hi) / (lo - hi), i);
        const std::size_t k = last - i;
        return at(k) + (at(k - 1) - at(k)) * f;
    }
    return NaN;  // lo or hi is NaN
}

} // namespace

double Polynomial(std::span<const double> coefficients, int order, double x) {
    CheckOrder(coefficients, order);
    double sum = 0.0;
    double power = 1.0;
    for (int i = 0; i <= order; ++i) {
        sum += coefficients[static_cast<std::size_t>(i)] * power;
        power *= x;
    }
    return sum;
}

double CenteredPolynomial(std::span<const double> coefficients, int order, double c, double x) {
    CheckOrder(coefficients, order);
    return Polynomial(coefficients, order, x - c);
}

double InterpolTable(double x, double lo, double hi, std::span<const double> table) {
    return InterpolTableT(x, lo, hi, table);
}

double InterpolTable(double x, double lo, double hi, std::span<const int> table) {
    return InterpolTableT(x, lo, hi, table);
}

double InterpolXYTable(double x, const TDouble2DArray& table, bool extrapolate) {
    if (table.size() != 2) Math1Error("InterpolXYTable: pivot array must contain 2 columns");
    const TDoubleArray& xs = table[0];
    const TDoubleArray& ys = table[1];
    if (xs.size() < 2) Math1Error("InterpolXYTable: pivot array must contain at least 2 rows");
    // Row 1 shorter than row 0 would be read past its end.
    if (ys.size() != xs.size()) Math1Error("InterpolXYTable: pivot array must contain 2 columns");
    if (std::isnan(x)) return x;
    const std::size_t n = xs.size();
    auto line = [&](std::size_t a, std::size_t b) {
        return ys[a] + (ys[b] - ys[a]) * (x - xs[a]) / (xs[b] - xs[a]);
    };
    if (xs[0] <= xs[n - 1]) {  // ascending
        if (x <= xs[0]) return extrapolate ? line(0, 1) : 0.0;
        if (x >= xs[n - 1]) return extrapolate ? line(n - 2, n - 1) : 0.0;
        for (std::size_t i = 1; i < n; ++i)
            if (x <= xs[i]) return line(i - 1, i);
        return NaN;  // only with NaN pivots
    }
    if (x >= xs[0]) return extrapolate ? line(0, 1) : 0.0;
    if (x <= xs[n - 1]) return extrapolate ? line(n - 2, n - 1) : 0.0;
    for (std::size_t k = n - 1; k-- > 0;)
        if (x <= xs[k]) return line(k, k + 1);
    return NaN;  // only with NaN pivots
}

double InterpolZofXYRect(double fx, double fy, double z1, double z2, double z3, double z4) {
    const double g = z4 + (z2 - z4) * fy;
    const double h = z3 + (z1 - z3) * fy;
    return g + (h - g) * fx;
}

// ================================================================================================
// Rounding, ranges and scales
// ================================================================================================

int IntNeg(double x) {
    return FloorToInt(x);
}

int IntPos(double x) {
    return CeilToInt(x);
}

int Signum(double x) {
    return x >= 0.0 ? 1 : -1;
}

double modr(double a, double b) {
    return FracD(a / b) * b;
}

std::int64_t RoundLimit(double x, std::int64_t lo, std::int64_t hi) {
    // Compared as long double (which holds every int64 exactly) before any conversion.
    const long double r = std::nearbyint(x);
    std::int64_t v;
    if (std::isnan(x) || r < static_cast<long double>(lo))
        v = lo;
    else if (r > static_cast<long double>(hi))
        v = hi;
    else
        v = static_cast<std::int64_t>(r);  // within [lo, hi]
    return v > hi ? hi : v;
}

namespace {

enum class Round125Mode { Nearest, Up, Down };

double Round125Impl(double x, Round125Mode mode) {
    if (x == 0.0 || !std::isfinite(x)) return x;
    const double s = x >= 0.0 ? 1.0 : -1.0;
    const double a = std::abs(x);
    double L = std::log10(a);
    if (std::abs(L - std::nearbyint(L)) < 1e-14) L = std::nearbyint(L);
    const int k = IntNeg(L);
    // m = 10^(L - k) lies in [1, 10). Its comparisons with the step marks take the tolerance of
    // the power-of-ten snap above, so that values within float noise of a mark (0.05 gives m =
    // 4.999999999999999, 8 gives 7.999999999999999) count as on it: exact steps stay.
    const double lm = L - k;
    double m = std::pow(10.0, lm);
    for (double mark : {1.5, 2.0, 3.0, 5.0, 8.0})
        if (std::abs(lm - std::log10(mark)) < 1e-14) m = mark;
    // Toward larger magnitude is toward +infinity for positive x and toward -infinity for negative.
    const bool larger = (mode == Round125Mode::Up) == (x > 0.0);
    double f;
    if (mode == Round125Mode::Nearest)
        f = m < 1.5 ? 1.0 : m < 3.0 ? 2.0 : m < 8.0 ? 5.0 : 10.0;
    else if (larger)
        f = m > 5.0 ? 10.0 : m > 2.0 ? 5.0 : m > 1.0 ? 2.0 : 1.0;
    else
        f = m < 2.0 ? 1.0 : m < 5.0 ? 2.0 : m < 10.0 ? 5.0 : 10.0;
    return s * ScaleByPowerOfTen(f, k);
}

} // namespace

double Round125(double x) {
    return Round125Impl(x, Round125Mode::Nearest);
}

double RoundPos125(double x) {
    return Round125Impl(x, Round125Mode::Up);
}

double RoundNeg125(double x) {
    return Round125Impl(x, Round125Mode::Down);
}

void CalcScalePars(int ticks, long double x1, long double x2, long double& firstTick,
                   long double& distance, std::uint16_t& resolution) {
    // The tick loops below normally run once or twice; the bound stops them where firstTick +
    // distance no longer changes firstTick (huge x1 against a small step) or the values are NaN.
    constexpr int MaxTickSteps = 64;
    if (x1 == x2) {
        firstTick = x1;
        distance = 0.0L;
        resolution = 1;
        return;
    }
    const long double dir = x1 < x2 ? 1.0L : -1.0L;
    auto advance = [&] {
        for (int i = 0; i < MaxTickSteps && dir * (x1 - firstTick) > 0.001L * std::abs(distance); ++i)
            firstTick += distance;
    };
    if (ticks <= 0) {  // a negative count would take the logarithm of a negative number
        distance = 1.0L;
        firstTick = IntPart(x1) - 1.0L;
        advance();
        resolution = std::abs(x2 - x1) > 10.0L ? 1 : 5;
        return;
    }
    long double L = std::log10(std::abs(x2 - x1) / static_cast<long double>(ticks));
    long double F = L - IntPart(L);
    if (std::abs(F) < 1e-10L || std::abs(F) > 0.9999999999L) {
        F = 0.0L;
        L = std::nearbyint(L);
    }
    if (L < 0.0L && F != 0.0L) L -= 1.0L;
    if (F < 0.0L) F += 1.0L;
    constexpr long double Eps = 1e-10L;
    const long double Log2 = std::log10(2.0L);
    const long double Log5 = std::log10(5.0L);
    long double step;
    if (F < Log2 + Eps) {
        step = 1.0L;
        resolution = 5;
    } else if (F < Log5 + Eps) {
        step = 2.0L;
        resolution = 4;
    } else {
        step = 5.0L;
        resolution = 5;
    }
    // 10^(IntPart(L) + log10 step) built exactly as step * 10^IntPart(L).
    const long double k = IntPart(L);
    const int decade = std::abs(k) < 100000.0L ? static_cast<int>(k) : (k < 0.0L ? -100000 : 100000);
    distance = dir * ScaleByPowerOfTen(step, decade);
    firstTick = (IntPart(x1 / distance) - 1.0L) * distance;
    advance();
}

bool WithinBounds(double x, double b1, double b2) {
    return std::min(b1, b2) <= x && x <= std::max(b1, b2);
}

bool WithinBounds(double x, double b1, double b2, double tol) {
    return std::min(b1, b2) - tol <= x && x <= std::max(b1, b2) + tol;
}

namespace {

template <typename T>
T Confine(T x, T b1, T b2) {
    const T lo = std::min(b1, b2);
    const T hi = std::max(b1, b2);
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}

} // namespace

double ConfineValue(double x, double b1, double b2) {
    return Confine(x, b1, b2);
}

float ConfineValue(float x, float b1, float b2) {
    return Confine(x, b1, b2);
}

int ConfineValue(int x, int b1, int b2) {
    return Confine(x, b1, b2);
}

double HistoBinRef(double x, double origin, double width, double& offset) {
    const double edge = origin + width * std::floor((x - origin) / width);
    offset = x - edge;
    return edge;
}

bool CheckPowerOfTwo(int n) {
    const auto u = static_cast<std::uint32_t>(n);
    return (u & (u - 1u)) == 0u;
}

// ================================================================================================
// Angles
// ================================================================================================

double AngleToXAxis(double dx, double dy) {
    double a;
    if (dx != 0.0) {
        a = std::atan(dy / dx);
        if (dx < 0.0) a += Pi;
    } else {
        a = dy > 0.0 ? Pi / 2.0 : 3.0 * Pi / 2.0;
    }
    if (a < 0.0) a += TwoPi;
    if (a > TwoPi) a -= TwoPi;
    return a;
}

namespace {

double CanonicalAngle(double a, double full) {
    const double half = full / 2.0;
    if (a > full)
        a = FracD(a / full) * full;
    else if (a < -full)
        a = FracD(a / -full) * -full;
    if (a > half) a -= full;
    if (a < -half) a += full;
    return a;
}

} // namespace

double CanonicalAngleRadians(double a) {
    return CanonicalAngle(a, TwoPi);
}

double CanonicalAngleDegrees(double a) {
    return CanonicalAngle(a, 360.0);
}

// ================================================================================================
// Bits, integers and primes
// ================================================================================================

namespace {

constexpr std::array<std::uint8_t, 256> MakeBitReversalTable() {
    std::array<std::uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned r = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (b & (1u << bit)) r |= 0x80u >> bit;
        t[b] = static_cast<std::uint8_t>(r);
    }
    return t;
}

constexpr std::array<std::uint8_t, 256> BitReversalTable = MakeBitReversalTable();

} // namespace

std::uint8_t DecodeBit(int i) {
    return i >= 0 && i <= 7 ? static_cast<std::uint8_t>(1u << i) : 0;
}

std::int32_t DecodeLong(int i) {
    return i >= 0 && i <= 31 ? static_cast<std::int32_t>(std::uint32_t{1} << i) : 0;
}

int EncodeLong(std::int32_t v) {
    return v == 0 ? 31 : std::countr_zero(static_cast<std::uint32_t>(v));
}

int CountBits(std::uint8_t b) {
    return std::popcount(b);
}

std::uint8_t BitReversal(std::uint8_t b) {
    return BitReversalTable[b];
}

std::uint16_t GrayCode(std::uint16_t w) {
    return static_cast<std::uint16_t>(w ^ (w >> 1));
}

bool IsPrime(int n) {
    // |INT_MIN| does not fit an int: the magnitude is taken in 64 bits.
    const std::int64_t m = std::abs(static_cast<std::int64_t>(n));
    if (m < 4) return true;  // 0, 1, 2, 3: no divisor in 2..trunc(sqrt m)
    if (m % 2 == 0) return false;
    for (std::int64_t d = 3; d * d <= m; d += 2)
        if (m % d == 0) return false;
    return true;
}

int ListOfPrimes(int i) {
    return i >= 1 && i <= detail::PrimeTableSize ? detail::PrimeTable[i - 1] : 0;
}

TIntArray FindPrimeFactors(int n) {
    TIntArray factors;
    if (n <= 1) return factors;
    std::int32_t rest = n;
    // Every prime up to sqrt(INT_MAX) is in the table, so the cofactor left when p^2 exceeds it
    // is 1 or a prime.
    for (int i = 0; i < detail::PrimeTableSize; ++i) {
        const std::int32_t p = detail::PrimeTable[i];
        if (static_cast<std::int64_t>(p) * p > rest) break;
        while (rest % p == 0) {
            factors.push_back(p);
            rest /= p;
        }
    }
    if (rest > 1) factors.push_back(rest);
    return factors;
}

void CancelFraction(int& numerator, int& denominator) {
    // Dividing by every common divisor until none is left is dividing by the gcd, which takes
    // a few steps where trying every candidate up to min(|n|, |d|) could take billions. A zero
    // part has no candidate divisors and leaves the fraction as it is.
    const std::int64_t n = numerator;
    const std::int64_t d = denominator;
    if (n == 0 || d == 0) return;
    std::int64_t a = std::abs(n);
    std::int64_t b = std::abs(d);
    while (b != 0) {
        const std::int64_t r = a % b;
        a = b;
        b = r;
    }
    if (a <= 1) return;
    numerator = static_cast<int>(n / a);
    denominator = static_cast<int>(d / a);
}

std::int64_t ProductConsecInts(int a, int b) {
    const std::int64_t lo = std::min(a, b);
    const std::int64_t hi = std::max(a, b);
    if (lo == 0) return 0;
    if (lo < 0) return -2;
    const std::int64_t limit = uc_MaxInt64 / hi;
    std::int64_t product = 1;
    // The product at least doubles from the factor 2 on, so the limit ends the loop within
    // about 64 steps however far apart a and b are.
    for (std::int64_t i = lo; i <= hi; ++i) {
        if (product >= limit) return -1;
        product *= i;
    }
    return product;
}

long double Factorial(int n) {
    if (n < 0) Math1Error("Factorial: negative argument");
    if (n > 1000) Math1Error("Factorial: argument too big");
    long double f = 1.0L;
    for (int i = 2; i <= n; ++i) f *= static_cast<long double>(i);
    return f;
}

// ================================================================================================
// Elementary functions
// ================================================================================================

double lg(double x) {
    if (x <= 0.0) throw EMathError("logarithm: invalid argument");
    return std::log10(x);
}

double ld(double x) {
    if (x <= 0.0) throw EMathError("logarithm: invalid argument");
    return std::log2(x);
}

// The hyperbolic functions each take one exponential. e^x - 1 (expm1) instead of e^x keeps
// them accurate near 0, where e^x - e^-x would cancel to a few correct digits.
double sinh(double x) {
    const double e = std::expm1(std::abs(x));
    if (std::isinf(e)) return x < 0.0 ? -e : e;
    const double r = 0.5 * (e + e / (e + 1.0));  // (e^x - e^-x) / 2 for x >= 0
    return x < 0.0 ? -r : r;
}

double cosh(double x) {
    const double e = std::exp(std::abs(x));
    return 0.5 * (e + 1.0 / e);
}

double tgh(double x) {
    // 1 - 2 / (e^2x + 1) = (e^2x - 1) / (e^2x + 1)
    const double e = std::expm1(2.0 * x);
    if (std::isinf(e)) return 1.0;
    return e / (e + 2.0);
}

double tg(double x) {
    const double c = std::cos(x);
    if (c == 0.0) throw EMathError("tangens overflow");
    return std::sin(x) / c;
}

double cot(double x) {
    const double s = std::sin(x);
    if (s == 0.0) throw EMathError("cotangens overflow");
    return std::cos(x) / s;
}

double Squash(double x, double x0, double slope, double amplitude) {
    const double t = -2.0 * slope * (x - x0) / amplitude;
    if (std::abs(t) >= 200.0) return t > 0.0 ? -amplitude : amplitude;
    return amplitude * (2.0 / (std::exp(t) + 1.0) - 1.0);
}

// ================================================================================================
// Random numbers
// ================================================================================================

namespace {

// The partner deviate of the last polar-method pair, returned by the next GRandom call.
bool GaussCached = false;
double GaussCache = 0.0;

// The three states of LongRand's multiplicative congruential generators.
std::int32_t LongSeed1 = 0;
std::int32_t LongSeed2 = 0;
std::int32_t LongSeed3 = 0;

constexpr std::int32_t LongMod1 = 1001003;
constexpr std::int32_t LongMod2 = 990923;
constexpr std::int32_t LongMod3 = 1400423;
constexpr std::int32_t LongSeedMod = 990923;

// abs on 32 bits as the generators define it: -2^31 stays -2^31 instead of overflowing.
std::int32_t WrapAbs(std::int32_t v) {
    return v < 0 ? WrapNeg(v) : v;
}

std::int32_t Shl(std::int32_t v, int bits) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << bits);
}

// Module start and ResetProcessState: forget the cached deviate, then draw the three LongRand
// states from the process-wide generator (in this order, so a reset gives the loaded state).
void StartMath1() {
    GaussCached = false;
    GaussCache = 0.0;
    LongSeed1 = RoundToInt(Random() * 990000.0);
    LongSeed2 = RoundToInt(Random() * 990000.0);
    LongSeed3 = RoundToInt(Random() * 990000.0);
}

const StartupStep Math1Step("ZEL_math1", &StartMath1, &StartMath1);

} // namespace

bool BRandom(double p) {
    return p >= 1.0 || p > Random();
}

double CRandom(double a, double b) {
    return std::tan((Random() - 0.5) * Pi) * a + b;
}

double GRandom() {
    if (GaussCached) {
        GaussCached = false;
        return GaussCache;
    }
    // A point is rejected with probability 1 - pi/4; 100 rejections in a row (probability below
    // 1e-66) end the loop with the mean 0. w == 0 is rejected too: ln 0 / 0 has no value.
    constexpr int MaxTries = 100;
    for (int i = 0; i < MaxTries; ++i) {
        const double u = 2.0 * Random() - 1.0;
        const double v = 2.0 * Random() - 1.0;
        const double w = u * u + v * v;
        if (w > 0.0 && w < 1.0) {
            const double f = std::sqrt(-2.0 * std::log(w) / w);
            GaussCache = u * f;
            GaussCached = true;
            return v * f;
        }
    }
    return 0.0;
}

double LongRand(int seed) {
    if (seed != 0) {
        const std::int32_t a = seed % LongSeedMod;
        LongSeed1 = WrapAbs(a);
        LongSeed2 = WrapAbs(a ^ Shl(a, 8)) % LongSeedMod;
        LongSeed3 = WrapAbs(a ^ Shl(a, 16)) % LongSeedMod;
    }
    LongSeed1 = WrapMul(LongSeed1, 1187) % LongMod1;
    LongSeed2 = WrapMul(LongSeed2, 983) % LongMod2;
    LongSeed3 = WrapMul(LongSeed3, 1283) % LongMod3;
    const double e = static_cast<double>(LongSeed1) / LongMod1 + static_cast<double>(LongSeed2) / LongMod2 +
                     static_cast<double>(LongSeed3) / LongMod3;
    return e - std::trunc(e);
}

// ================================================================================================
// Geometry
// ================================================================================================

double EuclideanDistance(TPointDouble p1, TPointDouble p2) {
    return std::hypot(p2.X - p1.X, p2.Y - p1.Y);
}

double EuclideanDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

int DistFromRect(Point point, Rect rect) {
    // 64-bit differences: coordinates at the ends of the int range would overflow in 32 bits.
    const std::int64_t x = point.X;
    const std::int64_t y = point.Y;
    const std::int64_t left = std::min(rect.Left, rect.Right);
    const std::int64_t right = std::max(rect.Left, rect.Right);
    const std::int64_t top = std::min(rect.Top, rect.Bottom);
    const std::int64_t bottom = std::max(rect.Top, rect.Bottom);
    const bool inX = x >= left && x <= right;
    const bool inY = y >= top && y <= bottom;
    std::int64_t d;
    if (inX && inY)
        d = 0;
    else if (inY)
        d = x < left ? left - x : x - right;
    else if (inX)
        d = y < top ? top - y : y - bottom;
    else {
        int best = std::numeric_limits<int>::max();
        for (std::int64_t cx : {left, right})
            for (std::int64_t cy : {top, bottom})
                best = std::min(best, RoundToInt(std::hypot(static_cast<double>(x - cx),
                                                            static_cast<double>(y - cy))));
        return best;
    }
    return static_cast<int>(std::min<std::int64_t>(d, std::numeric_limits<int>::max()));
}

namespace {

// The distance from (y0, y1), both >= 0, to the ellipse with semi-axes e0 >= e1 > 0 in the first
// quadrant (Eberly, "Distance from a Point to an Ellipse, an Ellipsoid, or a Hyperellipsoid",
// robust bisection); x0, x1 receive the closest point.
double DistFirstQuadrant(double e0, double e1, double y0, double y1, double& x0, double& x1) {
    constexpr int MaxHalvings = 1075;  // enough to exhaust the double exponent and mantissa
    if (y1 > 0.0) {
        if (y0 > 0.0) {
            const double z0 = y0 / e0;
            const double z1 = y1 / e1;
            const double g = z0 * z0 + z1 * z1 - 1.0;
            if (g == 0.0) {
                x0 = y0;
                x1 = y1;
                return 0.0;
            }
            const double r0 = (e0 / e1) * (e0 / e1);
            const double n0 = r0 * z0;
            double s0 = z1 - 1.0;
            double s1 = g > 0.0 ? std::hypot(n0, z1) - 1.0 : 0.0;
            double s = 0.0;
            for (int i = 0; i < MaxHalvings; ++i) {
                s = (s0 + s1) / 2.0;
                if (s == s0 || s == s1) break;
                const double a = n0 / (s + r0);
                const double b = z1 / (s + 1.0);
                const double f = a * a + b * b - 1.0;
                if (f > 0.0)
                    s0 = s;
                else if (f < 0.0)
                    s1 = s;
                else
                    break;
            }
            x0 = r0 * y0 / (s + r0);
            x1 = y1 / (s + 1.0);
            return std::hypot(x0 - y0, x1 - y1);
        }
        x0 = 0.0;
        x1 = e1;
        return std::abs(y1 - e1);
    }
    const double denom = e0 * e0 - e1 * e1;
    if (e0 * y0 >= denom) {
        x0 = e0;
        x1 = 0.0;
        return std::abs(y0 - e0);
    }
    const double h = e0 * y0 / denom;
    x0 = e0 * h;
    x1 = e1 * std::sqrt(1.0 - h * h);
    return std::hypot(x0 - y0, x1);
}

} // namespace

double DistFromEllipse(TPointDouble p, double xc, double yc, double ax, double ay,
                       TPointDouble& closest) {
    double u = p.X - xc;
    double v = p.Y - yc;
    double e0 = std::abs(ax);
    double e1 = std::abs(ay);
    const bool swapped = e0 < e1;
    if (swapped) {
        std::swap(u, v);
        std::swap(e0, e1);
    }
    const double su = u < 0.0 ? -1.0 : 1.0;
    const double sv = v < 0.0 ? -1.0 : 1.0;
    const double y0 = std::abs(u);
    const double y1 = std::abs(v);
    double x0 = 0.0;
    double x1 = 0.0;
    double d;
    if (e1 == 0.0) {
        // A zero semi-axis (the bisection would divide by it): the ellipse is the segment
        // [-e0, e0] on the other axis, a single point when both are zero.
        x0 = std::min(y0, e0);
        d = std::hypot(y0 - x0, y1);
    } else {
        d = DistFirstQuadrant(e0, e1, y0, y1, x0, x1);
    }
    x0 *= su;
    x1 *= sv;
    if (swapped) std::swap(x0, x1);
    closest = TPointDouble{x0 + xc, x1 + yc};
    return d;
}

int CcwTriangle(TPointDouble p1, TPointDouble p2, TPointDouble p3) {
    const double d = (p2.X - p1.X) * (p3.Y - p1.Y) - (p3.X - p1.X) * (p2.Y - p1.Y);
    return d > 0.0 ? 1 : (d < 0.0 ? -1 : 0);
}

bool SegmentsIntersect(TPointDouble a1, TPointDouble a2, TPointDouble b1, TPointDouble b2) {
    if (CcwTriangle(a1, a2, b1) * CcwTriangle(a1, a2, b2) > 0) return false;
    return CcwTriangle(b1, b2, a1) * CcwTriangle(b1, b2, a2) < 1;
}

double DistanceToSegment(TPointDouble p, TPointDouble a, TPointDouble b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0.0) return EuclideanDistance(p, a);
    const double t = ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2;
    if (t < 0.0) return EuclideanDistance(p, a);
    if (t > 1.0) return EuclideanDistance(p, b);
    return EuclideanDistance(p, TPointDouble{a.X + t * dx, a.Y + t * dy});
}

bool WithinRect(TPointDouble p, TRectDouble r) {
    return WithinBounds(p.X, r.Left, r.Right) && WithinBounds(p.Y, r.Bottom, r.Top);
}

bool ConfinePointToRect(TPointDouble& p, TRectDouble r) {
    const TPointDouble q{ConfineValue(p.X, r.Left, r.Right), ConfineValue(p.Y, r.Bottom, r.Top)};
    const bool changed = q.X != p.X || q.Y != p.Y;
    if (changed) p = q;
    return changed;
}

// ================================================================================================
// Compensated summation
// ================================================================================================

TKahanSum::TKahanSum(Component* AOwner) : Component(AOwner) {
    Reset();
}

void TKahanSum::Reset() {
    Sum_ = 0.0;
    Compensation_ = 0.0;
}

void TKahanSum::Add(double x) {
    const double y = x - Compensation_;
    const double t = Sum_ + y;
    Compensation_ = (t - Sum_) - y;
    Sum_ = t;
}

} // namespace zel
