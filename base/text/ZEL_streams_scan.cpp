// ZEL_streams: the number scanners, the attribute scanner and the entity coding.
#include <zel/ZEL_streams.h>

#include "detail/streams_reader.h"

#include <zel/ZEL_univconst.h>
#include <zel/platform/strutil.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace zel {
namespace {

using detail::ByteCursor;
using detail::MemoryCursor;
using detail::StreamReader;

// Exponent digits are taken until their value exceeds this: any number with a larger exponent is
// far outside the double range whatever its mantissa, and the bound keeps the value small.
constexpr int MaxExponentValue = 4200;

enum CharClass : std::uint8_t { Separator, Digit, Sign, Exponent, Blank, Other };

CharClass Classify(char U, int DecSepMode) {
    if (U >= '0' && U <= '9') return Digit;
    if (U == '+' || U == '-') return Sign;
    if (U == 'E' || U == 'e') return Exponent;  // letters compare in upper case
    if (U == ' ' || U == '\t' || U == '\r' || U == '\n') return Blank;
    if (U == '.' && (DecSepMode == dsDot || DecSepMode == dsBoth)) return Separator;
    if (U == ',' && (DecSepMode == dsComma || DecSepMode == dsBoth)) return Separator;
    return Other;
}

// Classify as tables, one per separator mode 0..3 (any other mode classes like 0).
struct ClassTables {
    CharClass Of[4][256];
    ClassTables() {
        for (int Mode = 0; Mode < 4; ++Mode)
            for (int C = 0; C < 256; ++C) Of[Mode][C] = Classify(static_cast<char>(C), Mode);
    }
};
const ClassTables Classes;

// How the floating-point scanner stops: at the end of a number or failing.
enum State : std::int8_t { Fail = -1, End = 0 };

// The value of the number text the scanner took: an optional sign, digits with at most one ".",
// then optionally "E", an optional sign and digits (the scanner's grammar guarantees the form).
double ConvertNumberText(const char* Text, std::size_t Length) {
    const char* End = Text + Length;
    const char* Mantissa = Text;
    const bool Negative = Length > 0 && Text[0] == '-';
    if (Length > 0 && (Text[0] == '-' || Text[0] == '+')) ++Mantissa;
    const char* E = std::find(Mantissa, End, 'E');
    if (std::find_if(Mantissa, E, [](char C) { return C >= '0' && C <= '9'; }) == E) return 0.0;  // ".", "-.E5"
    double Value = 0.0;
    const auto [Stop, Error] = std::from_chars(Mantissa, End, Value, std::chars_format::general);
    const double Limit = static_cast<double>(uc_MaxDouble);
    if (Error == std::errc::result_out_of_range) {
        // Beyond the double range: at its large end the general reader refuses the text (the
        // value is clamped), below its small end it gives 0.
        if (!TryParseFloat(std::string(Mantissa, End), Value)) Value = Limit;
    } else if (Error != std::errc() || Stop != End) {
        return 0.0;  // not reached: the scanner only takes well-formed texts
    }
    if (Value > Limit) Value = Limit;
    return Negative ? -Value : Value;
}

// The characters a number scanner took, as the number text; texts of everyday length stay in the
// object, longer ones move to the heap.
class NumberText {
public:
    void Take(char C) {
        if (Length_ < sizeof Local_) {
            Local_[Length_++] = C;
            return;
        }
        TakeLong(C);
    }
    const char* Data() const { return Long_.empty() ? Local_ : Long_.data(); }
    std::size_t Size() const { return Long_.empty() ? Length_ : Long_.size(); }
    bool Negative() const { return Length_ > 0 && Local_[0] == '-'; }

private:
    [[gnu::noinline]] void TakeLong(char C) {
        if (Long_.empty()) Long_.assign(Local_, Length_);
        Long_.push_back(C);
    }

