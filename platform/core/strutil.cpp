#include <zel/platform/startup.h>
#include <zel/platform/strutil.h>

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>
#include <system_error>

namespace zel {
namespace {

// ---- 1-based positions --------------------------------------------------------------------------

// The 0-based start of a 1-based Index clamped to 1, computed without int overflow.
std::size_t StartOf(int Index) {
    return Index < 1 ? 0 : static_cast<std::size_t>(Index) - 1;
}

// How many of Count characters exist from Start on (Count > 0, Start <= Size).
std::size_t AvailableCount(std::size_t Size, std::size_t Start, int Count) {
    const std::size_t wanted = static_cast<std::size_t>(Count);
    return wanted < Size - Start ? wanted : Size - Start;
}

// ---- Case tables ----------------------------------------------------------------------------------

using CaseTable = std::array<unsigned char, 256>;

struct CasePair {
    unsigned char Upper;
    unsigned char Lower;
};

// The cp1252 letters outside ASCII and outside 0xC0..0xFE that have a single-byte partner.
constexpr CasePair Cp1252ExtraPairs[] = {
    {0x8A, 0x9A},  // Š š
    {0x8C, 0x9C},  // Œ œ
    {0x8E, 0x9E},  // Ž ž
    {0x9F, 0xFF},  // Ÿ ÿ
};

constexpr unsigned char Multiplication = 0xD7;  // ×, sits among the capitals
constexpr unsigned char Division = 0xF7;        // ÷, sits among the small letters
constexpr unsigned char LatinCaseOffset = 0x20; // distance between À (0xC0) and à (0xE0), as in ASCII

// Builds the table that maps lower to upper case (ToUpper) or upper to lower case.
constexpr CaseTable MakeCaseTable(bool ToUpper, bool Cp1252Letters) {
    CaseTable t{};
    for (unsigned i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    const auto pair = [&t, ToUpper](unsigned char Upper, unsigned char Lower) {
        if (ToUpper)
            t[Lower] = Upper;
        else
            t[Upper] = Lower;
    };
    for (unsigned c = 'A'; c <= 'Z'; ++c)
        pair(static_cast<unsigned char>(c), static_cast<unsigned char>(c + LatinCaseOffset));
    if (Cp1252Letters) {
        for (unsigned c = 0xC0; c <= 0xDE; ++c)
            if (c != Multiplication)
                pair(static_cast<unsigned char>(c), static_cast<unsigned char>(c + LatinCaseOffset));
        for (const CasePair& p : Cp1252ExtraPairs) pair(p.Upper, p.Lower);
    }
    return t;
}

constexpr CaseTable Cp1252UpperTable = MakeCaseTable(true, true);
constexpr CaseTable Cp1252LowerTable = MakeCaseTable(false, true);
constexpr CaseTable AsciiUpperTable = MakeCaseTable(true, false);
constexpr CaseTable AsciiLowerTable = MakeCaseTable(false, false);

static_assert(Cp1252UpperTable[Division] == Division && Cp1252LowerTable[Multiplication] == Multiplication);
static_assert(Cp1252UpperTable[0xDF] == 0xDF && Cp1252UpperTable[0xB5] == 0xB5);  // ß, µ

char MapChar(const CaseTable& Table, char C) {
    return static_cast<char>(Table[static_cast<unsigned char>(C)]);
}

std::string MapString(const CaseTable& Table, const std::string& S) {
    std::string r = S;
    for (char& c : r) c = MapChar(Table, c);
    return r;
}

// ---- cp1252 <-> Unicode ---------------------------------------------------------------------------

// The code points of cp1252 bytes 0x80..0x9F. The five undefined bytes map to the C1 control of
// the same number so that text survives a trip through UTF-8.
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

constexpr char Replacement = '?';

char32_t Cp1252ToCodePoint(unsigned char B) {
    return (B >= 0x80 && B <= 0x9F) ? Cp1252High[B - 0x80] : char32_t{B};
}

// The cp1252 byte of a code point, or '?' when cp1252 has none.
char CodePointToCp1252(char32_t C) {
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return static_cast<char>(C);
    for (unsigned i = 0; i < 32; ++i)
        if (Cp1252High[i] == C) return static_cast<char>(0x80 + i);
    return Replacement;
}

void AppendUtf8(std::string& Out, char32_t C) {
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        // cp1252 holds nothing beyond the Basic Multilingual Plane.
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

// The shape of a well-formed UTF-8 sequence as told by its first byte: its length and the range
// allowed for the second byte (further bytes are always 0x80..0xBF). Length 0: the byte cannot
// start a sequence.
struct Utf8Lead {
    int Length;
    unsigned char SecondLow;
    unsigned char SecondHigh;
};

Utf8Lead ClassifyLead(unsigned char B) {
    if (B < 0x80) return {1, 0, 0};
    if (B < 0xC2) return {0, 0, 0};  // continuation byte, or the overlong leads C0/C1
    if (B < 0xE0) return {2, 0x80, 0xBF};
    if (B == 0xE0) return {3, 0xA0, 0xBF};  // excludes overlong forms
    if (B == 0xED) return {3, 0x80, 0x9F};  // excludes the surrogates D800..DFFF
    if (B < 0xF0) return {3, 0x80, 0xBF};
    if (B == 0xF0) return {4, 0x90, 0xBF};  // excludes overlong forms
    if (B < 0xF4) return {4, 0x80, 0xBF};
    if (B == 0xF4) return {4, 0x80, 0x8F};  // excludes everything above U+10FFFF
    return {0, 0, 0};
}

constexpr unsigned char LeadPayloadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};

// ---- Number text ----------------------------------------------------------------------------------

bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// The text between leading and trailing blanks.
std::string_view TrimBlanks(const std::string& S) {
    std::size_t first = 0;
    std::size_t last = S.size();
    while (first < last && IsBlank(S[first])) ++first;
    while (last > first && IsBlank(S[last - 1])) --last;
    return std::string_view(S).substr(first, last - first);
}

// Reads [sign] digits with blanks around into a value within [Low, High].
bool ParseInteger(const std::string& S, std::int64_t Low, std::int64_t High, std::int64_t& Value) {
    std::string_view t = TrimBlanks(S);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || !IsDigit(t.front())) return false;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    // Compare magnitudes on unsigned values: -Low cannot be formed for the int64 minimum.
    const std::uint64_t limit = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(Low)
                                         : static_cast<std::uint64_t>(High);
    if (magnitude > limit) return false;
    Value = negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude)
                     : static_cast<std::int64_t>(magnitude);
    return true;
}

// Texts of the values that have no digits, spelled as the library's number formatter (strff)
// spells them. TryParseFloat reads them back.
constexpr std::string_view NaNText = "NaN";
constexpr std::string_view InfText = "Inf";
constexpr std::string_view MinusInfText = "-Inf";

std::string NonFiniteText(long double V) {
    if (std::isnan(V)) return std::string(NaNText);
    return std::string(V < 0 ? MinusInfText : InfText);
}

constexpr int MaxDecimals = 30;

// Room for the longest fixed text: a sign, the 4933 integer digits of the largest long double,
// the '.' and the decimals.
constexpr std::size_t FixedBufferSize = 1 + 4933 + 1 + MaxDecimals + 16;

std::string FormatLongDouble(long double V, int Decimals, std::chars_format Format) {
    if (!std::isfinite(V)) return NonFiniteText(V);
    const int precision = Decimals < 0 ? 0 : (Decimals > MaxDecimals ? MaxDecimals : Decimals);
    std::array<char, FixedBufferSize> buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), V, Format, precision);
    if (ec != std::errc()) return NonFiniteText(V);  // cannot happen: the buffer fits every value
    return std::string(buffer.data(), end);
}

