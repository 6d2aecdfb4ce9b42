// Variant: a tagged value as held by variant arrays and associative arrays.
//
// A variant is empty, null, an integer of 8, 16, 32 or 64 bits (signed or unsigned), a single, a
// double, a currency value, a date, a boolean, a string, or an array of variants. Arrays carry
// their own low bound (any integer, 0 by default); a two- or three-dimensional array is an array
// whose elements are arrays. Copies are deep: changing a copy never changes the original.
//
// The kind codes below are frozen: they appear in text ("(unknown type: 12)") and must not change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zel {

class Variant {
public:
    enum VarKind : std::uint8_t {
        vkEmpty = 0,     // no value assigned
        vkNull = 1,      // an explicit "no value"
        vkInt8 = 2,
        vkInt16 = 3,
        vkInt32 = 4,
        vkInt64 = 5,
        vkUInt8 = 6,
        vkUInt16 = 7,
        vkUInt32 = 8,
        vkUInt64 = 9,
        vkSingle = 10,
        vkDouble = 11,
        vkCurrency = 12, // fixed point with four decimals, held as an integer count of 1/10000
        vkDate = 13,     // a date-time value: days since 1899-12-30, fraction = time of day
        vkBoolean = 14,
        vkString = 15,   // single-byte (cp1252) text
        vkArray = 16,
    };

    Variant() = default;  // empty
    Variant(std::int8_t V) : Kind_(vkInt8), Int_(V) {}
    Variant(std::int16_t V) : Kind_(vkInt16), Int_(V) {}
    Variant(std::int32_t V) : Kind_(vkInt32), Int_(V) {}
    Variant(std::int64_t V) : Kind_(vkInt64), Int_(V) {}
    Variant(std::uint8_t V) : Kind_(vkUInt8), UInt_(V) {}
    Variant(std::uint16_t V) : Kind_(vkUInt16), UInt_(V) {}
    Variant(std::uint32_t V) : Kind_(vkUInt32), UInt_(V) {}
    Variant(std::uint64_t V) : Kind_(vkUInt64), UInt_(V) {}
    Variant(float V) : Kind_(vkSingle), Float_(V) {}
    Variant(double V) : Kind_(vkDouble), Float_(V) {}
    Variant(bool V) : Kind_(vkBoolean), Bool_(V) {}
    Variant(const std::string& V) : Kind_(vkString), Str_(V) {}
    Variant(const char* V) : Kind_(vkString), Str_(V ? V : "") {}

    static Variant Null();
    // A currency value from its count of 1/10000 units (12.3456 is 123456).
    static Variant Currency(std::int64_t TenThousandths);
    static Variant Date(double DateTimeValue);
    // An array with the given low bound; its high bound is LowBound + size - 1.
    static Variant Array(std::vector<Variant> Elements, int LowBound = 0);

    VarKind Kind() const { return Kind_; }
    bool IsEmpty() const { return Kind_ == vkEmpty; }
    bool IsNull() const { return Kind_ == vkNull; }
    bool IsArray() const { return Kind_ == vkArray; }
    // True for the eight integer kinds.
    bool IsInteger() const { return Kind_ >= vkInt8 && Kind_ <= vkUInt64; }
    bool IsSigned() const { return Kind_ >= vkInt8 && Kind_ <= vkInt64; }

    // The value as a number: integers, singles, doubles, dates and currency (in units) give their
    // value, booleans 1 or 0; every other kind gives 0.
    double AsDouble() const;
    // Signed integers as they are; unsigned ones beyond the int64 range give INT64_MAX; other kinds
    // as AsDouble truncated toward zero and clamped to the int64 range (NaN gives 0).
    std::int64_t AsInt64() const;
    // Unsigned integers as they are (signed ones reinterpret their two's-complement bits).
    std::uint64_t AsUInt64() const;
    // Booleans as they are; every other kind is true when AsDouble is not 0.
    bool AsBoolean() const;
    // The text of a string variant; empty for all other kinds.
    const std::string& AsString() const { return Str_; }
    // The count of 1/10000 units of a currency variant; 0 for other kinds.
    std::int64_t CurrencyValue() const { return Kind_ == vkCurrency ? Int_ : 0; }

    // Arrays. For other kinds LowBound() is 0, HighBound() -1 and Elements() empty.
    int LowBound() const { return Low_; }
    int HighBound() const { return Low_ + static_cast<int>(Items_.size()) - 1; }
    const std::vector<Variant>& Elements() const { return Items_; }
    std::vector<Variant>& Elements() { return Items_; }
    // The element at Index (LowBound..HighBound); an empty variant outside that range.
    const Variant& Element(int Index) const;

    friend bool operator==(const Variant& A, const Variant& B);

private:
    VarKind Kind_ = vkEmpty;
    bool Bool_ = false;
    std::int64_t Int_ = 0;
    std::uint64_t UInt_ = 0;
    double Float_ = 0.0;
    std::string Str_;
    int Low_ = 0;
    std::vector<Variant> Items_;
};

} // namespace zel
