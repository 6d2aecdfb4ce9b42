// Exact decimal digits of binary fractions: a 128-bit fast path and an arbitrary-precision
// fallback (see decimal_digits.h).
#include "decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace zel::detail {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the 80-bit long double format is required");

constexpr std::array<std::uint64_t, 20> Pow10U64 = [] {
    std::array<std::uint64_t, 20> t{};
    std::uint64_t p = 1;
    for (auto& v : t) {
        v = p;
        p *= 10;  // wraps once, after the last entry was stored; unsigned, so harmless
    }
    return t;
}();

// 5^27 is the largest power of five below 2^64.
constexpr std::array<std::uint64_t, 28> Pow5U64 = [] {
    std::array<std::uint64_t, 28> t{};
    std::uint64_t p = 1;
    for (auto& v : t) {
        v = p;
        p *= 5;  // the value after the last stored entry wraps; it is never used
    }
    return t;
}();

constexpr std::array<UInt128, 39> Pow10U128 = [] {
    std::array<UInt128, 39> t{};
    UInt128 p = 1;
    for (auto& v : t) {
        v = p;
        p *= 10;
    }
    return t;
}();

// 5^13 is the largest power of five below 2^32: the step of the big-integer scaling loops.
constexpr int Pow5Step = 13;
constexpr std::array<std::uint32_t, Pow5Step + 1> Pow5U32 = [] {
    std::array<std::uint32_t, Pow5Step + 1> t{};
    std::uint32_t p = 1;
    for (auto& v : t) {
        v = p;
        p *= 5;  // the value after the last stored entry wraps; it is never used
    }
    return t;
}();

constexpr std::uint32_t Billion = 1000000000;  // 9 decimal digits per big-integer division

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes V as exactly Count digits (leading zeros) ending right before End; returns the start.
char* WriteDigitsBackward(std::uint64_t V, char* End, std::size_t Count) {
    char* p = End;
    while (Count >= 2) {
        const unsigned pair = static_cast<unsigned>(V % 100);
        V /= 100;
        p -= 2;
        std::memcpy(p, DigitPairs + 2 * pair, 2);
        Count -= 2;
    }
    if (Count == 1) *--p = static_cast<char>('0' + V % 10);
    return p;
}

std::size_t CountDigits(std::uint64_t V) {
    // 1233 / 4096 is just above log10(2), so t is floor(log10(V)) or one more (t <= 19).
    const auto t = static_cast<std::size_t>((std::bit_width(V | 1) * 1233) >> 12);
    return t + 1 - ((V | 1) < Pow10U64[t] ? 1 : 0);
}

std::size_t WriteU64(std::uint64_t V, char* Out) {
    const std::size_t n = CountDigits(V);
    WriteDigitsBackward(V, Out + n, n);
    return n;
}

// The limbs of a BigUInt: held in place up to InlineLimbs (every double of moderate size needs
// fewer), on the heap beyond.
class LimbBuffer {
public:
    static constexpr std::size_t InlineLimbs = 40;

    LimbBuffer() = default;
    LimbBuffer(const LimbBuffer&) = delete;
    LimbBuffer& operator=(const LimbBuffer&) = delete;

    std::size_t size() const { return Size_; }
    bool empty() const { return Size_ == 0; }
    std::uint32_t* data() { return Data(); }
    const std::uint32_t* data() const { return Heap_.empty() ? Inline_.data() : Heap_.data(); }
    std::uint32_t& operator[](std::size_t i) { return Data()[i]; }
    std::uint32_t back() const { return data()[Size_ - 1]; }
    void clear() { Size_ = 0; }
    void pop_back() { --Size_; }
    void push_back(std::uint32_t V) {
        Grow(Size_ + 1);
        Data()[Size_++] = V;
    }
    // Inserts Count zero limbs at the least significant end.
    void InsertLowZeros(std::size_t Count) {
        if (Count == 0) return;
        Grow(Size_ + Count);
        std::uint32_t* d = Data();
        std::memmove(d + Count, d, Size_ * sizeof *d);
        std::fill(d, d + Count, 0u);
        Size_ += Count;
    }
    // Removes Count (< size) limbs from the least significant end.
    void EraseLow(std::size_t Count) {
        std::uint32_t* d = Data();
        std::memmove(d, d + Count, (Size_ - Count) * sizeof *d);
        Size_ -= Count;
    }

private:
    std::uint32_t* Data() { return Heap_.empty() ? Inline_.data() : Heap_.data(); }