// Checks the grammar of TryParseFloat (without sign and blanks) and tells the decimal order of
// magnitude of the first nonzero digit (1 for "1", 0 for "0.5", -1 for "0.05"), so that a value
// from_chars finds out of range can be told too large from too small. The exponent saturates at
// a size no text can balance with leading or trailing zeros.
bool CheckDecimalText(std::string_view T, long long& Order) {
    constexpr long long ExponentCap = 100000000000000000;  // 1e17, far above any string length
    std::size_t i = 0;
    long long digitsBeforePoint = 0;
    long long firstNonzero = 0;  // order of the first nonzero digit, valid when seenNonzero
    bool seenNonzero = false;
    bool anyDigit = false;
    while (i < T.size() && IsDigit(T[i])) {
        ++digitsBeforePoint;
        ++i;
    }
    long long position = digitsBeforePoint;  // order of the digit being looked at
    for (std::size_t k = 0; k < i; ++k, --position)
        if (!seenNonzero && T[k] != '0') {
            seenNonzero = true;
            firstNonzero = position;
        }
    anyDigit = digitsBeforePoint > 0;
    if (i < T.size() && T[i] == '.') {
        ++i;
        position = 0;
        while (i < T.size() && IsDigit(T[i])) {
            if (!seenNonzero && T[i] != '0') {
                seenNonzero = true;
                firstNonzero = position;
            }
            --position;
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit) return false;
    long long exponent = 0;
    if (i < T.size() && (T[i] == 'e' || T[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < T.size() && (T[i] == '+' || T[i] == '-')) {
            negative = T[i] == '-';
            ++i;
        }
        if (i >= T.size() || !IsDigit(T[i])) return false;
        while (i < T.size() && IsDigit(T[i])) {
            if (exponent < ExponentCap) exponent = exponent * 10 + (T[i] - '0');
            ++i;
        }
        if (negative) exponent = -exponent;
    }
    if (i != T.size()) return false;
    Order = seenNonzero ? firstNonzero + exponent : 0;
    return true;
}

// ---- Decimal separator ------------------------------------------------------------------------------

std::atomic<char> CurrentDecimalSeparator{'.'};

void ResetDecimalSeparator() {
    CurrentDecimalSeparator.store('.');
}

const StartupStep DecimalSeparatorStep("platform decimal separator", &ResetDecimalSeparator,
                                       &ResetDecimalSeparator);

} // namespace

std::string SubText(const std::string& S, int Index, int Count) {
    const std::size_t start = StartOf(Index);
    if (Count <= 0 || start >= S.size()) return std::string();
    return S.substr(start, AvailableCount(S.size(), start, Count));
}

int FindText(const std::string& SubStr, const std::string& S, int Offset) {
    const std::size_t start = StartOf(Offset);
    if (SubStr.empty() || start >= S.size()) return 0;
    const std::size_t found = S.find(SubStr, start);
    // Positions beyond the int range cannot be reported; such strings are not supported.
    if (found == std::string::npos || found >= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(found) + 1;
}

void EraseText(std::string& S, int Index, int Count) {
    if (Index < 1 || Count <= 0) return;
    const std::size_t start = StartOf(Index);
    if (start >= S.size()) return;
    S.erase(start, AvailableCount(S.size(), start, Count));
}

void InsertText(const std::string& Source, std::string& S, int Index) {
    const std::size_t start = StartOf(Index);
    S.insert(start < S.size() ? start : S.size(), Source);
}

char ToUpperCp1252(char C) { return MapChar(Cp1252UpperTable, C); }
char ToLowerCp1252(char C) { return MapChar(Cp1252LowerTable, C); }
std::string ToUpperCp1252(const std::string& S) { return MapString(Cp1252UpperTable, S); }
std::string ToLowerCp1252(const std::string& S) { return MapString(Cp1252LowerTable, S); }

char ToUpperAscii(char C) { return MapChar(AsciiUpperTable, C); }
char ToLowerAscii(char C) { return MapChar(AsciiLowerTable, C); }
std::string ToUpperAscii(const std::string& S) { return MapString(AsciiUpperTable, S); }
std::string ToLowerAscii(const std::string& S) { return MapString(AsciiLowerTable, S); }

std::string Cp1252ToUtf8(const std::string& S) {
    std::string out;
    out.reserve(S.size());
    for (char c : S) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(const std::string& S) {
    std::string out;
    out.reserve(S.size());
    const std::size_t n = S.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(S[i]);
        const Utf8Lead shape = ClassifyLead(lead);
        if (shape.Length == 0) {
            out += Replacement;
            ++i;
            continue;
        }
        char32_t code = lead & LeadPayloadMask[shape.Length];
        std::size_t used = 1;
        while (used < static_cast<std::size_t>(shape.Length) && i + used < n) {
            const auto b = static_cast<unsigned char>(S[i + used]);
            const unsigned char low = used == 1 ? shape.SecondLow : 0x80;
            const unsigned char high = used == 1 ? shape.SecondHigh : 0xBF;
            if (b < low || b > high) break;
            code = (code << 6) | (b & 0x3F);
            ++used;
        }
        // A sequence cut short is one maximal subpart and gives one '?'.
        out += used == static_cast<std::size_t>(shape.Length) ? CodePointToCp1252(code) : Replacement;
        i += used;
    }
    return out;
}

std::string FormatInt(std::int64_t V) {
    std::array<char, 24> buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), V);
    (void)ec;  // 24 chars hold every int64
    return std::string(buffer.data(), end);
}

