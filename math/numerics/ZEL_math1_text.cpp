// ZEL_math1: numbers as text and back — fixed, scientific, engineering and integer notations,
// Roman numerals, hexadecimal images of floating-point numbers, the scanners and validators of
// number, angle and date-time text, and the degree routines ConvertDegrees, RoundDegrees and
// DegreeToStr.
//
// Every number that becomes text takes its digits from the library's one digit engine: through
// strff, or, where the layout is not one of strff's (MakeEFormat), through SignificantDigits of
// <zel/ZEL_decimal_digits.h> (exact binary value, one rounding, ties away from zero);
// every decimal text that becomes a number goes through TryParseFloat (locale-free). The scanners
// work on 1-based positions and never read outside the string.
#include <zel/ZEL_math1.h>

#include <zel/ZEL_decimal_digits.h>
#include <zel/ZEL_stringl.h>
#include <zel/ZEL_univconst.h>
#include <zel/platform/datetime.h>
#include <zel/platform/strutil.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace zel {
namespace {

constexpr char DegreeSign = '\xB0';
constexpr const char* HexDigits = "0123456789ABCDEF";

// ---- Small helpers ------------------------------------------------------------------------------

// The length of s as a 1-based end position. Kept two below INT_MAX so that the position one
// past the end, and the one the number scanner reaches after reading beyond the end, stay ints.
int Length(const std::string& s) {
    constexpr std::size_t Cap = static_cast<std::size_t>(INT_MAX) - 2;
    return static_cast<int>(std::min(s.size(), Cap));
}

// The character at the 1-based position p (1 <= p <= Length(s)).
char At(const std::string& s, int p) {
    return s[static_cast<std::size_t>(p - 1)];
}

bool IsDecDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a digit of the given base (2, 8, 10 or 16; letters in either case), or -1.
int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    return v < base ? v : -1;
}

// Truncation toward zero and the matching fraction, in floating point (no integer conversion,
// so any double is fine; -0.5 gives Int -0 and Frac -0.5).
double IntPart(double x) {
    return std::trunc(x);
}
double FracPart(double x) {
    return x - std::trunc(x);
}

// Round-half-to-even of a finite double as a double (no integer conversion).
double RoundValue(double x) {
    return std::nearbyint(x);
}

