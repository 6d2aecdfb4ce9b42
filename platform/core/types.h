// Small value types of the platform layer: integer point and rectangle, and a set of enumeration
// members.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace zel {

// An integer point in pixels (or any integer grid). X grows to the right, Y downwards on screens.
struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// An integer rectangle. On screens it covers columns Left..Right-1 and rows Top..Bottom-1.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A set of members of an enumeration whose ordinals are 0..31, held as a bit mask
// (for example the style set of a font: FlagSet<TFontStyle>{fsBold, fsItalic}).
template <typename E>
class FlagSet {
    static_assert(std::is_enum_v<E>, "FlagSet holds members of an enumeration");

public:
    constexpr FlagSet() = default;
    constexpr FlagSet(std::initializer_list<E> Members) {
        for (E m : Members) set(m);
    }
    // True when Member is in the set.
    constexpr bool has(E Member) const { return (Bits_ & bit(Member)) != 0; }
    // Adds Member (or removes it when On is false).
    constexpr FlagSet& set(E Member, bool On = true) {
        Bits_ = On ? (Bits_ | bit(Member)) : (Bits_ & ~bit(Member));
        return *this;
    }
    constexpr FlagSet& reset(E Member) { return set(Member, false); }
    constexpr bool empty() const { return Bits_ == 0; }
    // The mask: bit n stands for the member with ordinal n.
    constexpr std::uint32_t bits() const { return Bits_; }
    static constexpr FlagSet fromBits(std::uint32_t Bits) {
        FlagSet s;
        s.Bits_ = Bits;
        return s;
    }
    friend constexpr bool operator==(FlagSet, FlagSet) = default;
    friend constexpr FlagSet operator|(FlagSet A, FlagSet B) { return fromBits(A.Bits_ | B.Bits_); }
    friend constexpr FlagSet operator&(FlagSet A, FlagSet B) { return fromBits(A.Bits_ & B.Bits_); }

private:
    static constexpr std::uint32_t bit(E Member) {
        return std::uint32_t{1} << (static_cast<unsigned>(Member) & 31u);
    }
    std::uint32_t Bits_ = 0;
};

// The store step of a property setter: stores Value into Field and reports whether the field
// really changed, so that a setter raises its change event (or repaints) only then:
//     void SetColor(TColor C) { if (SetIfChanged(Color_, C)) Changed(); }
template <typename T>
bool SetIfChanged(T& Field, const T& Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
}

// Horizontal text alignment: left, right, centred.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// The styles of a font, and a set of them.
enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = FlagSet<TFontStyle>;

} // namespace zel
