// ZEL_stringl, number formatting: strff and the routines built on it (FormatData, SigDigStr,
// AutoFormatData, CreateParList), ConvertVariant, and the boolean, tri-state and duration texts.
//
// strff's digits are computed exactly from the binary value and rounded once, on the first digit
// not shown, ties away from zero, by the library's one digit engine (detail/decimal_digits.h,
// also behind <zel/ZEL_decimal_digits.h>). No library formatting routine is involved: their
// rounding rule (ties to even) and locale handling differ from ours.
#include <zel/ZEL_stringl.h>
#include <zel/platform/strutil.h>

#include "detail/decimal_digits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace zel {
namespace {

using detail::BinaryFraction;
using detail::DigitText;

// Fixed point shows at most this many decimals; larger requests are treated as this many. It
// bounds the work and the text for a decimal count that is most likely an error.
constexpr int MaxFixedDecimals = 100;

// Exponents of the scientific form have two digits; beyond that the field is filled with '*'.
constexpr int MaxTwoDigitExponent = 99;

// |FieldWidth| without overflow for INT_MIN.
std::int64_t WidthOf(int FieldWidth) {
    return FieldWidth < 0 ? -static_cast<std::int64_t>(FieldWidth) : FieldWidth;
}

// A width computed in 64 bits, clamped to the int range the formatter takes.
int ClampToInt(std::int64_t V) {
    return static_cast<int>(std::clamp<std::int64_t>(V, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::size_t ToSize(std::int64_t V) {
    return V > 0 ? static_cast<std::size_t>(V) : 0;
}

// "NaN", "Inf", "-Inf" right-aligned with blanks (never zero-padded).
std::string NonFiniteField(long double x, std::int64_t Width) {
    const std::string_view text = std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf");
    std::string s(ToSize(Width - static_cast<std::int64_t>(text.size())), ' ');
    s.append(text);
    return s;
}

std::string FixedField(long double x, int FieldWidth, int Decimals) {
    const std::int64_t width = WidthOf(FieldWidth);
    const int decimals = std::min(Decimals, MaxFixedDecimals);
    const BinaryFraction b = detail::Decompose(x);
    const bool negative = b.Negative && b.Mantissa != 0;  // -0.0 is written without a sign

    DigitText digits;  // round(|x| * 10^decimals)
    if (b.Mantissa == 0)
        digits.SetFloor(b, 0);
    else
        digits.SetRoundedTenth(b, decimals + 1);
    const std::size_t n = digits.Size();
    const auto dec = static_cast<std::size_t>(decimals);
    const std::size_t intDigits = n > dec ? n - dec : 1;
    const std::size_t body = intDigits + (dec > 0 ? dec + 1 : 0) + (negative ? 1 : 0);
    const std::size_t length = std::max(ToSize(width), body);
    const std::size_t pad = length - body;

    std::string s;
    s.reserve(length);
    if (FieldWidth < 0) {
        // Zero padding: the sign goes first, the zeros between it and the digits.
        if (negative) s.push_back('-');
        s.append(pad, '0');
    } else {
        s.append(pad, ' ');
        if (negative) s.push_back('-');
    }
    if (n > dec) {
        s.append(digits.Data(), intDigits);
        if (dec > 0) {
            s.push_back('.');
            s.append(digits.Data() + intDigits, dec);
        }
    } else {
        s.append("0.");
        s.append(dec - n, '0');
        s.append(digits.Data(), n);
    }
    return s;
}

std::string ScientificField(long double x, int FieldWidth) {
    const std::int64_t width = WidthOf(FieldWidth);
    const std::int64_t fraction = std::max<std::int64_t>(1, width - 7);
    const std::size_t length = ToSize(fraction + 7);  // sign, digit, ".", fraction, "E+dd"
    const std::size_t shown = ToSize(fraction + 1);   // significant digits written
    const BinaryFraction b = detail::Decompose(x);
    const bool negative = b.Negative && b.Mantissa != 0;

    std::string s;
    s.reserve(length);
    s.push_back(negative ? '-' : (FieldWidth < 0 ? '0' : ' '));
    int exponent = 0;
    if (b.Mantissa == 0) {
        s.append("0.");
        s.append(shown - 1, '0');
    } else {
        // Past MaxSignificantDigits the digits are zeros: a very wide field is filled with zeros
        // instead of being computed.
        const std::size_t computed = std::min(shown, static_cast<std::size_t>(MaxSignificantDigits));
        DigitText digits;
        exponent = digits.SetSignificant(b, computed);
        s.push_back(digits.Data()[0]);
        s.push_back('.');
        s.append(digits.Data() + 1, computed - 1);
        if (shown > computed) s.append(shown - computed, '0');
    }
    if (exponent > MaxTwoDigitExponent || exponent < -MaxTwoDigitExponent) return std::string(length, '*');
    s.push_back('E');
    s.push_back(exponent < 0 ? '-' : '+');
    const int a = exponent < 0 ? -exponent : exponent;
    s.push_back(static_cast<char>('0' + a / 10));
    s.push_back(static_cast<char>('0' + a % 10));
    return s;
}

// floor(log10|x|) of a finite non-zero x, exactly (no floating-point logarithm).
int DecimalExponent(long double x) {
    const BinaryFraction b = detail::Decompose(x);
    const int k0 = detail::FloorLog10Pow2(b.Exponent + detail::BitLength(b.Mantissa) - 1);
    DigitText lead;  // floor(|x| / 10^k0): one or two digits
    lead.SetFloor(b, -k0);
    return k0 + static_cast<int>(lead.Size()) - 1;
}

std::string StripBlanksOf(const std::string& S) {
    const std::size_t first = S.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = S.find_last_not_of(' ');
    return S.substr(first, last - first + 1);
}

std::string UnsignedText(std::uint64_t V) {
    char buffer[detail::MaxDigits128];
    return std::string(buffer, detail::WriteDigits(V, buffer));
}

std::string IntegerText(std::int64_t V) {
    if (V >= 0) return UnsignedText(static_cast<std::uint64_t>(V));
    char buffer[detail::MaxDigits128 + 1];
    buffer[0] = '-';
    // The magnitude in unsigned arithmetic: -INT64_MIN does not exist as an int64.
    return std::string(buffer, 1 + detail::WriteDigits(0 - static_cast<std::uint64_t>(V), buffer + 1));
}

// Text, Pad in front when the value has a single digit (the fields of a clock text).
std::string Padded2(std::int64_t V, char Pad) {
    std::string s;
    if (V < 10) s.push_back(Pad);
    s += IntegerText(V);
    return s;
}

// The common steps of the CreateParList overloads; Text(i) renders item i.
template <typename RenderItem>
std::string ParList(std::size_t Count, bool AddComma, int MaxItems, bool Brackets, RenderItem Text) {
    std::string s = Brackets ? "[" : "";
    std::size_t n = Count;
    if (MaxItems > 0 && static_cast<std::size_t>(MaxItems) < Count) n = static_cast<std::size_t>(MaxItems);
    for (std::size_t i = 0; i < n; ++i) {
        s += Text(i);
        s += ',';
    }
    if (Count == 0) s += ',';
    if (n < Count) s += "...,";
    // The last character is always a ','.
    if (Brackets)
        s.back() = ']';
    else
        s.pop_back();
    if (AddComma) s += ',';
    return s;
}

// ---- ConvertVariant ----------------------------------------------------------------------------

constexpr int MaxListed = 12;   // elements of one line
constexpr int MaxLines = 10;    // lines of a two-dimensional array or of one layer
constexpr int MaxLayers = 3;    // layers of a three-dimensional array
constexpr std::string_view CrLf = "\r\n";

std::string ScalarText(const Variant& v) {
    switch (v.Kind()) {
    case Variant::vkNull:
        return "NULL";
    case Variant::vkInt8:
    case Variant::vkInt16:
    case Variant::vkInt32:
    case Variant::vkInt64:
        return IntegerText(v.AsInt64());
    case Variant::vkUInt8:
    case Variant::vkUInt16:
    case Variant::vkUInt32:
    case Variant::vkUInt64:
        return UnsignedText(v.AsUInt64());
    case Variant::vkSingle:
    case Variant::vkDouble:
        return strff(v.AsDouble(), 10, -2);
    case Variant::vkBoolean:
        return v.AsBoolean() ? "TRUE" : "FALSE";
    case Variant::vkString:
        return v.AsString();
    default:
        return "(unknown type: " + std::to_string(static_cast<int>(v.Kind())) + ")";
    }
}

bool HasElement(const Variant& v, int Index) {
    return v.IsArray() && Index >= v.LowBound() && Index <= v.HighBound();
}

// The number of indexes Low..High, as a 64-bit count (High may be Low - 1).
std::int64_t CountOf(int Low, int High) {
    return static_cast<std::int64_t>(High) - Low + 1;
}

// One line of a two- or three-dimensional array: elements [i][j] (or [i][j][k] when Layer is
// set) for the first MaxListed indexes i of the first dimension. Elements missing in a ragged
// array are left out.
std::string ArrayLine(const Variant& v, int j, const int* Layer) {
    std::string line;
    bool first = true;
    const int low = v.LowBound();
    const std::int64_t count = std::min<std::int64_t>(CountOf(low, v.HighBound()), MaxListed);
    for (std::int64_t step = 0; step < count; ++step) {
        const int i = static_cast<int>(low + step);
        const Variant& row = v.Element(i);
        if (!HasElement(row, j)) continue;
        const Variant* item = &row.Element(j);
        if (Layer != nullptr) {
            if (!HasElement(*item, *Layer)) continue;
            item = &item->Element(*Layer);
        }
        if (!first) line += ',';
        line += ScalarText(*item);
        first = false;
    }
    if (CountOf(low, v.HighBound()) > MaxListed) line += "...";
    return line;
}

// The lines of the second dimension (bounds Low2..High2), each ending in CR LF.
std::string ArrayLines(const Variant& v, int Low2, int High2, const int* Layer) {
    std::string s;
    const std::int64_t lines = std::min<std::int64_t>(CountOf(Low2, High2), MaxLines);
    for (std::int64_t step = 0; step < lines; ++step) {
        s += ArrayLine(v, static_cast<int>(Low2 + step), Layer);
        s += CrLf;
    }
    return s;
}

std::string Bounds(const Variant& v) {
    std::string s = "[";
    s += IntegerText(v.LowBound());
    s += ',';
    s += IntegerText(v.HighBound());
    s += ']';
    return s;
}

std::string ArrayText(const Variant& v) {
    if (v.Elements().empty()) return "undefined array";
    // The dimensions and their bounds are read from the first element at each level.
    const Variant& first = v.Element(v.LowBound());
    const bool two = first.IsArray();
    const bool three = two && !first.Elements().empty() && first.Element(first.LowBound()).IsArray();
    std::string s = "Array" + Bounds(v);
    if (two) s += Bounds(first);
    if (three) s += Bounds(first.Element(first.LowBound()));
    s += ':';
    s += CrLf;

    if (!two) {
        const std::int64_t count = std::min<std::int64_t>(CountOf(v.LowBound(), v.HighBound()), MaxListed);
        for (std::int64_t step = 0; step < count; ++step) {
            if (step > 0) s += ',';
            s += ScalarText(v.Element(static_cast<int>(v.LowBound() + step)));
        }
        if (CountOf(v.LowBound(), v.HighBound()) > MaxListed) s += "...";
        return s;
    }
    const int low2 = first.LowBound();
    const int high2 = first.HighBound();
    const bool moreLines = CountOf(low2, high2) > MaxLines;
    if (!three) {
        s += ArrayLines(v, low2, high2, nullptr);
        if (moreLines) s += " ......";
        return s;
    }
    const Variant& firstOfFirst = first.Element(low2);
    const int low3 = firstOfFirst.LowBound();
    const int high3 = firstOfFirst.HighBound();
    const std::int64_t layers = std::min<std::int64_t>(CountOf(low3, high3), MaxLayers);
    for (std::int64_t step = 0; step < layers; ++step) {
        const int k = static_cast<int>(low3 + step);
        s += "layer ";
        s += IntegerText(k);
        s += ':';
        s += CrLf;
        s += ArrayLines(v, low2, high2, &k);
        if (moreLines) {
            s += " ......";
            s += CrLf;
        }
    }
    if (CountOf(low3, high3) > MaxLayers) s += " ... more layers";
    return s;
}

// Two digits with a leading zero, or more digits when the value needs them.
std::string ZeroPadded2(std::int64_t V) {
    return Padded2(V, '0');
}

// Two characters with a leading blank, or more digits when the value needs them.
std::string BlankPadded2(std::int64_t V) {
    return Padded2(V, ' ');
}

} // namespace

// ---- strff and friends -------------------------------------------------------------------------

std::string strff(long double x, int FieldWidth, int Decimals) {
    if (!std::isfinite(x)) return NonFiniteField(x, WidthOf(FieldWidth));
    if (Decimals < 0) return ScientificField(x, FieldWidth);
    return FixedField(x, FieldWidth, Decimals);
}

std::string strffForcePlus(long double x, int FieldWidth, int Decimals) {
    std::string s = strff(x, FieldWidth, Decimals);
    if (!(x >= 0)) return s;  // negative or NaN
    const std::size_t blanks = s.find_first_not_of(' ');
    if (blanks != std::string::npos && blanks > 0) {
        s[blanks - 1] = '+';
    } else if (s.size() >= 2 && s[0] == '0' && s[1] >= '0' && s[1] <= '9') {
        s[0] = '+';  // a zero-padding '0': the value's own digits are untouched
    } else {
        std::string plus;
        plus.reserve(s.size() + 1);
        plus.push_back('+');
        plus += s;
        return plus;
    }
    return s;
}

std::string FormatData(double x, int FieldWidth, int Decimals) {
    // The range of the fixed form per decimal count d: the upper bounds are the values listed
    // in the interface (999999999 for d = 0, then 9999999.9, 999999.99, ... 0.99999999: the
    // fixed text never needs more than nine characters besides a sign and a leading "0"), the
    // lower bounds 10^-d. They are written out, so no pow() rounding can move a bound.
    static constexpr std::array<double, 9> Largest = {
        999999999.0, 9999999.9, 999999.99, 99999.999, 9999.9999,
        999.99999,   99.999999, 9.9999999, 0.99999999,
    };
    static constexpr std::array<double, 9> Smallest = {
        1.0, 0.1, 0.01, 1E-3, 1E-4, 1E-5, 1E-6, 1E-7, 1E-8,
    };
    if (Decimals >= 0 && Decimals < static_cast<int>(Largest.size())) {
        const auto d = static_cast<std::size_t>(Decimals);
        const double a = std::fabs(x);
        if (a <= Largest[d] && (x == 0 || a >= Smallest[d])) return strff(x, FieldWidth, Decimals);
    }
    return strff(x, ClampToInt(std::int64_t{FieldWidth} + 6), -2);
}

std::string SigDigStr(double x, int FieldWidth, int SigDigits) {
    const std::int64_t s = SigDigits;
    const std::int64_t w = FieldWidth;
    const auto fixed = [&](std::int64_t Decimals) {
        return strff(x, FieldWidth, ClampToInt(std::max<std::int64_t>(Decimals, 0)));
    };
    if (x == 0) return fixed(s - 1);
    // NaN and the infinities have no digits to count; they take the fixed field.
    if (!std::isfinite(x)) return fixed(0);
    const std::int64_t n = DecimalExponent(x) + 1;  // integer digits, exactly
    const auto scientific = [&] { return strff(x, ClampToInt(std::max(w, s + 6)), -2); };
    if (s < n) return w - 1 < n ? scientific() : fixed(0);
    return n < s - w + 3 ? scientific() : fixed(s - n);
}

std::string SigDigStr(double x, int FieldWidth, int SigDigits, bool StripBlanks) {
    std::string s = SigDigStr(x, FieldWidth, SigDigits);
    return StripBlanks ? StripBlanksOf(s) : s;
}

std::string AutoFormatData(double x, int Digits) {
    const int digits = std::clamp(Digits, 2, 16);
    if (x == 0) return strff(x, 0, digits - 1);
    // -1 < log10|x| < digits - 1, decided exactly: 10|x| is exact in long double (a double's 53
    // bits times 10 need 57), and 10^(digits - 1) <= 10^15 is an exact double.
    static constexpr std::array<double, 16> Pow10 = {1E0, 1E1, 1E2,  1E3,  1E4,  1E5,  1E6,  1E7,
                                                     1E8, 1E9, 1E10, 1E11, 1E12, 1E13, 1E14, 1E15};
    const double a = std::fabs(x);
    if (std::isfinite(x) && 10.0L * a > 1.0L && a < Pow10[static_cast<std::size_t>(digits - 1)]) {
        int whole = 0;  // trunc(log10|x|): 0 below 1
        while (whole + 1 < digits - 1 && a >= Pow10[static_cast<std::size_t>(whole + 1)]) ++whole;
        return strff(x, 0, digits - whole - 1);
    }
    return StripBlanksOf(strff(x, digits + 6, -2));
}

std::string AutoFormatData(double x, int Digits, bool CommaDecimal) {
    std::string s = AutoFormatData(x, Digits);
    if (CommaDecimal) std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string CreateParList(const TIntArray& Items, bool AddComma, int MaxItems, bool Brackets) {
    return ParList(Items.size(), AddComma, MaxItems, Brackets,
                   [&Items](std::size_t i) { return IntegerText(Items[i]); });
}

std::string CreateParList(const TBoolArray& Items, bool AddComma, int MaxItems, bool Brackets) {
    return ParList(Items.size(), AddComma, MaxItems, Brackets,
                   [&Items](std::size_t i) { return BoolToStr(Items[i] != 0, 0); });
}

std::string CreateParList(const TDoubleArray& Items, bool AddComma, int MaxItems, int Digits,
                          bool Brackets) {
    return ParList(Items.size(), AddComma, MaxItems, Brackets,
                   [&Items, Digits](std::size_t i) { return AutoFormatData(Items[i], Digits); });
}

std::string ConvertVariant(const Variant& v) {
    return v.IsArray() ? ArrayText(v) : ScalarText(v);
}

// ---- Booleans, tri-states, durations -----------------------------------------------------------

std::string BoolToStr(bool b, int Mode) {
    static constexpr std::array<std::array<std::string_view, 2>, 8> Texts = {{
        {"TRUE", "FALSE"},
        {"T", "F"},
        {".T.", ".F."},
        {"1", "0"},
        {"-1", "0"},
        {"FF", "00"},
        {"YES", "NO"},
        {"GOOD", "BAD"},
    }};
    const std::size_t mode = Mode >= 0 && Mode < static_cast<int>(Texts.size()) ? static_cast<std::size_t>(Mode) : 0;
    return std::string(Texts[mode][b ? 0 : 1]);
}

std::string BinString(bool b, const std::string& TrueText, const std::string& FalseText) {
    return b ? TrueText : FalseText;
}

std::string TriStateToStr(TTriState ts, int Mode) {
    const std::size_t i = ts == tsTrue ? 0 : (ts == tsFalse ? 1 : 2);
    static constexpr std::array<std::string_view, 3> Numbers = {"1", "-1", "0"};
    static constexpr std::array<std::string_view, 3> Words = {"yes", "no", "unknown"};
    static constexpr std::array<std::string_view, 3> Plain = {"true", "false", ""};
    if (Mode == 1) return std::string(Numbers[i]);
    if (Mode == 2) return std::string(Words[i]);
    return std::string(Plain[i]);
}

TTriState StrToTriState(const std::string& s) {
    const std::string t = ToLowerAscii(StripBlanksOf(s));
    if (t == "true" || t == "1" || t == "+1" || t == "yes") return tsTrue;
    if (t == "false" || t == "-1" || t == "no") return tsFalse;
    return tsUndefined;
}

std::string TimeString(double Seconds, int Mode) {
    constexpr double MaxSeconds = 1E15;
    // Negative, NaN: 0 (the comparison is false for NaN); beyond 10^15 (and +Inf): 10^15.
    const double s = Seconds > 0 ? std::min(Seconds, MaxSeconds) : 0.0;
    // Whole seconds as an integer (exact: s <= 10^15 < 2^53), split with integer arithmetic so
    // that no floating-point division can round a field up to 60.
    const double whole = std::floor(s);
    const auto total = static_cast<std::int64_t>(whole);
    const std::int64_t h = total / 3600;
    const std::int64_t m = total % 3600 / 60;
    const std::int64_t sec = total % 60;
    // Hundredths truncated; s - floor(s) is exact, and the product stays below 100.
    const auto c = std::min<std::int64_t>(static_cast<std::int64_t>((s - whole) * 100.0), 99);
    switch (Mode) {
    case 0:
        return ZeroPadded2(h) + ":" + ZeroPadded2(m) + ":" + ZeroPadded2(sec) + "." + ZeroPadded2(c);
    case 1:
        return ZeroPadded2(h) + ":" + ZeroPadded2(m) + ":" + ZeroPadded2(sec);
    case 2:
        return BlankPadded2(h) + "h" + ZeroPadded2(m);
    case 3:
        return BlankPadded2(h) + "h" + ZeroPadded2(m) + "'" + ZeroPadded2(sec) + "\"";
    case 4:
        return ZeroPadded2(h) + ":" + ZeroPadded2(m);
    case 5: {
        const std::int64_t day = h % 24;
        const std::int64_t clock = day == 0 ? 12 : (day > 12 ? day - 12 : day);
        return BlankPadded2(clock) + ":" + ZeroPadded2(m) + (day < 12 ? "a" : "p");
    }
    default:
        return {};
    }
}

} // namespace zel
