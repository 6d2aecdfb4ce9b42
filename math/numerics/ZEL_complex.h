// ZEL_complex: complex numbers in rectangular and polar form, computed in extended precision.
//
// All operations are plain functions on the records TComplex and TComplexPolar. CpxDiv does not
// scale: dividing by (0, 0) gives IEEE infinities or NaN parts. Tolerance comparisons use the
// process-wide CpxNearZero (1e-15 when the library loads; ResetProcessState restores it).
//
// Process-wide state: CpxNearZero, unguarded: set it before other threads start.
#pragma once

namespace zel {

// A complex number Real + i Imag.
struct TComplex {
    long double Real = 0.0L;
    long double Imag = 0.0L;
};

// A complex number in polar form: Magnitude and Angle (radians).
struct TComplexPolar {
    long double Magnitude = 0.0L;
    long double Angle = 0.0L;
};

inline constexpr TComplex COMPLEX_0{0.0L, 0.0L};
inline constexpr TComplex COMPLEX_1{1.0L, 0.0L};

// The tolerance of CpxIsNearEqual and CpxIsZero; writable by the application.
extern long double CpxNearZero;

TComplex Cpx(long double re, long double im);
// sqrt(re^2 + im^2) and re^2 + im^2.
long double CpxAbs(TComplex z);
long double CpxAbsSqr(TComplex z);
TComplex CpxAdd(TComplex a, TComplex b);
TComplex CpxSub(TComplex a, TComplex b);
TComplex CpxMult(TComplex a, TComplex b);
// ((a.re b.re + a.im b.im) + i (a.im b.re - a.re b.im)) / (b.re^2 + b.im^2), without scaling.
TComplex CpxDiv(TComplex a, TComplex b);
TComplex CpxConj(TComplex z);
TComplex CpxNeg(TComplex z);
// Both parts exactly equal.
bool CpxIsEqual(TComplex a, TComplex b);
// Both parts differ by less than CpxNearZero.
bool CpxIsNearEqual(TComplex a, TComplex b);
// Each part is 0 or smaller in magnitude than CpxNearZero.
bool CpxIsZero(TComplex z);
// Magnitude CpxAbs(z) and angle atan2(im, re); and back.
TComplexPolar ConvertRectToPolar(TComplex z);
TComplex ConvertPolarToRect(TComplexPolar p);

} // namespace zel