    void Grow(std::size_t Needed) {
        if (Heap_.empty()) {
            if (Needed <= InlineLimbs) return;
            Heap_.resize(std::max(Needed, 2 * InlineLimbs));
            std::copy(Inline_.begin(), Inline_.begin() + static_cast<std::ptrdiff_t>(Size_), Heap_.begin());
        } else if (Needed > Heap_.size()) {
            Heap_.resize(std::max(Needed, 2 * Heap_.size()));
        }
    }

    std::array<std::uint32_t, InlineLimbs> Inline_{};
    std::vector<std::uint32_t> Heap_;  // in use once it is not empty
    std::size_t Size_ = 0;
};

// A non-negative integer of any size: 32-bit limbs, least significant first, no leading zero
// limbs (zero has none).
class BigUInt {
public:
    explicit BigUInt(std::uint64_t V) {
        if (V != 0) Limbs_.push_back(static_cast<std::uint32_t>(V));
        if ((V >> 32) != 0) Limbs_.push_back(static_cast<std::uint32_t>(V >> 32));
    }

    bool IsZero() const { return Limbs_.empty(); }

    std::size_t BitLength() const {
        if (Limbs_.empty()) return 0;
        return 32 * (Limbs_.size() - 1) + static_cast<std::size_t>(std::bit_width(Limbs_.back()));
    }

    void MulSmall(std::uint32_t Factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < Limbs_.size(); ++i) {
            const std::uint64_t t = std::uint64_t{Limbs_[i]} * Factor + carry;
            Limbs_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) Limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    // Divides by Divisor (> 0), rounding down, and returns the remainder.
    std::uint32_t DivSmall(std::uint32_t Divisor) {
        std::uint64_t rem = 0;
        for (std::size_t i = Limbs_.size(); i-- > 0;) {
            const std::uint64_t cur = (rem << 32) | Limbs_[i];
            Limbs_[i] = static_cast<std::uint32_t>(cur / Divisor);
            rem = cur % Divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(rem);
    }

    void ShiftLeft(std::size_t Bits) {
        if (Limbs_.empty() || Bits == 0) return;
        const unsigned bits = static_cast<unsigned>(Bits % 32);
        if (bits != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = 0; i < Limbs_.size(); ++i) {
                const std::uint32_t next = Limbs_[i] >> (32 - bits);
                Limbs_[i] = (Limbs_[i] << bits) | carry;
                carry = next;
            }
            if (carry != 0) Limbs_.push_back(carry);
        }
        Limbs_.InsertLowZeros(Bits / 32);
    }

    // Shifts right, dropping the bits shifted out (rounding down).
    void ShiftRight(std::size_t Bits) {
        const std::size_t words = Bits / 32;
        if (words >= Limbs_.size()) {
            Limbs_.clear();
            return;
        }
        Limbs_.EraseLow(words);
        const unsigned bits = static_cast<unsigned>(Bits % 32);
        if (bits != 0) {
            for (std::size_t i = 0; i < Limbs_.size(); ++i) {
                const std::uint32_t high = i + 1 < Limbs_.size() ? Limbs_[i + 1] << (32 - bits) : 0;
                Limbs_[i] = (Limbs_[i] >> bits) | high;
            }
        }
        Trim();
    }

    // The decimal digits; leaves the value 0.
    std::string ToDecimal() {
        if (Limbs_.empty()) return "0";
        // log10(2) < 1/3 bounds the digit count. Nine-digit groups are produced least
        // significant first and written from the end; every division removes about 30 bits.
        std::string s(BitLength() / 3 + 1, '0');
        char* const end = s.data() + s.size();
        char* p = end;
        for (;;) {
            const std::uint32_t group = DivSmall(Billion);
            if (Limbs_.empty()) {
                p = WriteDigitsBackward(group, p, CountDigits(group));
                break;
            }
            p = WriteDigitsBackward(group, p, 9);
        }
        return std::string(p, end);
    }

private:
    void Trim() {
        while (!Limbs_.empty() && Limbs_.back() == 0) Limbs_.pop_back();
    }