    char Local_[64];
    std::size_t Length_ = 0;
    std::string Long_;
};

// The value of a number text gathered while it is scanned, for the common case that it is exact
// in one step: the mantissa digits as an integer (at most 19 significant ones) and the power of
// ten that scales it (minus the count of fraction digits, plus the exponent).
struct ShortDecimal {
    std::uint64_t Mantissa = 0;
    int Digits = 0;       // significant digits in Mantissa (leading zeros do not count)
    int Scale = 0;        // the power of ten
    bool Seen = false;    // a mantissa digit was taken
    bool TooLong = false; // more than 19 significant digits: Mantissa is incomplete

    // One mantissa digit; Fraction is 1 after the separator, else 0.
    void MantissaDigit(char C, int Fraction) {
        Seen = true;
        const auto d = static_cast<std::uint64_t>(C - '0');
        // The second bound keeps Scale far from the int limits on endless leading zeros.
        if (Digits == 19 || Scale < -(1 << 20)) {
            TooLong = true;
            return;
        }
        Mantissa = Mantissa * 10 + d;
        Digits += Mantissa != 0;
        Scale -= Fraction;
    }

    // The magnitude, when one rounding step gives what correct rounding of the text gives: an
    // integer mantissa below 2^53 and a power of ten up to 10^22 are both exact doubles, so one
    // multiplication or division rounds once (the classic fast path of decimal conversion).
    // False otherwise.
    bool TryValue(double& Value) const {
        // 10^0 .. 10^22, the powers of ten a double holds exactly.
        static constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (TooLong || Mantissa >= (std::uint64_t{1} << 53) || Scale < -22 || Scale > 22) return false;
        const auto m = static_cast<double>(Mantissa);
        Value = Scale < 0 ? m / Pow10[-Scale] : m * Pow10[Scale];
        return true;
    }
};

} // namespace

// ---- Number scanners ----------------------------------------------------------------------------

