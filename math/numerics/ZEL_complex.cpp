// ZEL_complex: complex arithmetic in extended precision, rectangular and polar form.
#include <zel/ZEL_complex.h>

#include <zel/platform/startup.h>

#include <cmath>

namespace zel {

// CpxIsNearEqual and CpxIsZero read this on every call, so a change takes effect at once for all
// callers.
long double CpxNearZero = 1e-15L;

namespace {

constexpr long double DefaultNearZero = 1e-15L;

// Module start and ResetProcessState: the default tolerance (an application may have changed it).
void StartComplex() {
    CpxNearZero = DefaultNearZero;
}

// The same function serves the module start and the reset, so a reset discards any tolerance the
// application set.
const StartupStep ComplexStep("ZEL_complex", &StartComplex, &StartComplex);

} // namespace

TComplex Cpx(long double re, long double im) {
    return TComplex{re, im};
}

long double CpxAbs(TComplex z) {
    return std::sqrt(z.Real * z.Real + z.Imag * z.Imag);
}

long double CpxAbsSqr(TComplex z) {
    return z.Real * z.Real + z.Imag * z.Imag;
}

TComplex CpxAdd(TComplex a, TComplex b) {
    return TComplex{a.Real + b.Real, a.Imag + b.Imag};
}

TComplex CpxSub(TComplex a, TComplex b) {
    return TComplex{a.Real - b.Real, a.Imag - b.Imag};
}

TComplex CpxMult(TComplex a, TComplex b) {
    // (1 + 2i)(3 + 4i) = (3 - 8) + (4 + 6)i = -5 + 10i.
    return TComplex{a.Real * b.Real - a.Imag * b.Imag, a.Real * b.Imag + a.Imag * b.Real};
}

TComplex CpxDiv(TComplex a, TComplex b) {
    const long double d = b.Real * b.Real + b.Imag * b.Imag;
    // Multiplies a by the conjugate of b and divides by |b|^2: (1 + 2i)/(3 + 4i) = (11 + 2i)/25 =
    // 0.44 + 0.08i.
    return TComplex{(a.Real * b.Real + a.Imag * b.Imag) / d, (a.Imag * b.Real - a.Real * b.Imag) / d};
}

TComplex CpxConj(TComplex z) {
    return TComplex{z.Real, -z.Imag};
}

TComplex CpxNeg(TComplex z) {
    return TComplex{-z.Real, -z.Imag};
}

bool CpxIsEqual(TComplex a, TComplex b) {
    return a.Real == b.Real && a.Imag == b.Imag;
}

bool CpxIsNearEqual(TComplex a, TComplex b) {
    // The comparison is strict, so a difference exactly equal to CpxNearZero counts as not near.
    return std::abs(a.Real - b.Real) < CpxNearZero && std::abs(a.Imag - b.Imag) < CpxNearZero;
}

bool CpxIsZero(TComplex z) {
    // The explicit == 0 test keeps exact zeros zero even when CpxNearZero is set to 0 or below.
    auto nearZero = [](long double v) { return v == 0.0L || std::abs(v) < CpxNearZero; };
    return nearZero(z.Real) && nearZero(z.Imag);
}

TComplexPolar ConvertRectToPolar(TComplex z) {
    // atan2 uses the signs of both parts, so the angle covers all four quadrants in [-pi, pi].
    return TComplexPolar{CpxAbs(z), std::atan2(z.Imag, z.Real)};
}

TComplex ConvertPolarToRect(TComplexPolar p) {
    return TComplex{p.Magnitude * std::cos(p.Angle), p.Magnitude * std::sin(p.Angle)};
}

} // namespace zel