    LimbBuffer Limbs_;
};

} // namespace

BinaryFraction Decompose(long double x) {
    // x86-64 80-bit layout: a 64-bit significand with an explicit integer bit, then 15 exponent
    // bits (bias 16383) and the sign bit. A zero exponent field means a subnormal value whose
    // scale is that of the exponent field 1.
    unsigned char bytes[10];
    std::memcpy(bytes, &x, sizeof bytes);
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    const bool negative = (signExponent & 0x8000u) != 0;
    if (significand == 0) return {0, 0, negative};
    const int biased = signExponent & 0x7FFF;
    int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    const int zeros = std::countr_zero(significand);
    return {significand >> zeros, exponent + zeros, negative};
}

int FloorLog10Pow2(int E) {
    // 1292913986 / 2^32 approximates log10(2) closely enough that the floor is exact for every
    // |E| <= 17000 (checked against exact arithmetic when the constant was chosen). The right
    // shift of a negative product rounds toward minus infinity, as floor needs.
    return static_cast<int>((static_cast<std::int64_t>(E) * 1292913986) >> 32);
}

int BitLength(std::uint64_t V) {
    return static_cast<int>(std::bit_width(V));
}

bool ScaledValue128(std::uint64_t Mantissa, int Exponent, int Scale, UInt128& Result) {
    if (Scale >= 0) {
        // m * 10^s * 2^e = (m * 5^s) * 2^(e + s); m * 5^s < 2^128 while 5^s < 2^64.
        if (Scale >= static_cast<int>(Pow5U64.size())) return false;
        const UInt128 p = static_cast<UInt128>(Mantissa) * Pow5U64[static_cast<std::size_t>(Scale)];
        const int shift = Exponent + Scale;
        if (shift >= 0) {
            if (shift == 0) {
                Result = p;
                return true;
            }
            if (shift >= 128 || (p >> (128 - shift)) != 0) return false;
            Result = p << shift;
            return true;
        }
        Result = shift <= -128 ? 0 : p >> -shift;
        return true;
    }
    if (Scale <= -static_cast<int>(Pow10U128.size())) return false;
    UInt128 whole = 0;
    if (Exponent >= 0) {
        if (Exponent > 64) return false;
        whole = static_cast<UInt128>(Mantissa) << Exponent;
    } else {
        whole = Exponent <= -64 ? 0 : Mantissa >> -Exponent;
    }
    Result = whole / Pow10U128[static_cast<std::size_t>(-Scale)];
    return true;
}

std::string ScaledDigits(std::uint64_t Mantissa, int Exponent, int Scale) {
    if (Mantissa == 0) return "0";
    UInt128 fast = 0;
    if (ScaledValue128(Mantissa, Exponent, Scale, fast)) {
        char buffer[MaxDigits128];
        return std::string(buffer, WriteDigits(fast, buffer));
    }
    // 10^Scale = 5^Scale * 2^Scale: the power of two joins the binary exponent, so only powers of
    // five are multiplied or divided. Rounding down twice is rounding down once:
    // floor(floor(a) / b) == floor(a / b) for an integer b > 0.
    BigUInt value(Mantissa);
    const long long shift = static_cast<long long>(Exponent) + Scale;
    for (long long left = Scale; left > 0; left -= Pow5Step)
        value.MulSmall(Pow5U32[static_cast<std::size_t>(std::min<long long>(left, Pow5Step))]);
    if (shift >= 0)
        value.ShiftLeft(static_cast<std::size_t>(shift));
    else
        value.ShiftRight(static_cast<std::size_t>(-shift));
    for (long long left = -static_cast<long long>(Scale); left > 0 && !value.IsZero(); left -= Pow5Step)
        value.DivSmall(Pow5U32[static_cast<std::size_t>(std::min<long long>(left, Pow5Step))]);
    return value.ToDecimal();
}