std::string TrimSpaces(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// ---- Fixed-point rounding as the formatter does it ----------------------------------------------

// v rounded to decimals places the way strff writes it (exact binary value, ties away from
// zero), read back as a double, so that a later strff of the result shows the same digits.
double RoundToDecimals(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    double r = v;
    if (!TryParseFloat(strff(v, 1, decimals), r)) return v;
    return r;
}

// d snapped to the nearest whole number when it lies within 3e-12 of it (a value such as
// 29.999999999999996 that stands for 30 after the divisions above).
double SnapToWhole(double d) {
    const double w = RoundValue(d);
    return std::fabs(d - w) < 3e-12 ? w : d;
}

// The degrees of a degree text: IntPart(d) without decimals, "-0" for angles between -1 and 0.
std::string DegreesPart(double d) {
    if (IntPart(d) == 0.0 && d < 0.0) return "-0";
    return strff(IntPart(d), 1, 0);
}

// ---- The floating-point number state machine ----------------------------------------------------

// States of the machine; fsFail and fsEnd stop it.
enum FPState : int {
    fsFail = -1, fsStart = 1, fsSigned = 2, fsIntDigits = 3, fsAfterSep = 4, fsFracDigits = 5,
    fsAfterE = 6, fsExpSign = 7, fsExpDigits = 8, fsEnd = 9
};
// Character classes, the columns of the transition table.
enum FPClass : int { cSep, cBlank, cSign, cDigit, cE, cOther };
// Stand-in for "the exponent letter when exponents are allowed, else the end of the number".
constexpr int ExpOrEnd = 0;

constexpr int Transitions[8][6] = {
    // Sep       Blank     Sign       Digit         "E"       other
    {fsAfterSep, fsStart, fsSigned,  fsIntDigits,  fsFail,   fsFail},  // 1 start
    {fsAfterSep, fsFail,  fsFail,    fsIntDigits,  fsFail,   fsFail},  // 2 after sign
    {fsAfterSep, fsEnd,   fsEnd,     fsIntDigits,  ExpOrEnd, fsEnd},   // 3 integer digits
    {fsFail,     fsEnd,   fsEnd,     fsFracDigits, ExpOrEnd, fsEnd},   // 4 after separator
    {fsFail,     fsEnd,   fsEnd,     fsFracDigits, ExpOrEnd, fsEnd},   // 5 fraction digits
    {fsFail,     fsFail,  fsExpSign, fsExpDigits,  fsFail,   fsEnd},   // 6 after "E"
    {fsFail,     fsFail,  fsFail,    fsExpDigits,  fsFail,   fsEnd},   // 7 after exponent sign
    {fsEnd,      fsEnd,   fsEnd,     fsExpDigits,  fsEnd,    fsEnd},   // 8 exponent digits
};

// Exponent digits beyond this value are dropped (no double needs more).
constexpr int MaxExponentKept = 4200;

bool IsSeparatorOf(char c, int separator) {
    if (c == '.') return separator == dsDot || separator == dsBoth;
    if (c == ',') return separator == dsComma || separator == dsBoth;
    return false;  // dsSystem, and any other ordinal, accepts no separator
}

FPClass ClassOf(char c, int separator) {
    if (IsSeparatorOf(c, separator)) return cSep;
    if (c == ' ') return cBlank;
    if (c == '+' || c == '-') return cSign;
    if (IsDecDigit(c)) return cDigit;
    if (c == 'E' || c == 'e') return cE;
    return cOther;
}

struct FPScan {
    bool Ok = false;        // the machine ended a number (state 9)
    int Next = 0;           // 1-based position of the first character not consumed
    bool Negative = false;  // the mantissa sign
    std::string Text;       // mantissa digits with "." (no sign), then "E", sign, digits
    bool AnyDigit = false;  // the mantissa has at least one digit
};

// Runs the machine on s from the 1-based position start (1 <= start <= Length(s)).
FPScan RunFPMachine(const std::string& s, int start, bool allowExponent, int separator) {
    FPScan r;
    const int len = Length(s);
    int p = start;
    int state = fsStart;
    int ePos = 0;          // position of the exponent letter
    int exponentRead = 0;  // value of the exponent digits kept so far
    std::size_t mantissaLength = 0;
    // Each step reads one character and advances p; beyond the end the character is 'Z', which
    // ends or fails every state, so the loop runs at most Length(s) + 1 times.
    while (state >= fsStart && state <= fsExpDigits) {
        const char c = p <= len ? At(s, p) : 'Z';
        ++p;
        const FPClass k = ClassOf(c, separator);
        int next = Transitions[state - 1][k];
        if (k == cE && next == ExpOrEnd) next = allowExponent ? fsAfterE : fsEnd;
        if (next >= fsStart && next <= fsExpDigits) {
            switch (k) {
            case cSep: r.Text.push_back('.'); break;
            case cSign:
                if (state == fsStart)
                    r.Negative = c == '-';
                else
                    r.Text.push_back(c);
                break;
            case cDigit:
                if (next == fsExpDigits) {
                    if (exponentRead <= MaxExponentKept) {
                        r.Text.push_back(c);
                        exponentRead = exponentRead * 10 + (c - '0');
                    }
                } else {
                    r.Text.push_back(c);
                    r.AnyDigit = true;
                }
                break;
            case cE:
                mantissaLength = r.Text.size();
                ePos = p - 1;
                r.Text.push_back('E');
                break;
            default: break;  // leading blanks carry nothing
            }
        }
        if (next == fsEnd && (state == fsAfterE || state == fsExpSign)) {
            // A dangling exponent ("2E", "2e+") is not part of the number: drop it and stop on
            // the exponent letter.
            r.Text.resize(mantissaLength);
            p = ePos + 1;
        }
        state = next;
    }
    r.Ok = state == fsEnd;
    r.Next = p - 1;
    return r;
}

// The value of a number the machine ended, clamped to +-uc_MaxDouble.
double FPScanValue(const FPScan& scan) {
    constexpr double Max = static_cast<double>(uc_MaxDouble);
    if (!scan.AnyDigit) return scan.Negative ? -0.0 : 0.0;  // "." or ".E5": no digit, value 0
    std::string text = scan.Text;
    const std::size_t mantissaEnd = std::min(text.find('E'), text.size());
    if (mantissaEnd > 0 && text[mantissaEnd - 1] == '.') text.insert(mantissaEnd, 1, '0');  // "5." -> "5.0"
    double v = 0.0;
    // The text is well formed, so the only failure left is a magnitude beyond the double range.
    if (!TryParseFloat(text, v)) v = Max;
    v = std::min(v, Max);
    return scan.Negative ? -v : v;
}

// The whole text, blanks around it aside, is one number of the machine with at least one digit.
bool IsWholeFPNumber(const std::string& s, bool allowExponent, int separator) {
    const std::string t = TrimSpaces(s);
    if (t.empty()) return false;
    const FPScan scan = RunFPMachine(t, 1, allowExponent, separator);
    return scan.Ok && scan.AnyDigit && scan.Next == Length(t) + 1;
}

// ---- Integer scanners and validators ------------------------------------------------------------

// Blanks, then digits of the base (wrapping in 32 bits); a "$" at position 1 is skipped when
// allowDollar. pos outside the string: 0 and pos unchanged.
int ScanDigits(const std::string& s, int& pos, int base, bool allowDollar) {
    const int len = Length(s);
    if (pos < 1 || pos > len) return 0;
    int p = pos;
    while (p < len && At(s, p) == ' ') ++p;
    std::uint32_t v = 0;
    while (p <= len) {
        const char c = At(s, p);
        if (allowDollar && c == '$' && p == 1) {
            ++p;
            continue;
        }
        const int d = DigitValue(c, base);
        if (d < 0) break;
        v = v * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
        ++p;
    }
    pos = p;
    return static_cast<int>(v);
}

// The whole text, blanks around it aside, is [prefix] one or more digits of the base.
bool IsWholeDigitString(const std::string& s, int base, char prefix) {
    const std::string t = TrimSpaces(s);
    std::size_t i = 0;
    if (prefix != '\0' && i < t.size() && t[i] == prefix) ++i;
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i)
        if (DigitValue(t[i], base) < 0) return false;
    return true;
}

