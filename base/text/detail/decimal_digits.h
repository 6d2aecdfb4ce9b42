// Exact decimal digits of binary floating-point values, for the number formatter of ZEL_stringl.
//
// A finite long double is Mantissa * 2^Exponent with a 64-bit integer Mantissa, so every digit
// of its decimal expansion can be computed exactly with integer arithmetic. The routines here
// compute floor(|x| * 10^Scale) for any Scale: the formatter asks for one digit more than it
// shows and rounds on that digit itself. Moderate magnitudes are done in 128-bit arithmetic;
// everything else goes through a small arbitrary-precision integer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zel::detail {

__extension__ typedef unsigned __int128 UInt128;

// |x| = Mantissa * 2^Exponent exactly; Mantissa is odd, or 0 for a zero (Exponent 0 then).
struct BinaryFraction {
    std::uint64_t Mantissa;
    int Exponent;
    bool Negative;  // the sign bit (also set for -0.0)
};

// Splits a finite x into its exact binary fraction (reads the 80-bit format directly).
BinaryFraction Decompose(long double x);

// floor(E * log10(2)), exact for |E| <= 17000 (covers every long double exponent).
int FloorLog10Pow2(int E);

// The number of bits of V (0 for 0).
int BitLength(std::uint64_t V);

// floor(Mantissa * 2^Exponent * 10^Scale) in Result when it fits in 128 bits and the
// computation is cheap there; false otherwise (Result unspecified).
bool ScaledValue128(std::uint64_t Mantissa, int Exponent, int Scale, UInt128& Result);

// The decimal digits of floor(Mantissa * 2^Exponent * 10^Scale), without leading zeros ("0" for
// zero). Exact for every input; the cost grows with the size of the numbers involved.
std::string ScaledDigits(std::uint64_t Mantissa, int Exponent, int Scale);

// Room WriteDigits needs: the 39 digits of the largest 128-bit value, and one to spare.
inline constexpr std::size_t MaxDigits128 = 40;

// Writes the decimal digits of V (no leading zeros, "0" for zero) to Out and returns their count.
std::size_t WriteDigits(UInt128 V, char* Out);

// Adds one to the decimal number in Digits[0, Count); returns true when the carry ran out of
// the leftmost digit (all nines: the digits are then all zeros and a "1" belongs in front).
bool IncrementDigits(char* Digits, std::size_t Count);

} // namespace zel::detail