std::size_t WriteDigits(UInt128 V, char* Out) {
    if ((V >> 64) == 0) return WriteU64(static_cast<std::uint64_t>(V), Out);
    // Up to 39 digits: a head of at most 20 digits, then one or two groups of 19.
    constexpr std::uint64_t group = 10000000000000000000ull;  // 10^19
    const auto low = static_cast<std::uint64_t>(V % group);
    V /= group;
    std::size_t n = 0;
    if ((V >> 64) == 0) {
        n = WriteU64(static_cast<std::uint64_t>(V), Out);
    } else {
        const auto middle = static_cast<std::uint64_t>(V % group);
        n = WriteU64(static_cast<std::uint64_t>(V / group), Out);
        WriteDigitsBackward(middle, Out + n + 19, 19);
        n += 19;
    }
    WriteDigitsBackward(low, Out + n + 19, 19);
    return n + 19;
}

bool IncrementDigits(char* Digits, std::size_t Count) {
    for (std::size_t i = Count; i-- > 0;) {
        if (Digits[i] != '9') {
            ++Digits[i];
            return false;
        }
        Digits[i] = '0';
    }
    return true;
}

// ---- DigitText ----------------------------------------------------------------------------------

void DigitText::SetFast(UInt128 V) {
    Size_ = WriteDigits(V, Buffer_.data());
    Data_ = Buffer_.data();
}

void DigitText::SetSlow(std::string Digits) {
    Slow_ = std::move(Digits);
    Data_ = Slow_.data();
    Size_ = Slow_.size();
}

void DigitText::SetFloor(const BinaryFraction& b, int Scale) {
    UInt128 n = 0;
    if (ScaledValue128(b.Mantissa, b.Exponent, Scale, n)) {
        SetFast(n);
        return;
    }
    SetSlow(ScaledDigits(b.Mantissa, b.Exponent, Scale));
}

void DigitText::SetRoundedTenth(const BinaryFraction& b, int Scale) {
    UInt128 n = 0;
    if (ScaledValue128(b.Mantissa, b.Exponent, Scale, n)) {
        UInt128 q = 0;
        if ((n >> 64) == 0) {
            const auto n64 = static_cast<std::uint64_t>(n);
            q = n64 / 10 + (n64 % 10 >= 5 ? 1 : 0);
        } else {
            q = n / 10 + (n % 10 >= 5 ? 1 : 0);  // n < 2^128, so q + 1 cannot wrap
        }
        SetFast(q);
        return;
    }
    std::string digits = ScaledDigits(b.Mantissa, b.Exponent, Scale);
    const char rounding = digits.back();
    digits.pop_back();
    if (digits.empty()) digits.push_back('0');
    if (rounding >= '5' && IncrementDigits(digits.data(), digits.size())) {
        digits[0] = '1';  // 99..9 + 1: the digits are all zeros now, and one more is needed
        digits.push_back('0');
    }
    SetSlow(std::move(digits));
}

int DigitText::SetSignificant(const BinaryFraction& b, std::size_t Count) {
    // With E the exponent of the leading bit, 10^k0 <= 2^E <= |b| < 2^(E + 1) < 10^(k0 + 2) for
    // k0 = floor(E log10 2), so floor(|b| * 10^(Count - k0)) has Count + 1 or Count + 2 digits:
    // the digit after the first Count decides the rounding, a digit beyond it is dropped. The
    // first dropped digit alone decides correctly: it is 5 or more exactly when the part dropped
    // is at least half a unit of the last digit kept.
    const int k0 = FloorLog10Pow2(b.Exponent + BitLength(b.Mantissa) - 1);
    SetFloor(b, static_cast<int>(Count) - k0);
    int exponent = k0 + static_cast<int>(Size_ - Count - 1);
    const bool up = Data_[Count] >= '5';
    Size_ = Count;
    if (up && IncrementDigits(Data_, Count)) {
        Data_[0] = '1';  // 9.99..9 rounded up to 10.00..0: the other digits are zeros already
        ++exponent;
    }
    return exponent;
}

} // namespace zel::detail
