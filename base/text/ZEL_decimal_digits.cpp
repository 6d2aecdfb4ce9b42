// ZEL_decimal_digits: the public face of the library's digit engine (detail/decimal_digits.h),
// the one strff uses.
#include <zel/ZEL_decimal_digits.h>

#include "detail/decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zel {

DecimalDigits SignificantDigits(long double x, int Count) {
    DecimalDigits r;
    r.Negative = std::signbit(x);
    if (!std::isfinite(x)) return r;
    const auto count = static_cast<std::size_t>(std::clamp(Count, 1, MaxSignificantDigits));
    const detail::BinaryFraction b = detail::Decompose(x);
    if (b.Mantissa == 0) {
        r.Digits.assign(count, '0');
        return r;
    }
    detail::DigitText digits;
    r.Exponent = digits.SetSignificant(b, count);
    r.Digits.assign(digits.Data(), digits.Size());
    return r;
}

} // namespace zel