// ---- Degree text ------------------------------------------------------------------------------

// Reads digits with an optional fraction ("12", "12.5", ".5") at p; advances p past it. False,
// p unchanged, when there is no digit or the number is beyond the double range.
bool ReadDecimal(const std::string& s, int& p, double& value, bool& fraction) {
    const int len = Length(s);
    int q = p;
    int digits = 0;
    while (q <= len && IsDecDigit(At(s, q))) {
        ++q;
        ++digits;
    }
    fraction = false;
    if (q < len && At(s, q) == '.' && IsDecDigit(At(s, q + 1))) {
        ++q;
        while (q <= len && IsDecDigit(At(s, q))) {
            ++q;
            ++digits;
        }
        fraction = true;
    }
    if (digits == 0) return false;
    const std::string text = s.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(q - p));
    if (!TryParseFloat(text, value)) return false;
    p = q;
    return true;
}

// The first position at or after p that is not a blank (Length(s) + 1 at the end).
int SkipBlanks(const std::string& s, int p) {
    const int len = Length(s);
    while (p <= len && At(s, p) == ' ') ++p;
    return p;
}

// After the component ending at end: the marker (possibly after blanks), consumed.
bool TakeMarker(const std::string& s, int& end, char marker) {
    const int q = SkipBlanks(s, end);
    if (q <= Length(s) && At(s, q) == marker) {
        end = q + 1;
        return true;
    }
    return false;
}

// The next component of a degree text after end: a number after blanks or right after a marker.
bool TakeComponent(const std::string& s, int& end, bool afterMarker, double& value, bool& fraction) {
    int q = SkipBlanks(s, end);
    if (q == end && !afterMarker) return false;  // "12x": a number needs a blank or a marker first
    if (!ReadDecimal(s, q, value, fraction)) return false;
    end = q;
    return true;
}

// ---- Date-time text ----------------------------------------------------------------------------

// Reads exactly count decimal digits at p.
bool ReadFixedDigits(const std::string& s, int& p, int count, int& value) {
    const int len = Length(s);
    if (p > len - count + 1) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = At(s, p + i);
        if (!IsDecDigit(c)) return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    p += count;
    return true;
}