bool TryParseInt(const std::string& S, int& Value) {
    std::int64_t v = 0;
    if (!ParseInteger(S, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) return false;
    Value = static_cast<int>(v);
    return true;
}

bool TryParseInt64(const std::string& S, std::int64_t& Value) {
    return ParseInteger(S, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                        Value);
}

int ParseIntOr(const std::string& S, int Default) {
    int v = Default;
    return TryParseInt(S, v) ? v : Default;
}

std::string FormatShortest(double V) {
    if (!std::isfinite(V)) return NonFiniteText(V);
    std::array<char, 32> buffer;  // the longest shortest form is 24 chars ("-2.2250738585072014e-308")
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), V);
    (void)ec;
    return std::string(buffer.data(), end);
}

std::string FormatFixed(long double V, int Decimals) {
    return FormatLongDouble(V, Decimals, std::chars_format::fixed);
}

std::string FormatExponent(long double V, int Decimals) {
    return FormatLongDouble(V, Decimals, std::chars_format::scientific);
}

bool TryParseFloat(const std::string& S, double& Value) {
    std::string_view t = TrimBlanks(S);
    if (t == NaNText) {
        Value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t == InfText) {
        Value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    long long order = 0;
    if (!CheckDecimalText(t, order)) return false;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars refuses both ends of the range; only the large end is an error here.
        if (order > 0) return false;
        v = 0.0;
    } else if (ec != std::errc() || end != t.data() + t.size()) {
        return false;
    }
    Value = negative ? -v : v;
    return true;
}

char DecimalSeparator() {
    return CurrentDecimalSeparator.load();
}

void SetDecimalSeparator(char Separator) {
    CurrentDecimalSeparator.store(Separator);
}

} // namespace zel
