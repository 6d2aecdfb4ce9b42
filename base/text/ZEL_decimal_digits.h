// ZEL_decimal_digits: the significant decimal digits of a binary floating-point value, rounded
// the way every number text of the libraries is rounded.
//
// strff (<zel/ZEL_stringl.h>) lays its digits out in fixed fields; a formatter with a layout of
// its own (a mantissa "0.dddd" with an exponent of any size, engineering notation ...) takes the
// digits from here instead of computing them again, so that there is one digit engine and one
// rounding rule in the libraries:
//   - the digits come from the exact binary value of x (a double converts to long double
//     exactly), never from a floating-point logarithm or scaling;
//   - they are rounded once, at the last digit asked for, ties away from zero: 0.125 to two
//     digits is "13", 2.5 to one digit is "3", 9.96 to two digits is "10" with the exponent 1;
//   - digits beyond the 17th (double) or 20th (long double) significant place are those of the
//     exact binary value, not zeros.
// The same digits and exponent are what strff's exponent form shows for the same count.
// Nothing here throws (apart from std::bad_alloc) or touches process state.
#pragma once

#include <string>

namespace zel {

// A finite number as significant decimal digits: |x| ~ D.DDD...D * 10^Exponent, where the D are
// the characters of Digits.
struct DecimalDigits {
    std::string Digits;     // the significant digits; the first is not '0' unless x is zero
    int Exponent = 0;       // the decimal exponent of the first digit (0 for zero)
    bool Negative = false;  // the sign bit of x (also set for -0.0 and for a negative NaN)
};

// The largest count of significant digits the digit engine computes. The exact decimal expansion
// of every long double ends within 11515 significant digits (m * 5^16445 for the smallest
// subnormal), so every digit a value has is there and past it no rounding can happen.
inline constexpr int MaxSignificantDigits = 11600;

// The first Count significant digits of x, rounded once ties away from zero, and the exponent of
// the first: SignificantDigits(1234.5, 3) == {"123", 3, false}; SignificantDigits(-0.0996, 2) ==
// {"10", -1, true}; SignificantDigits(0.0, 3) == {"000", 0, false}. Count is clamped to
// 1..MaxSignificantDigits. NaN and the infinities have no digits: Digits is empty, Exponent 0.
DecimalDigits SignificantDigits(long double x, int Count);

} // namespace zel
