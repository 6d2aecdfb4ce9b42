// ZEL_math1: the numeric toolbox of the mathematics library — polynomials and table
// interpolation, rounding to nice values and axis scaling, angles and degree notation, number
// formatting and scanning, hexadecimal images of floating-point numbers, sorting and selection in
// arrays, bits and primes, elementary functions, random numbers, small geometry routines and a
// compensated summation component.
//
// Conventions:
//   - "Extended" values are long double (80-bit). Array arguments are the caller's contiguous
//     arrays (std::span accepts std::vector, std::array and C arrays); element indexes are 0-based.
//   - Argument errors throw EZELMath1Error with the messages given below; the hexadecimal readers
//     throw EZELError itself; lg, ld, tg and cot throw EMathError (<zel/platform/exception.h>).
//   - Division by a zero divisor in modr and HistoBinRef is not checked: the IEEE result (an
//     infinity or NaN) is returned.
//   - Scanners take a 1-based position that they advance; integer accumulation in the scanners and
//     in Decimal wraps around (32-bit two's complement) instead of overflowing.
//   - Module state (the random generators' state and cache) is set when the library loads and
//     reset by ResetProcessState; there are no locks.
//
// Process-wide state: the LongRand seeds and the GRandom cache, unguarded: one thread at a time.
#pragma once

#include <zel/ZEL_zelbase.h>
#include <zel/platform/component.h>
#include <zel/platform/types.h>

#include <cstdint>
#include <span>
#include <string>

