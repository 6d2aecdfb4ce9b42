// Exact decimal digits of binary floating-point values: the one digit engine of the library's
// number text.
//
// A finite long double is Mantissa * 2^Exponent with a 64-bit integer Mantissa, so every digit
// of its decimal expansion can be computed exactly with integer arithmetic. The routines here
// compute floor(|x| * 10^Scale) for any Scale; DigitText asks for one digit more than it keeps
// and rounds on that digit, once, ties away from zero. Moderate magnitudes are done in 128-bit
// arithmetic; everything else goes through a small arbitrary-precision integer.
//
// strff (ZEL_stringl) and SignificantDigits (<zel/ZEL_decimal_digits.h>, through which the
// modules of the other libraries reach the engine) are built on DigitText.
#pragma once

#include <zel/ZEL_decimal_digits.h>  // MaxSignificantDigits

#include <array>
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

// The digits of a non-negative integer computed from a binary fraction: in a local buffer when
// they come from 128-bit arithmetic, in a string when from the big-integer path.
class DigitText {
public:
    DigitText() = default;
    DigitText(const DigitText&) = delete;  // Data() points into the object itself
    DigitText& operator=(const DigitText&) = delete;

    // The digits of floor(Mantissa * 2^Exponent * 10^Scale).
    void SetFloor(const BinaryFraction& b, int Scale);

    // The digits of round(Mantissa * 2^Exponent * 10^Scale / 10), ties away from zero: the
    // value is computed with one digit more than kept, and that digit decides the rounding.
    void SetRoundedTenth(const BinaryFraction& b, int Scale);

    // The first Count significant digits of a non-zero b, rounded once on the digit after them,
    // ties away from zero; returns the decimal exponent of the first digit, so that
    // |b| ~ D.DD...D * 10^exponent. A carry out of the first digit (9.99 -> 10.0) gives the
    // digits 100...0 and the next exponent. Exactly Count digits follow. 1 <= Count <=
    // zel::MaxSignificantDigits (past it every digit is a zero: callers that show more append
    // zeros).
    int SetSignificant(const BinaryFraction& b, std::size_t Count);

    const char* Data() const { return Data_; }
    std::size_t Size() const { return Size_; }

private:
    void SetFast(UInt128 V);
    void SetSlow(std::string Digits);

    std::array<char, MaxDigits128> Buffer_;  // only the digits written are read
    std::string Slow_;
    char* Data_ = nullptr;
    std::size_t Size_ = 0;
};

} // namespace zel::detail
