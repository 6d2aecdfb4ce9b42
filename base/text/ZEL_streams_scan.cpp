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

} // namespace

// ---- Number scanners ----------------------------------------------------------------------------

int ScanStreamDecimal(Stream& Source) {
    StreamReader reader(Source, 32);
    char c = 0;
    bool have = reader.Next(c);
    while (have && (c == ' ' || c == '\r' || c == '\n')) have = reader.Next(c);
    bool negative = false;
    if (have && (c == '+' || c == '-')) {
        negative = c == '-';
        have = reader.Next(c);
    }
    std::uint32_t value = 0;  // wraps modulo 2^32 by design
    while (have && c >= '0' && c <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
        have = reader.Next(c);
    }
    reader.Finish();
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

double ScanStreamFPNum(Stream& Source, bool AllowExponent, int DecSepMode) {
    StreamReader reader(Source, 64);
    const CharClass* Class = Classes.Of[DecSepMode >= 0 && DecSepMode < 4 ? DecSepMode : 0];
    // The characters taken, as the number text; numbers of everyday length stay in Local.
    char Local[64];
    std::size_t Length = 0;
    std::string Long;
    const auto Take = [&](char C) {
        if (Length < sizeof Local) {
            Local[Length++] = C;
            return;
        }
        if (Long.empty()) Long.assign(Local, Length);
        Long.push_back(C);
    };
    // The next character and its class; no further byte counts as "Z" (class Other).
    char c = 0;
    const auto Next = [&]() {
        if (!reader.Next(c)) return Other;
        const CharClass K = Class[static_cast<unsigned char>(c)];
        return K == Exponent && !AllowExponent ? Other : K;
    };
    // The transition table of the header, walked as straight code: each state's loop over digits
    // runs on its own, and the character ending a state decides the next one as the table says.
    State state = Fail;
    CharClass k = Next();
    while (k == Blank) k = Next();  // 1 start
    if (k == Sign) {                // 2 after sign
        Take(c);
        k = Next();
        if (k != Digit && k != Separator) k = Other;
    }
    if (k == Digit) {  // 3 integer part
        do {
            Take(c);
            k = Next();
        } while (k == Digit);
        state = End;
    }
    if (k == Separator) {  // 4 after separator, 5 fraction
        Take('.');
        k = Next();
        while (k == Digit) {
            Take(c);
            k = Next();
        }
        state = k == Separator ? Fail : End;
    }
    if (k == Exponent && state == End) {  // 6 after "E", 7 exponent sign, 8 exponent digits
        Take('E');
        k = Next();
        if (k == Sign) {
            Take(c);
            k = Next();
        }
        state = k == Digit ? End : Fail;
        int exponent = 0;
        while (k == Digit) {
            if (exponent <= MaxExponentValue) {
                Take(c);
                exponent = exponent * 10 + (c - '0');
            }
            k = Next();
        }
    }
    reader.Finish();
    if (state == Fail) return 0.0;
    if (Long.empty()) return ConvertNumberText(Local, Length);
    return ConvertNumberText(Long.data(), Long.size());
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