namespace zel {

// ================================================================================================
// Polynomials and interpolation
// ================================================================================================

// Sum of coefficients[i] * x^i for i = 0..order (powers by repeated multiplication). Throws
// "Polynomial: invalid order of polynomial" when order < 0 or order > coefficients.size() - 1.
double Polynomial(std::span<const double> coefficients, int order, double x);
// Sum of coefficients[i] * (x - c)^i, i = 0..order; same check and message as Polynomial.
double CenteredPolynomial(std::span<const double> coefficients, int order, double c, double x);

// Linear interpolation in a table of n >= 2 samples at equidistant positions, table[0] at lo and
// table[n-1] at hi (lo may be above hi); outside [lo, hi] the end segments are extended.
// InterpolTable(1.5, 0, 1, {10, 20, 30}) == 40. Throws "InterpolTable: pivot array must contain
// at least 2 values" and "InterpolTable: specified range of pivot array is zero".
double InterpolTable(double x, double lo, double hi, std::span<const double> table);
double InterpolTable(double x, double lo, double hi, std::span<const int> table);
// Linear interpolation in a table of two rows: table[0] the abscissae (ascending or descending),
// table[1] the ordinates. An x at or beyond the first or the last pivot counts as outside: then
// the result is 0, or with extrapolate the line through the two outermost pivots on that side.
// Throws "InterpolXYTable: pivot array must contain 2 columns" unless there are exactly two rows
// of equal length, and "InterpolXYTable: pivot array must contain at least 2 rows" when they hold
// fewer than 2 entries.
double InterpolXYTable(double x, const TDouble2DArray& table, bool extrapolate);
// Bilinear interpolation in a cell: g = z4 + (z2 - z4) fy, h = z3 + (z1 - z3) fy,
// result g + (h - g) fx.
double InterpolZofXYRect(double fx, double fy, double z1, double z2, double z3, double z4);

// ================================================================================================
// Rounding, ranges and scales
// ================================================================================================

// The largest integer <= x / the smallest integer >= x. NaN gives 0; values beyond the int range
// clamp to it.
int IntNeg(double x);
int IntPos(double x);
// 1 for x >= 0 (zero included), -1 otherwise.
int Signum(double x);
// a - b * trunc(a / b), computed as frac(a / b) * b (the sign follows a). b == 0 gives NaN.
double modr(double a, double b);
// round(x) (halves to even), clamped to at least lo and then to at most hi; the clamping is done
// before the conversion, so NaN gives lo and huge values give the bounds.
std::int64_t RoundLimit(double x, std::int64_t lo, std::int64_t hi);
// x mapped onto the series ..., 0.1, 0.2, 0.5, 1, 2, 5, 10, ...: the nearest step (Round125),
// the next step toward +infinity (RoundPos125) or toward -infinity (RoundNeg125). 0 gives 0;
// exact steps stay. Round125(140) == 100, Round125(150) == 200, RoundNeg125(-1.5) == -2.
double Round125(double x);
double RoundPos125(double x);
double RoundNeg125(double x);
// Axis scaling for about ticks intervals between x1 and x2: distance receives the 1-2-5 step
// (negative when x2 < x1), firstTick the first tick at or just beyond x1, resolution the number
// of sub-intervals of a step (4 for steps 2*10^k, else 5; 1 when x1 == x2). ticks <= 0 gives the
// unit step. CalcScalePars(4, 0, 100, ...) gives distance 20, firstTick 0, resolution 4.
void CalcScalePars(int ticks, long double x1, long double x2, long double& firstTick,
                   long double& distance, std::uint16_t& resolution);
// min(b1, b2) <= x <= max(b1, b2); the second form widens the range by tol on both sides.
bool WithinBounds(double x, double b1, double b2);
bool WithinBounds(double x, double b1, double b2, double tol);
// x clamped into [min(b1, b2), max(b1, b2)].
double ConfineValue(double x, double b1, double b2);
float ConfineValue(float x, float b1, float b2);
int ConfineValue(int x, int b1, int b2);
// The left edge e = origin + width * floor((x - origin) / width) of the histogram bin holding x;
// offset receives x - e.
double HistoBinRef(double x, double origin, double width, double& offset);
// n and (n - 1) == 0 on the unsigned 32-bit value of n (so 0 counts as a power of two).
bool CheckPowerOfTwo(int n);

// ================================================================================================
// Angles and degrees
// ================================================================================================

// The direction of (dx, dy) in radians, in [0, 2 pi]; dx == 0 gives pi/2 for dy > 0 and 3 pi/2
// otherwise (AngleToXAxis(0, 0) == 3 pi / 2).
double AngleToXAxis(double dx, double dy);
// a brought into [-pi, pi] (radians) or [-180, 180] (degrees).
double CanonicalAngleRadians(double a);
double CanonicalAngleDegrees(double a);
// Converts an angle held in deg, min, sec between the layouts dfDeg (all in deg), dfDegMin (whole
// degrees, decimal minutes) and dfDegMinSec (whole degrees and minutes, decimal seconds);
// dfNumeric on either side changes nothing. The sign of a negative angle is kept on the degrees
// (and on -0 for angles above -1 degree), and converting back gives the angle back: -10.5 degrees
// is (-10, 30) and (-10, 30) is -10.5. Throws "ConvertDegrees: invalid range of minutes" /
// "ConvertDegrees: invalid range of seconds" when min or sec lies outside [0, 60].
void ConvertDegrees(double& deg, double& min, double& sec, TDegreeFormat from, TDegreeFormat to);
// Rounds an angle of whole degrees, minutes and seconds to a nice step (1, 2, 3, 5, 10, 15, 20,
// 30, 60, 90, 180, 360 degrees; the steps up to 60 as minutes or seconds below one degree or
// minute), downwards or (up) upwards. Negative parts make all three 0.
void RoundDegrees(int& deg, int& min, int& sec, bool up);
// x in degree notation: dfDeg "12.50\xB0", dfDegMin "12\xB0 30.0'", dfDegMinSec
// "12\xB0 30'  0.0\"" (seconds in a field of decimals + 3), dfNumeric the plain number; decimals
// clamped to 0..8; the degree sign is the cp1252 byte 0xB0. Angles between -1 and 0 degrees show
// their degrees as "-0".
std::string DegreeToStr(double x, TDegreeFormat format, int decimals);

// ================================================================================================
// Number formatting
// ================================================================================================

// x in fixed point with decimals decimals, right-aligned in at least width characters (ties
// away from zero, as strff). decimals == -2: scientific notation with a two-digit exponent in a
// field of exactly width characters (" 1.2345E+03"); a number whose exponent needs more than two
// digits gives width "*" characters.
std::string strf(long double x, int width, int decimals);
// A normalised scientific form with a "0." mantissa: sign character (blank or "-"), "0.", the
// first digits significant digits, "E", the exponent sign and two exponent digits, left-padded
// with blanks to width characters. width is clamped to 8..40, digits to 2..15. Exponents beyond
// two digits keep only their last two digits. MakeEFormat(1234, 12, 4) == "  0.1234E+04".
std::string MakeEFormat(double x, int width, int digits);
// Engineering notation with SI prefix letters (a f p n u m k M G T) and abs(precision) or so
// significant digits; a negative precision puts the prefix in place of the decimal point.
// EEngStr(4700, 3) == "4.70k", EEngStr(4700, -3) == "4k70", EEngStr(0.0012, 2) == "1.2m".
std::string EEngStr(double x, int precision);
// Exactly digits decimal digits of |value| (digits 0 counts as 1; higher digits dropped, leading
// zeros kept), "-" in front for a negative value: Decimal(-7, 3) == "-007". |INT_MIN| is taken in
// 64 bits.
std::string Decimal(int value, int digits);
// Exactly digits upper-case digits (at most 8, 11, 32; 0 counts as 1) of the low bits of the
// 32-bit value: Hex(255, 0) == "F", Hex(-1, 8) == "FFFFFFFF".
std::string Hex(int value, int digits);
std::string Octal(int value, int digits);
std::string Bin(int value, int digits);
// The Roman numeral of n for 1 <= n <= 29999 (4000 is "MMMM"); "" otherwise.
std::string Roman(int n);
// The upper-case hexadecimal image of the number's bytes, most significant first: 16, 20 and 8
// characters. FPNumToHex(1.0) == "3FF0000000000000".
std::string FPNumToHex(double x);
std::string FPNumToHex(long double x);
std::string FPNumToHex(float x);
// The inverse: s must have exactly 16, 20 or 8 hexadecimal digits (either case), else EZELError
// "HexToDouble: invalid hex string \"<s>\"" (HexToExtended, HexToSingle alike).
double HexToDouble(const std::string& s);
long double HexToExtended(const std::string& s);
float HexToSingle(const std::string& s);
// s as a 32-bit integer: optional blanks, an optional sign, then decimal digits or hexadecimal
// digits after "$" or "0x"/"0X", optional blanks; default when s is empty, malformed or out of
// range.
int StrToIntDefault(const std::string& s, int Default);

// ================================================================================================
// Number scanning
// ================================================================================================
// All scanners start at the 1-based position pos and leave it on the first character not
// consumed. A pos outside 1..length(s) returns 0 (or 0.0) and leaves pos unchanged.

// Blanks skipped, an optional sign, decimal digits (32-bit, wrapping).
int ScanDecimal(const std::string& s, int& pos);
// Blanks skipped, hexadecimal digits (32-bit, wrapping); a "$" at position 1 is skipped. No sign.
int ScanHex(const std::string& s, int& pos);
// A floating-point number read by the library's number state machine: blanks, sign, digits,
// the separator(s) of the TDecPSep ordinal separator (dsSystem accepts none), with allowExponent
// an exponent. A dangling exponent ("2E", "2e+") is not part of the number: pos is left on the
// "E". The value is clamped to +-uc_MaxDouble; a failed scan gives 0.
double ScanFPNum(const std::string& s, bool allowExponent, int separator, int& pos);
// Blanks skipped, octal / binary digits (32-bit, wrapping).
int ScanOctal(const std::string& s, int& pos);
int ScanBin(const std::string& s, int& pos);
// An angle in degree notation: decimal degrees ("12.5"), or degrees, minutes and seconds marked
// by the degree sign (0xB0), "'" and "\"" or separated by blanks ("12\xB0 30' 15\""), with an
// optional sign or a trailing hemisphere letter (N E positive, S W negative) when allowHemisphere.
// status receives 0 on success, a negative number on failure (the result is then 0).
double ScanDegrees(const std::string& s, int& pos, bool allowHemisphere, int& status);
// A date and time by a format of the letters yyyy/yy (year), mm (month number), mmm (month name
// of the language, MonthShort), dd (day), HH (hour), MM (minute), SS (second); every other format
// character must match itself. Case-sensitive: "mm" is the month, "MM" the minute
// ("yyyymmddHHMMSS"). Returns the date-time value (days since 1899-12-30), or 0 with pos
// unchanged when the text does not match or the date does not exist.
double ScanDateTime(const std::string& s, const std::string& format, TLanguage language, int& pos);

// Whether the whole text (blanks around allowed) is a number of the kind: a floating-point number
// with the separator(s) of separator, with (IsValidDouble: when allowExponent) an exponent;
// hexadecimal, octal, binary digits; a decimal integer with an optional sign (IsValidDecInt).
bool IsValidDouble(const std::string& s, bool allowExponent, int separator);
bool IsValidFPNum(const std::string& s, int separator);
bool IsValidHex(const std::string& s);
bool IsValidOct(const std::string& s);
bool IsValidBin(const std::string& s);
bool IsValidDecInt(const std::string& s);

// ================================================================================================
// Arrays, sorting and selection
// ================================================================================================

// Sorts in place, ascending or descending, in O(n log n) at worst without allocating. Doubles and
// singles ascending: -inf ... -0.0, +0.0 ... +inf, then the NaNs in their input order; descending
// is exactly the reverse for the numbers, with the NaNs first. Progress: each pass over about as
// many elements as the array holds adds 1 to ProcStat (AddProcStat, so MathFeedBackProc is
// called); every call with 2 or more elements reports at least one pass. The untyped form takes
// count elements at data of the TVarKind kind (rnum, dnum doubles; snum singles; inum, lnum
// 32-bit integers; Bool and strg are left unchanged; a null data does nothing).
void SortArray(std::span<double> data, bool ascending);
void SortArray(std::span<float> data, bool ascending);
void SortArray(std::span<std::int32_t> data, bool ascending);
void SortArray(void* data, int count, TVarKind kind, bool ascending);
// Inserts value into the sorted array (fixed length: the last element drops out) before the
// first element >= value (ascending) or <= value (descending); returns its index, or -1 when the
// value lies beyond every element or (without allowDuplicates) equals the element found.
int SortIntoArray(std::span<double> data, double value, bool ascending, bool allowDuplicates);
int SortIntoArray(std::span<float> data, float value, bool ascending, bool allowDuplicates);
int SortIntoArray(std::span<std::int32_t> data, std::int32_t value, bool ascending,
                  bool allowDuplicates);
int SortIntoArray(void* data, int lastIndex, TVarKind kind, const void* value, bool ascending,
                  bool allowDuplicates);
// Moves the elements index..last-1 up by one (the last is lost) and stores value at index;
// nothing happens for an index outside the array.
void InsertIntoArray(std::span<double> data, double value, int index);
void InsertIntoArray(std::span<float> data, float value, int index);
void InsertIntoArray(std::span<std::int32_t> data, std::int32_t value, int index);
void InsertIntoArray(void* data, int lastIndex, TVarKind kind, const void* value, int index);
// The value that would stand at index k if data[lo..hi] were sorted ascending by SortArray (the
// same order of NaN and signed zeros); data[lo..hi] is partly reordered. Expected linear time,
// O(n log n) at worst, also on many equal values. 0 when hi < lo; lo and hi are clamped to the
// array and k to lo..hi.
double QuickSelect(std::span<double> data, int k, int lo, int hi);
// Exchanges a and b unless they are in order (a < b ascending, a >= b descending); true when
// exchanged.
bool SortSwap(double& a, double& b, bool ascending);
// Exchanges two values of any type (the typed overloads), or count bytes at a and b.
template <typename T>
void ExChange(T& a, T& b) {
    T t = static_cast<T&&>(a);
    a = static_cast<T&&>(b);
    b = static_cast<T&&>(t);
}
void ExChange(void* a, void* b, int count);

// ================================================================================================
// Bits, integers and primes
// ================================================================================================

// 1 << i for 0 <= i <= 7 (DecodeBit) or 0 <= i <= 31 (DecodeLong), else 0.
std::uint8_t DecodeBit(int i);
std::int32_t DecodeLong(int i);
// The index of the lowest set bit of v; 31 when v == 0.
int EncodeLong(std::int32_t v);
// The number of set bits of b; b with its bit order reversed; w xor (w >> 1).
int CountBits(std::uint8_t b);
std::uint8_t BitReversal(std::uint8_t b);
std::uint16_t GrayCode(std::uint16_t w);
// Trial division of |n| (taken in 64 bits) by 2..sqrt|n|: true when none divides, so 0, 1 and the
// negatives of primes count as prime.
bool IsPrime(int n);
// The i-th prime for 1 <= i <= 4792 (1 -> 2, 4792 -> 46337), else 0.
int ListOfPrimes(int i);
// The prime factors of n ascending with repetition (12 -> 2, 2, 3); empty for n <= 1.
TIntArray FindPrimeFactors(int n);
// Reduces numerator/denominator by their greatest common divisor; signs stay as they are.
void CancelFraction(int& numerator, int& denominator);
// The product of the integers from min(a, b) to max(a, b); 0 when the smaller bound is 0, -2
// when it is negative, -1 when the product would exceed uc_MaxInt64.
std::int64_t ProductConsecInts(int a, int b);
// n! as an extended value; 1 for n < 2. Throws "Factorial: negative argument" for n < 0 and
// "Factorial: argument too big" for n > 1000.
long double Factorial(int n);

// ================================================================================================
// Elementary functions
// ================================================================================================

// Decimal and binary logarithms; x <= 0 throws EMathError "logarithm: invalid argument".
double lg(double x);
double ld(double x);
// Hyperbolic sine and cosine (from one exponential) and tangent 1 - 2 / (e^(2x) + 1).
double sinh(double x);
double cosh(double x);
double tgh(double x);
// sin x / cos x and cos x / sin x; an exact zero divisor throws EMathError "tangens overflow" /
// "cotangens overflow".
double tg(double x);
double cot(double x);
// A sigmoid limited to +-amplitude: amplitude * tanh(slope * (x - x0) / amplitude).
double Squash(double x, double x0, double slope, double amplitude);

// ================================================================================================
// Random numbers (drawn from the process-wide generator of <zel/platform/random.h>)
// ================================================================================================

// True with probability p (always for p >= 1).
bool BRandom(double p);
// Cauchy-distributed: tan((r - 0.5) pi) a + b.
double CRandom(double a, double b);
// A standard normal deviate (polar method; every second call returns the cached partner).
double GRandom();
// A uniform number in [0, 1) from three multiplicative congruential generators of its own; a
// seed other than 0 restarts them.
double LongRand(int seed);

// ================================================================================================
// Geometry
// ================================================================================================

double EuclideanDistance(TPointDouble p1, TPointDouble p2);
double EuclideanDistance(double x1, double y1, double x2, double y2);
// 0 inside; the distance to the nearest side within the rectangle's spans; else the smallest
// corner distance, rounded to an integer.
int DistFromRect(Point point, Rect rect);
// The distance from p to the axis-parallel ellipse with centre (xc, yc) and semi-axes ax, ay;
// closest receives the nearest point of the ellipse. A zero semi-axis makes the ellipse the
// segment between its ends on the other axis.
double DistFromEllipse(TPointDouble p, double xc, double yc, double ax, double ay,
                       TPointDouble& closest);
// The sign of (x2 - x1)(y3 - y1) - (x3 - x1)(y2 - y1): 1 (counter-clockwise, y up), 0 or -1.
int CcwTriangle(TPointDouble p1, TPointDouble p2, TPointDouble p3);
// Whether the segments a1-a2 and b1-b2 intersect; touching and collinear cases count as
// intersecting (also collinear segments that do not overlap).
bool SegmentsIntersect(TPointDouble a1, TPointDouble a2, TPointDouble b1, TPointDouble b2);
// The distance from p to the segment a-b.
double DistanceToSegment(TPointDouble p, TPointDouble a, TPointDouble b);
// Whether p lies inside or on the border of r (corners in any order).
bool WithinRect(TPointDouble p, TRectDouble r);
// Moves each coordinate of p outside r's range onto the nearer border; true when p changed.
bool ConfinePointToRect(TPointDouble& p, TRectDouble r);

// ================================================================================================
// Compensated summation
// ================================================================================================

// Kahan's compensated sum of the values added. (Relies on strict IEEE arithmetic: the library is
// never built with -ffast-math.)
class TKahanSum : public Component {
public:
    explicit TKahanSum(Component* AOwner = nullptr);
    // Sets the sum and the compensation to 0.
    void Reset();
    // Adds x with compensation.
    void Add(double x);
    double Sum() const { return Sum_; }

private:
    double Sum_ = 0.0;
    double Compensation_ = 0.0;
};

} // namespace zel