// Reads a month name of the language (case-insensitive, the longest name that fits) at p.
bool ReadMonthName(const std::string& s, int& p, TLanguage language, int& month) {
    const TMonthNames& names = MonthShort[language <= lgSpanish ? language : lgUnknown];
    const int len = Length(s);
    std::size_t best = 0;
    for (int m = 1; m <= 12; ++m) {
        const std::string name = names[static_cast<std::size_t>(m)];
        if (name.empty() || name.size() <= best) continue;
        if (static_cast<std::size_t>(len - p + 1) < name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = ToUpperCp1252(At(s, p + static_cast<int>(i))) == ToUpperCp1252(name[i]);
        if (same) {
            best = name.size();
            month = m;
        }
    }
    if (best == 0) return false;
    p += static_cast<int>(best);
    return true;
}

bool FormatHas(const std::string& format, std::size_t f, const char* token) {
    return format.compare(f, std::strlen(token), token) == 0;
}

// ---- Hexadecimal images ---------------------------------------------------------------------------

// The upper-case hexadecimal digits of count bytes, most significant (highest address) first.
std::string BytesToHex(const unsigned char* bytes, std::size_t count) {
    std::string r;
    r.reserve(2 * count);
    for (std::size_t i = count; i-- > 0;) {
        r.push_back(HexDigits[bytes[i] >> 4]);
        r.push_back(HexDigits[bytes[i] & 15]);
    }
    return r;
}

// Parses exactly 2 * count hexadecimal digits into bytes (most significant first in the text,
// stored at the highest address); throws "<function>: invalid hex string \"<s>\"".
void HexToBytes(const std::string& s, unsigned char* bytes, std::size_t count, const char* function) {
    bool ok = s.size() == 2 * count;
    for (std::size_t i = 0; ok && i < s.size(); ++i) ok = DigitValue(s[i], 16) >= 0;
    if (!ok) throw EZELError(std::string(function) + ": invalid hex string \"" + s + "\"");
    for (std::size_t i = 0; i < count; ++i) {
        const int hi = DigitValue(s[2 * i], 16);
        const int lo = DigitValue(s[2 * i + 1], 16);
        bytes[count - 1 - i] = static_cast<unsigned char>(hi * 16 + lo);
    }
}

// The bytes of the 80-bit extended format; a long double object carries padding after them.
constexpr std::size_t ExtendedBytes = 10;
static_assert(sizeof(long double) >= ExtendedBytes, "long double must hold the 80-bit format");

// ---- Tables ---------------------------------------------------------------------------------------

struct RomanDigit {
    int Value;
    const char* Text;
};
constexpr std::array<RomanDigit, 13> RomanTable = {{{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"},
                                                    {100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"},
                                                    {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"},
                                                    {1, "I"}}};
constexpr int MaxRoman = 29999;

// The prefix letters of EEngStr for the powers of 1000 from -6 to 4.
constexpr std::array<const char*, 11> EngPrefixes = {"a", "f", "p", "n", "u", "m", " ",
                                                     "k", "M", "G", "T"};
constexpr int MinEngPower = -6;
constexpr int MaxEngPower = 4;
// 10^0 .. 10^18, all exact in a long double (10^18 = 2^18 * 5^18 with 5^18 < 2^64).
constexpr std::array<long double, 19> PowersOfTen = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

// The nice steps of RoundDegrees: degrees, or (the first nine) minutes and seconds.
constexpr std::array<int, 12> DegreeSteps = {1, 2, 3, 5, 10, 15, 20, 30, 60, 90, 180, 360};
constexpr int SubDegreeSteps = 9;  // 1 .. 60

// The largest step (of the first count) with step * unit <= total, at least the first; or the
// smallest with step * unit >= total, at most the last.
int PickStep(std::int64_t total, std::int64_t unit, int count, bool up) {
    if (up) {
        for (int i = 0; i < count; ++i) {
            const int candidate = DegreeSteps[static_cast<std::size_t>(i)];
            if (candidate * unit >= total) return candidate;
        }
        return DegreeSteps[static_cast<std::size_t>(count - 1)];
    }
    int step = DegreeSteps[0];
    for (int i = 0; i < count; ++i) {
        const int candidate = DegreeSteps[static_cast<std::size_t>(i)];
        if (candidate * unit <= total) step = candidate;
    }
    return step;
}

} // namespace

// ================================================================================================
// Angles and degrees
// ================================================================================================

void ConvertDegrees(double& deg, double& min, double& sec, TDegreeFormat from, TDegreeFormat to) {
    // Written as negations so that NaN counts as out of range.
    if (!(min >= 0.0 && min <= 60.0)) throw EZELMath1Error("ConvertDegrees: invalid range of minutes");
    if (!(sec >= 0.0 && sec <= 60.0)) throw EZELMath1Error("ConvertDegrees: invalid range of seconds");
    if (from == dfNumeric || to == dfNumeric) return;
    // The sign of the angle lives on the degrees (also on -0 for angles above -1 degree).
    const double sign = std::signbit(deg) ? -1.0 : 1.0;
    switch (from) {
    case dfDeg:
        if (to == dfDeg) {
            min = 0.0;
            sec = 0.0;
        } else if (to == dfDegMin) {
            min = FracPart(std::fabs(deg)) * 60.0;
            sec = 0.0;
            deg = IntPart(deg);
        } else {
            const double t = FracPart(std::fabs(deg)) * 60.0;
            deg = IntPart(deg);
            min = IntPart(t);
            sec = FracPart(t) * 60.0;
        }
        break;
    case dfDegMin:
        if (to == dfDeg) {
            deg = sign * (std::fabs(IntPart(deg)) + min / 60.0);
            min = 0.0;
            sec = 0.0;
        } else if (to == dfDegMin) {
            sec = 0.0;
        } else {
            const double m = min;
            min = IntPart(m);
            sec = FracPart(m) * 60.0;
        }
        break;
    case dfDegMinSec:
        if (to == dfDeg) {
            deg = sign * (std::fabs(IntPart(deg)) + IntPart(min) / 60.0 + sec / 3600.0);
            min = 0.0;
            sec = 0.0;
        } else if (to == dfDegMin) {
            min = min + sec / 60.0;
            sec = 0.0;
        }
        break;
    default: break;
    }
}

void RoundDegrees(int& deg, int& min, int& sec, bool up) {
    if (deg < 0 || min < 0 || sec < 0) {
        deg = min = sec = 0;
        return;
    }
    min = std::min(min, 59);
    sec = std::min(sec, 59);
    // The angle in whole seconds, exact in 64 bits, so the step comparisons are exact.
    const std::int64_t total = static_cast<std::int64_t>(deg) * 3600 + min * 60 + sec;
    if (deg >= 1) {
        deg = PickStep(total, 3600, static_cast<int>(DegreeSteps.size()), up);
        min = sec = 0;
    } else if (min >= 1) {
        const int step = PickStep(total, 60, SubDegreeSteps, up);
        sec = 0;
        if (step == 60) {
            deg = 1;
            min = 0;
        } else {
            min = step;
        }
    } else if (sec >= 1) {
        const int step = PickStep(total, 1, SubDegreeSteps, up);
        if (step == 60) {
            min = 1;
            sec = 0;
        } else {
            sec = step;
        }
    }
}

std::string DegreeToStr(double x, TDegreeFormat format, int decimals) {
    const int dec = std::clamp(decimals, 0, 8);
    if (format == dfNumeric) return strff(x, 1, dec);
    if (format == dfDeg || !std::isfinite(x)) return strff(x, 1, dec) + DegreeSign;
    const std::string degreeSep = std::string(1, DegreeSign) + " ";
    if (format == dfDegMin) {
        const double scaled = x * 60.0;  // may overflow for |x| near the double limit
        const double d = SnapToWhole(std::isfinite(scaled) ? RoundToDecimals(scaled, dec) / 60.0 : x);
        return DegreesPart(d) + degreeSep + strff(FracPart(std::fabs(d)) * 60.0, dec + 3, dec) + "'";
    }
    const double scaled = x * 3600.0;
    const double d = SnapToWhole(std::isfinite(scaled) ? RoundToDecimals(scaled, dec) / 3600.0 : x);
    const double m = SnapToWhole(FracPart(std::fabs(d)) * 60.0);
    return DegreesPart(d) + degreeSep + strff(IntPart(m), 2, 0) + "' " +
           strff(FracPart(m) * 60.0, dec + 3, dec) + "\"";
}

// ================================================================================================
// Number formatting
// ================================================================================================

std::string strf(long double x, int width, int decimals) {
    // A negative width asks for nothing (strff would read it as zero padding); every negative
    // decimals selects the scientific form.
    return strff(x, std::max(width, 0), decimals < 0 ? -2 : decimals);
}

std::string MakeEFormat(double x, int width, int digits) {
    const int w = std::clamp(width, 8, 40);
    const int n = std::clamp(digits, 2, 15);
    if (!std::isfinite(x)) return strff(x, w, 0);  // "NaN", "Inf", "-Inf" right-aligned
    std::string mantissa;  // the first n significant digits, x = 0.mantissa * 10^e
    int e = 0;
    if (x == 0.0) {
        mantissa.assign(static_cast<std::size_t>(n), '0');
    } else {
        // The digits strff's exponent form shows for n significant digits, with the exponent of
        // any size (strff stops at two exponent digits).
        const DecimalDigits d = SignificantDigits(x, n);
        mantissa = d.Digits;
        e = d.Exponent + 1;  // d.ddd * 10^E == 0.dddd * 10^(E + 1)
    }
    const int a = (e < 0 ? -e : e) % 100;  // only the last two exponent digits are written
    std::string r;
    r.push_back(x < 0.0 ? '-' : ' ');
    r += "0.";
    r += mantissa;
    r.push_back('E');
    r.push_back(e < 0 ? '-' : '+');
    r.push_back(static_cast<char>('0' + a / 10));
    r.push_back(static_cast<char>('0' + a % 10));
    if (r.size() < static_cast<std::size_t>(w)) r.insert(0, static_cast<std::size_t>(w) - r.size(), ' ');
    return r;
}

std::string EEngStr(double x, int precision) {
    const int p = std::clamp(precision, -9, 9);
    const int e = p > 1 ? p - 1 : (p < -1 ? p + 1 : 0);
    const int places = e < 0 ? -e : e;
    if (x == 0.0) return strff(0.0L, 1, places);
    if (!std::isfinite(x)) return strff(x, 1, places);
    const double ax = std::fabs(x);
    const double lg10 = std::log10(ax);  // finite: -323.3 .. 308.3
    const int r = static_cast<int>(std::floor(lg10));
    const int power = std::clamp(static_cast<int>(std::floor(lg10 / 3.0)), MinEngPower, MaxEngPower);
    const int b = std::max(0, places + 3 * power - r);
    const long double scale = PowersOfTen[static_cast<std::size_t>(3 * (power < 0 ? -power : power))];
    const long double scaled = power >= 0 ? ax / scale : ax * scale;
    std::string t = strff(scaled, 1, b);
    if (power != 0) {
        const char* prefix = EngPrefixes[static_cast<std::size_t>(power - MinEngPower)];
        const std::size_t point = t.find('.');
        if (p < -1 && point != std::string::npos)
            t.replace(point, 1, prefix);
        else
            t += prefix;
    }
    return x < 0.0 ? "-" + t : t;
}

std::string Decimal(int value, int digits) {
    const std::int64_t v = value;
    std::uint64_t a = static_cast<std::uint64_t>(v < 0 ? -v : v);
    const int n = std::max(digits, 1);
    std::string r(static_cast<std::size_t>(n), '0');
    for (std::size_t i = r.size(); i-- > 0 && a != 0;) {
        r[i] = static_cast<char>('0' + a % 10);
        a /= 10;
    }
    return value < 0 ? "-" + r : r;
}

namespace {

// The low count digits of the 32-bit pattern of value in base 2^bits.
std::string PowerOfTwoDigits(int value, int digits, int bits, int maxDigits) {
    const int n = std::clamp(digits, 1, maxDigits);
    auto u = static_cast<std::uint32_t>(value);
    const std::uint32_t mask = (1u << bits) - 1u;
    std::string r(static_cast<std::size_t>(n), '0');
    for (std::size_t i = r.size(); i-- > 0;) {
        r[i] = HexDigits[u & mask];
        u >>= bits;
    }
    return r;
}

} // namespace

std::string Hex(int value, int digits) {
    return PowerOfTwoDigits(value, digits, 4, 8);
}

std::string Octal(int value, int digits) {
    return PowerOfTwoDigits(value, digits, 3, 11);
}

std::string Bin(int value, int digits) {
    return PowerOfTwoDigits(value, digits, 1, 32);
}

std::string Roman(int n) {
    if (n < 1 || n > MaxRoman) return {};
    std::string r;
    for (const RomanDigit& d : RomanTable) {
        while (n >= d.Value) {
            r += d.Text;
            n -= d.Value;
        }
    }
    return r;
}

std::string FPNumToHex(double x) {
    unsigned char b[sizeof x];
    std::memcpy(b, &x, sizeof x);
    return BytesToHex(b, sizeof x);
}

std::string FPNumToHex(long double x) {
    unsigned char b[sizeof x];
    std::memcpy(b, &x, sizeof x);
    return BytesToHex(b, ExtendedBytes);  // the padding bytes after the 80-bit format are not part
}

std::string FPNumToHex(float x) {
    unsigned char b[sizeof x];
    std::memcpy(b, &x, sizeof x);
    return BytesToHex(b, sizeof x);
}

double HexToDouble(const std::string& s) {
    unsigned char b[sizeof(double)];
    HexToBytes(s, b, sizeof b, "HexToDouble");
    double x;
    std::memcpy(&x, b, sizeof x);
    return x;
}

long double HexToExtended(const std::string& s) {
    unsigned char b[sizeof(long double)] = {};
    HexToBytes(s, b, ExtendedBytes, "HexToExtended");
    long double x;
    std::memcpy(&x, b, sizeof x);
    return x;
}

float HexToSingle(const std::string& s) {
    unsigned char b[sizeof(float)];
    HexToBytes(s, b, sizeof b, "HexToSingle");
    float x;
    std::memcpy(&x, b, sizeof x);
    return x;
}

int StrToIntDefault(const std::string& s, int Default) {
    // Blanks are spaces and tabs, as for the platform's integer reader.
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return Default;
    const std::size_t last = s.find_last_not_of(" \t");
    std::size_t i = first;
    const std::size_t end = last + 1;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < end && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < end && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= end) return Default;
    // Hexadecimal digits give a 32-bit pattern ($FFFFFFFF is -1); decimal ones a value in range.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
    std::uint64_t v = 0;
    for (; i < end; ++i) {
        const int d = DigitValue(s[i], base);
        if (d < 0) return Default;
        v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (v > limit) return Default;
    }
    auto u = static_cast<std::uint32_t>(v);
    if (negative) u = 0u - u;
    return static_cast<int>(u);
}

// ================================================================================================
// Number scanning
// ================================================================================================

int ScanDecimal(const std::string& s, int& pos) {
    const int len = Length(s);
    if (pos < 1 || pos > len) return 0;
    int p = pos;
    while (p < len && At(s, p) == ' ') ++p;
    bool negative = false;
    if (At(s, p) == '-' || At(s, p) == '+') {
        negative = At(s, p) == '-';
        ++p;
    }
    std::uint32_t v = 0;
    while (p <= len && IsDecDigit(At(s, p))) {
        v = v * 10u + static_cast<std::uint32_t>(At(s, p) - '0');
        ++p;
    }
    pos = p;
    if (negative) v = 0u - v;
    return static_cast<int>(v);
}

int ScanHex(const std::string& s, int& pos) {
    return ScanDigits(s, pos, 16, true);
}

int ScanOctal(const std::string& s, int& pos) {
    return ScanDigits(s, pos, 8, false);
}

int ScanBin(const std::string& s, int& pos) {
    return ScanDigits(s, pos, 2, false);
}

double ScanFPNum(const std::string& s, bool allowExponent, int separator, int& pos) {
    if (pos < 1 || pos > Length(s)) return 0.0;
    const FPScan scan = RunFPMachine(s, pos, allowExponent, separator);
    pos = scan.Next;
    return scan.Ok ? FPScanValue(scan) : 0.0;
}

double ScanDegrees(const std::string& s, int& pos, bool allowHemisphere, int& status) {
    // Status codes: 0 success, -1 no number where one was expected (or pos outside the string),
    // -2 minutes or seconds of 60 or more, -3 a sign together with a hemisphere letter.
    status = -1;
    if (pos < 1 || pos > Length(s)) return 0.0;
    int end = SkipBlanks(s, pos);
    bool signGiven = false;
    bool negative = false;
    if (end <= Length(s) && (At(s, end) == '+' || At(s, end) == '-')) {
        signGiven = true;
        negative = At(s, end) == '-';
        ++end;
    }
    double degrees = 0.0;
    bool fraction = false;
    if (!ReadDecimal(s, end, degrees, fraction)) return 0.0;
    double angle = degrees;
    bool marked = TakeMarker(s, end, DegreeSign);
    if (!fraction) {
        double minutes = 0.0;
        if (TakeComponent(s, end, marked, minutes, fraction)) {
            if (minutes >= 60.0) {
                status = -2;
                return 0.0;
            }
            angle += minutes / 60.0;
            marked = TakeMarker(s, end, '\'');
            double seconds = 0.0;
            if (!fraction && TakeComponent(s, end, marked, seconds, fraction)) {
                if (seconds >= 60.0) {
                    status = -2;
                    return 0.0;
                }
                angle += seconds / 3600.0;
                TakeMarker(s, end, '"');
            }
        }
    }
    if (allowHemisphere) {
        const int q = SkipBlanks(s, end);
        const char c = q <= Length(s) ? ToUpperCp1252(At(s, q)) : '\0';
        if (c == 'N' || c == 'E' || c == 'S' || c == 'W') {
            if (signGiven) {
                status = -3;
                return 0.0;
            }
            negative = c == 'S' || c == 'W';
            end = q + 1;
        }
    }
    pos = end;
    status = 0;
    return negative ? -angle : angle;
}

double ScanDateTime(const std::string& s, const std::string& format, TLanguage language, int& pos) {
    if (pos < 1 || pos > Length(s)) return 0.0;
    // Fields missing from the format are those of day 0, 1899-12-30 00:00:00.
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    int p = pos;
    std::size_t f = 0;
    while (f < format.size()) {
        bool ok = true;
        int v = 0;
        if (FormatHas(format, f, "yyyy")) {
            ok = ReadFixedDigits(s, p, 4, year);
            f += 4;
        } else if (FormatHas(format, f, "yy")) {
            // Two-digit years: 00..49 are 2000..2049, 50..99 are 1950..1999.
            ok = ReadFixedDigits(s, p, 2, v);
            year = v < 50 ? 2000 + v : 1900 + v;
            f += 2;
        } else if (FormatHas(format, f, "mmm")) {
            ok = ReadMonthName(s, p, language, month);
            f += 3;
        } else if (FormatHas(format, f, "mm")) {
            ok = ReadFixedDigits(s, p, 2, month);
            f += 2;
        } else if (FormatHas(format, f, "dd")) {
            ok = ReadFixedDigits(s, p, 2, day);
            f += 2;
        } else if (FormatHas(format, f, "HH")) {
            ok = ReadFixedDigits(s, p, 2, hour);
            f += 2;
        } else if (FormatHas(format, f, "MM")) {
            ok = ReadFixedDigits(s, p, 2, minute);
            f += 2;
        } else if (FormatHas(format, f, "SS")) {
            ok = ReadFixedDigits(s, p, 2, second);
            f += 2;
        } else {
            ok = p <= Length(s) && At(s, p) == format[f];
            ++p;
            ++f;
        }
        if (!ok) return 0.0;
    }
    DateTime value = 0.0;
    if (!TryMakeDateTime(year, month, day, hour, minute, second, 0, value)) return 0.0;
    pos = p;
    return value;
}

bool IsValidDouble(const std::string& s, bool allowExponent, int separator) {
    return IsWholeFPNumber(s, allowExponent, separator);
}

bool IsValidFPNum(const std::string& s, int separator) {
    return IsWholeFPNumber(s, true, separator);
}

bool IsValidHex(const std::string& s) {
    return IsWholeDigitString(s, 16, '$');
}

bool IsValidOct(const std::string& s) {
    return IsWholeDigitString(s, 8, '\0');
}

bool IsValidBin(const std::string& s) {
    return IsWholeDigitString(s, 2, '\0');
}

bool IsValidDecInt(const std::string& s) {
    // A decimal integer that also fits an int, so that a text judged valid always converts.
    const std::string t = TrimSpaces(s);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    if (i >= t.size()) return false;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (!IsDecDigit(t[i])) return false;
        v = v * 10 + (t[i] - '0');
        if (v > limit) return false;
    }
    return true;
}

} // namespace zel
