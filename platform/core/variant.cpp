/*
 * Implements the Variant factories for the kinds that have no constructor of their own, the
 * numeric conversions and array element lookup. The conversions lead back to AsDouble: AsInt64
 * uses it for non-integer kinds, AsUInt64 falls back to AsInt64, and AsBoolean tests AsDouble
 * against zero. Equality compares the kind first and then only the fields that kind uses.
 */
#include <zel/platform/variant.h>

#include <cmath>
#include <limits>

namespace zel {

Variant Variant::Null() {
    Variant v;
    v.Kind_ = vkNull;
    return v;
}

Variant Variant::Currency(std::int64_t TenThousandths) {
    Variant v;
    v.Kind_ = vkCurrency;
    // Int_ holds the raw count; AsDouble divides by 10000, so 123456 reads back as 12.3456.
    v.Int_ = TenThousandths;
    return v;
}

Variant Variant::Date(double DateTimeValue) {
    Variant v;
    v.Kind_ = vkDate;
    v.Float_ = DateTimeValue;
    return v;
}

Variant Variant::Array(std::vector<Variant> Elements, int LowBound) {
    Variant v;
    v.Kind_ = vkArray;
    v.Items_ = std::move(Elements);
    // Any int is accepted as the low bound.
    v.Low_ = LowBound;
    return v;
}

double Variant::AsDouble() const {
    switch (Kind_) {
    case vkInt8: case vkInt16: case vkInt32: case vkInt64:
        return static_cast<double>(Int_);
    case vkUInt8: case vkUInt16: case vkUInt32: case vkUInt64:
        return static_cast<double>(UInt_);
    case vkSingle: case vkDouble: case vkDate:
        return Float_;
    case vkCurrency:
        return static_cast<double>(Int_) / 10000.0;
    case vkBoolean:
        return Bool_ ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

std::int64_t Variant::AsInt64() const {
    if (IsSigned()) return Int_;
    if (IsInteger()) {
        constexpr auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // Example: a UInt64 of UINT64_MAX gives INT64_MAX rather than wrapping to -1.
        return UInt_ > top ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(UInt_);
    }
    // Truncation toward zero: Currency(-129000) gives -12.9 and then -12.
    const double d = std::trunc(AsDouble());
    if (std::isnan(d)) return 0;
    // 2^63 is exactly representable; anything at or beyond it clamps.
    if (d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    // -2^63 itself is in range and converts exactly; only values below it clamp.
    if (d < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::uint64_t Variant::AsUInt64() const {
    // Example: an Int8 of -1 gives UINT64_MAX.
    if (IsSigned()) return static_cast<std::uint64_t>(Int_);
    if (IsInteger()) return UInt_;
    // Doubles, dates, currency and booleans pass through AsInt64, so negative values wrap the same
    // way and NaN gives 0.
    return static_cast<std::uint64_t>(AsInt64());
}

bool Variant::AsBoolean() const {
    if (Kind_ == vkBoolean) return Bool_;
    // A NaN double compares unequal to 0.0, so it converts to true.
    return AsDouble() != 0.0;
}

const Variant& Variant::Element(int Index) const {
    // A function-local static, so the returned reference stays valid after the call for non-arrays
    // and out-of-range indices.
    static const Variant empty;
    if (Kind_ != vkArray) return empty;
    // Computed in long long so Index minus Low_ cannot overflow int; e.g. Low_ 1 and Index 0 give
    // -1 and the empty variant.
    const long long offset = static_cast<long long>(Index) - Low_;
    if (offset < 0 || offset >= static_cast<long long>(Items_.size())) return empty;
    return Items_[static_cast<std::size_t>(offset)];
}

bool operator==(const Variant& A, const Variant& B) {
    if (A.Kind_ != B.Kind_) return false;
    switch (A.Kind_) {
    case Variant::vkEmpty: case Variant::vkNull:
        return true;
    case Variant::vkBoolean:
        return A.Bool_ == B.Bool_;
    case Variant::vkString:
        return A.Str_ == B.Str_;
    case Variant::vkArray:
        // Items_ compares element by element through this same operator, so nested arrays compare
        // in depth.
        return A.Low_ == B.Low_ && A.Items_ == B.Items_;
    case Variant::vkSingle: case Variant::vkDouble: case Variant::vkDate:
        return A.Float_ == B.Float_;
    default:
        // Integer kinds and currency: each constructor sets only one of Int_ and UInt_, so the
        // other is 0 on both sides.
        return A.Int_ == B.Int_ && A.UInt_ == B.UInt_;
    }
}

} // namespace zel