namespace {

// The scanners' work over a byte cursor (MemoryCursor or ByteCursor), which they finish.
template <typename Cursor>
int ScanDecimal(Cursor& In) {
    // Each byte is looked at before it is consumed, so that a sign is taken without a branch
    // (signs come and go at random in data). The byte ending the number is consumed at the end.
    char c = 0;
    bool have = In.Peek(c);
    while (have && (c == ' ' || c == '\r' || c == '\n')) {
        In.Skip(1);
        have = In.Peek(c);
    }
    bool negative = false;
    if (have) {
        negative = c == '-';
        In.Skip(c == '+' || c == '-');
        have = In.Peek(c);
    }
    std::uint32_t value = 0;  // wraps modulo 2^32 by design
    while (have && c >= '0' && c <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
        In.Skip(1);
        have = In.Peek(c);
    }
    if (have) In.Skip(1);
    In.Finish();
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

template <typename Cursor>
double ScanFPNum(Cursor& In, bool AllowExponent, int DecSepMode) {
    const CharClass* Class = Classes.Of[DecSepMode >= 0 && DecSepMode < 4 ? DecSepMode : 0];
    NumberText text;
    ShortDecimal value;
    // The next character and its class; no further byte counts as "Z" (class Other).
    char c = 0;
    const auto Next = [&]() {
        if (!In.Next(c)) return Other;
        const CharClass K = Class[static_cast<unsigned char>(c)];
        return K == Exponent && !AllowExponent ? Other : K;
    };
    // The transition table of the header, walked as straight code: each state's loop over digits
    // runs on its own, and the character ending a state decides the next one as the table says.
    State state = Fail;
    CharClass k = Next();
    while (k == Blank) k = Next();  // 1 start
    if (k == Sign) {                // 2 after sign
        text.Take(c);
        k = Next();
        if (k != Digit && k != Separator) k = Other;
    }
    if (k == Digit) {  // 3 integer part
        do {
            text.Take(c);
            value.MantissaDigit(c, 0);
            k = Next();
        } while (k == Digit);
        state = End;
    }
    if (k == Separator) {  // 4 after separator, 5 fraction
        text.Take('.');
        k = Next();
        while (k == Digit) {
            text.Take(c);
            value.MantissaDigit(c, 1);
            k = Next();
        }
        state = k == Separator ? Fail : End;
    }
    if (k == Exponent && state == End) {  // 6 after "E", 7 exponent sign, 8 exponent digits
        text.Take('E');
        k = Next();
        bool negativeExponent = false;
        if (k == Sign) {
            text.Take(c);
            negativeExponent = c == '-';
            k = Next();
        }
        state = k == Digit ? End : Fail;
        int exponent = 0;
        while (k == Digit) {
            if (exponent <= MaxExponentValue) {
                text.Take(c);
                exponent = exponent * 10 + (c - '0');
            }
            k = Next();
        }
        value.Scale += negativeExponent ? -exponent : exponent;
    }
    In.Finish();
    if (state == Fail || !value.Seen) return 0.0;  // no mantissa digits (".", "-.E5"): +0
    double result = 0.0;
    if (value.TryValue(result)) return text.Negative() ? -result : result;
    return ConvertNumberText(text.Data(), text.Size());
}

} // namespace

int ScanStreamDecimal(Stream& Source) {
    if (MemoryStream* memory = detail::InPlaceMemory(Source)) {
        MemoryCursor in(*memory);
        return ScanDecimal(in);
    }
    StreamReader reader(Source, 32);
    ByteCursor in(reader);
    return ScanDecimal(in);
}

double ScanStreamFPNum(Stream& Source, bool AllowExponent, int DecSepMode) {
    if (MemoryStream* memory = detail::InPlaceMemory(Source)) {
        MemoryCursor in(*memory);
        return ScanFPNum(in, AllowExponent, DecSepMode);
    }
    StreamReader reader(Source, 64);
    ByteCursor in(reader);
    return ScanFPNum(in, AllowExponent, DecSepMode);
}

// ---- Entities -----------------------------------------------------------------------------------

std::string EncodeXMLEntities(const std::string& S) {
    std::string r;
    r.reserve(S.size());
    for (char c : S) {
        switch (c) {
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '&': r += "&amp;"; break;
            case '"': r += "&quot;"; break;
            default: r.push_back(c);
        }
    }
    return r;
}

std::string DecodeXMLEntities(const std::string& S) {
    struct Entity {
        const char* Text;
        std::size_t Length;
        char Char;
    };
    static constexpr Entity Entities[] = {
        {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&amp;", 5, '&'}, {"&quot;", 6, '"'}};
    std::string r;
    r.reserve(S.size());
    for (std::size_t i = 0; i < S.size();) {
        bool decoded = false;
        if (S[i] == '&') {
            for (const Entity& e : Entities) {
                if (S.compare(i, e.Length, e.Text) == 0) {
                    r.push_back(e.Char);
                    i += e.Length;
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded) r.push_back(S[i++]);
    }
    return r;
}

// ---- Attributes ---------------------------------------------------------------------------------

std::string ScanForXMLAttrib(const std::string& Attributes, const std::string& Name) {
    enum { InName, AfterEquals, Quoted, Plain } state = InName;
    std::string name;
    std::string value;
    std::size_t i = 0;
    while (i < Attributes.size()) {
        // One attribute from position i.
        state = InName;
        name.clear();
        value.clear();
        bool complete = false;
        while (!complete && i < Attributes.size()) {
            const char c = Attributes[i++];
            switch (state) {
                case InName:
                    if (c == '"') return "";
                    if (c == '=') state = AfterEquals;
                    else name.push_back(c);
                    break;
                case AfterEquals:
                    if (c == ' ') break;
                    if (c == '=') return "";
                    if (c == '"') {
                        state = Quoted;
                    } else {
                        state = Plain;
                        value.push_back(c);
                    }
                    break;
                case Quoted:
                    if (c == '"') complete = true;
                    else value.push_back(c);
                    break;
                case Plain:
                    if (c == ' ' || c == '"') complete = true;
                    else if (c == '=') return "";
                    else value.push_back(c);
                    break;
            }
        }
        // Completed by its end character or by the end of the string.
        if (EqualAnsiStrings(StripLTBlanks(name), Name)) return DecodeXMLEntities(value);
    }
    return "";
}

} // namespace zel
