#include <zel/platform/numutil.h>

#include <cmath>
#include <limits>

namespace zel {
namespace {

// Converts an already integral value (or NaN, or an infinity) to the integer type T with the
// rules of the header. The bounds -2^(N-1) and 2^(N-1) are exact in double and long double, so
// the comparisons decide exactly; only values strictly inside the range reach the cast.
template <typename T, typename F>
T ClampIntegral(F R) {
    if (std::isnan(R)) return 0;
    constexpr F Above = -static_cast<F>(std::numeric_limits<T>::min());  // 2^(N-1)
    constexpr F Lowest = static_cast<F>(std::numeric_limits<T>::min());  // -2^(N-1)
    if (R >= Above) return std::numeric_limits<T>::max();
    if (R <= Lowest) return std::numeric_limits<T>::min();
    return static_cast<T>(R);
}

} // namespace

int RoundToInt(double X) {
    return ClampIntegral<int>(std::nearbyint(X));
}

int RoundToInt(long double X) {
    return ClampIntegral<int>(std::nearbyint(X));
}

std::int64_t RoundToInt64(double X) {
    return ClampIntegral<std::int64_t>(std::nearbyint(X));
}

std::int64_t RoundToInt64(long double X) {
    return ClampIntegral<std::int64_t>(std::nearbyint(X));
}

int TruncToInt(double X) {
    return ClampIntegral<int>(std::trunc(X));
}

std::int64_t TruncToInt64(double X) {
    return ClampIntegral<std::int64_t>(std::trunc(X));
}

int FloorToInt(double X) {
    return ClampIntegral<int>(std::floor(X));
}

int CeilToInt(double X) {
    return ClampIntegral<int>(std::ceil(X));
}

long double IntPart(long double X) {
    return std::trunc(X);
}

long double FracPart(long double X) {
    if (std::isinf(X)) return 0.0L;
    return X - std::trunc(X);
}

std::int32_t WrapAdd(std::int32_t A, std::int32_t B) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(A) + static_cast<std::uint32_t>(B));
}

std::int32_t WrapSub(std::int32_t A, std::int32_t B) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(A) - static_cast<std::uint32_t>(B));
}

std::int32_t WrapMul(std::int32_t A, std::int32_t B) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(A) * static_cast<std::uint32_t>(B));
}

std::int32_t WrapNeg(std::int32_t A) {
    return static_cast<std::int32_t>(std::uint32_t{0} - static_cast<std::uint32_t>(A));
}

} // namespace zel
