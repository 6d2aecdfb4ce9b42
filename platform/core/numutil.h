// Number helpers: float -> integer conversions that are defined for every input, the integer and
// fraction parts of an extended value, and 32-bit arithmetic that wraps around.
//
// A plain cast of a double outside the target range is undefined behaviour in C++; the
// conversions here never do that. Their rules, the same for all of them:
//   - NaN gives 0;
//   - a result above the target range (including +inf) gives the largest value of the type,
//     one below it (including -inf) the smallest;
//   - everything else is exact after the stated rounding.
// Rounding uses the default floating-point rounding mode (round to nearest), which the library
// never changes.
#pragma once

#include <cstdint>

namespace zel {

// X rounded to the nearest integer, halves to the even neighbour ("banker's rounding"):
// 2.5 -> 2, -2.5 -> -2, 3.5 -> 4, 0.5 -> 0. NaN -> 0; out of range clamps to INT_MIN / INT_MAX
// (2147483647.5 rounds to 2147483648 and so gives INT_MAX).
int RoundToInt(double X);
int RoundToInt(long double X);
// The same for the std::int64_t range.
std::int64_t RoundToInt64(double X);
std::int64_t RoundToInt64(long double X);

// X truncated toward zero (2.7 -> 2, -2.7 -> -2). NaN -> 0; out of range clamps.
int TruncToInt(double X);
std::int64_t TruncToInt64(double X);
// The largest integer <= X (-2.5 -> -3). NaN -> 0; out of range clamps.
int FloorToInt(double X);
// The smallest integer >= X (-2.5 -> -2). NaN -> 0; out of range clamps.
int CeilToInt(double X);

// The integer part of X as a float value, truncated toward zero: IntPart(-2.7) == -2. NaN and the
// infinities come back unchanged.
long double IntPart(long double X);
// The fraction part X - IntPart(X), with the sign of X: FracPart(-2.75) == -0.75. NaN stays NaN; the
// infinities have no fraction and give 0.
long double FracPart(long double X);

// Two's-complement 32-bit arithmetic that wraps around instead of overflowing (the operations are
// done on std::uint32_t): WrapAdd(INT32_MAX, 1) == INT32_MIN, WrapNeg(INT32_MIN) == INT32_MIN.
// For routines (hashes, checksums, scramblers) whose results are defined by wrapping.
std::int32_t WrapAdd(std::int32_t A, std::int32_t B);
std::int32_t WrapSub(std::int32_t A, std::int32_t B);
std::int32_t WrapMul(std::int32_t A, std::int32_t B);
std::int32_t WrapNeg(std::int32_t A);

} // namespace zel
