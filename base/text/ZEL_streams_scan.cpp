// ZEL_streams: the number scanners, the attribute scanner and the entity coding.
#include <zel/ZEL_streams.h>

#include "detail/streams_reader.h"

#include <zel/ZEL_univconst.h>
#include <zel/platform/strutil.h>

#include <cstdint>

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
    if (U == 'E') return Exponent;
    if (U == ' ' || U == '\t' || U == '\r' || U == '\n') return Blank;
    if (U == '.' && (DecSepMode == dsDot || DecSepMode == dsBoth)) return Separator;
    if (U == ',' && (DecSepMode == dsComma || DecSepMode == dsBoth)) return Separator;
    return Other;
}

// The states of the floating-point scanner; End and Fail stop it.
enum State : std::int8_t { Fail = -1, End = 0, Start = 1, AfterSign, Integer, AfterSep, Fraction,
                           AfterE, ExpSign, ExpDigits };

// The transitions, indexed by state - 1 and character class. Without AllowExponent an "E" is
// classed as Other, which gives in every state what the "E" column gives then.
constexpr State Transitions[8][6] = {
    //  separator  digit      sign       "E"     blank    other
    {AfterSep, Integer, AfterSign, Fail, Start, Fail},        // 1 start
    {AfterSep, Integer, Fail, Fail, Fail, Fail},              // 2 after sign
    {AfterSep, Integer, End, AfterE, End, End},               // 3 integer part
    {Fail, Fraction, End, AfterE, End, End},                  // 4 after separator
    {Fail, Fraction, End, AfterE, End, End},                  // 5 fraction
    {Fail, ExpDigits, ExpSign, Fail, Fail, Fail},             // 6 after "E"
    {Fail, ExpDigits, Fail, Fail, Fail, Fail},                // 7 exponent sign
    {End, ExpDigits, End, End, End, End},                     // 8 exponent digits
};

// The value of the number text the scanner took (sign, digits, ".", "E", sign, digits).
double ConvertNumberText(std::string& Text) {
    const std::size_t e = Text.find('E');
    const std::size_t mantissaEnd = e == std::string::npos ? Text.size() : e;
    bool digits = false;
    for (std::size_t i = 0; i < mantissaEnd; ++i) digits = digits || (Text[i] >= '0' && Text[i] <= '9');
    if (!digits) return 0.0;
    if (Text[mantissaEnd - 1] == '.') Text.insert(mantissaEnd, 1, '0');  // "12." reads as "12.0"
    double value = 0.0;
    if (!TryStrToFloat(Text, value)) {
        // The text has a valid form, so the one reason left is a value beyond the double range.
        value = Text[0] == '-' ? -static_cast<double>(uc_MaxDouble) : static_cast<double>(uc_MaxDouble);
    }
    const double limit = static_cast<double>(uc_MaxDouble);
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    return value;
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
    std::string text;
    State state = Start;
    int exponent = 0;
    for (;;) {
        char c = 0;
        // Letters compare in upper case (only "e" matters); no further byte counts as "Z".
        const char u = reader.Next(c) ? (c == 'e' ? 'E' : c) : 'Z';
        CharClass kind = Classify(u, DecSepMode);
        if (kind == Exponent && !AllowExponent) kind = Other;
        const State next = Transitions[state - 1][kind];
        if (next == End || next == Fail) {
            state = next;
            break;
        }
        if (static_cast<unsigned char>(u) > ' ') {
            if (next == ExpDigits) {
                if (exponent <= MaxExponentValue) {
                    text.push_back(u);
                    exponent = exponent * 10 + (u - '0');
                }
            } else {
                text.push_back(u == ',' ? '.' : u);
            }
        }
        state = next;
    }
    reader.Finish();
    return state == Fail ? 0.0 : ConvertNumberText(text);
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
