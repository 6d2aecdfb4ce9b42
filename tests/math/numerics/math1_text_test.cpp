// ZEL_math1 number text: formatting (strf, MakeEFormat, EEngStr, Decimal, Hex, Octal, Bin, Roman),
// hexadecimal images of floating-point numbers, StrToIntDefault, the scanners and validators, and
// the degree routines ConvertDegrees, RoundDegrees and DegreeToStr.
//
// Oracle cases come from data/math1_text_cases.txt, made by tools/gen_math1_text_fixtures.py with
// Python's struct and decimal, numpy's long double, python3-roman and Python's float().
#include <zel/ZEL_math1.h>

#include <zel/ZEL_univconst.h>
#include <zel/platform/datetime.h>

#include <test_support.h>

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zel;

// NaN never compares equal to itself, so the special-value cases compare the formatted text, or
// use std::isnan, and never the number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// Deg is a one-byte string that is joined into the expected texts and inputs of the degree
// routines, so those cases depend on that exact byte.
const std::string Deg = "\xB0";

// ---- The oracle fixture -----------------------------------------------------------------------

struct FixtureLine {
    // The line number in the fixture file, printed in failure messages so a failing oracle case
    // can be found.
    int Line;
    std::vector<std::string> Fields;  // Fields[0] is the kind
};

// Groups the fixture lines by their first tab-separated field, keeping file order within each
// kind; test::ReadFixtureLines supplies each line's number and splits its fields.
std::map<std::string, std::vector<FixtureLine>> ReadFixture() {
    std::map<std::string, std::vector<FixtureLine>> kinds;
    for (const test::FixtureLine& line : test::ReadFixtureLines("math/numerics/data/math1_text_cases.txt")) {
        FixtureLine f{line.Number, line.Fields('\t')};
        kinds[f.Fields[0]].push_back(f);
    }
    return kinds;
}

// The function-local static reads and parses the file once, on first use, and every test shares
// that map; since C++11 this initialization is thread-safe.
const std::map<std::string, std::vector<FixtureLine>>& Fixture() {
    static const auto kinds = ReadFixture();
    return kinds;
}

// The fixture lines of a kind; fails the test when there are fewer than expected.
const std::vector<FixtureLine>& Cases(const std::string& kind, std::size_t atLeast) {
    // A static empty vector lets a missing kind return a reference that outlives the call; the
    // caller's loop then runs zero times and only the EXPECT_GE below reports it.
    static const std::vector<FixtureLine> none;
    const auto it = Fixture().find(kind);
    const std::vector<FixtureLine>& lines = it == Fixture().end() ? none : it->second;
    // EXPECT, not ASSERT: a short kind is recorded as a failure, but the test still checks
    // whatever lines there are.
    EXPECT_GE(lines.size(), atLeast) << "fixture lines of kind " << kind << " missing";
    return lines;
}

template <typename T>
T Number(const std::string& text) {
    T v{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << "bad number " << text;
    return v;
}

template <typename T>
std::string Bits(T x, std::size_t count = sizeof(T)) {
    std::string b(count, '\0');
    std::memcpy(b.data(), &x, count);
    return b;
}

// Each image is checked both ways: the number must format to the fixture's hex text, and the text,
// in upper and in lower case, must read back to the same bits.
TEST(Math1TextOracle, FloatingPointImagesMatchTheIeeeBytes) {
    for (const FixtureLine& c : Cases("d2h", 50)) {
        const double x = Number<double>(c.Fields[1]);
        const std::string& hex = c.Fields[2];
        EXPECT_EQ(FPNumToHex(x), hex) << "line " << c.Line;
        EXPECT_EQ(Bits(HexToDouble(hex)), Bits(x)) << "line " << c.Line;
        std::string lower = hex;
        // The cast to unsigned char keeps std::tolower defined for bytes above 127; the lowercase
        // pass shows that the readers accept either case of hex digit.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(Bits(HexToDouble(lower)), Bits(x)) << "line " << c.Line;
    }
    for (const FixtureLine& c : Cases("s2h", 30)) {
        const float x = Number<float>(c.Fields[1]);
        EXPECT_EQ(FPNumToHex(x), c.Fields[2]) << "line " << c.Line;
        EXPECT_EQ(Bits(HexToSingle(c.Fields[2])), Bits(x)) << "line " << c.Line;
    }
    for (const FixtureLine& c : Cases("x2h", 50)) {
        // The first character of the field is the sign, tested below. Removing it lets the
        // unsigned parse read the digits, which it could not do with a leading '+' or '-'.
        const auto m = Number<std::uint64_t>(c.Fields[1].substr(1));
        // The value is the integer times a power of two; for example, mantissa 3 and exponent -1
        // give 1.5L. With a 64-bit significand both the conversion and ldexp are exact.
        const long double magnitude = std::ldexp(static_cast<long double>(m), Number<int>(c.Fields[2]));
        const long double x = c.Fields[1][0] == '-' ? -magnitude : magnitude;
        EXPECT_EQ(FPNumToHex(x), c.Fields[3]) << "line " << c.Line;
        // Only the first 10 bytes are compared, the extended image itself, because any padding
        // bytes after it are unspecified.
        EXPECT_EQ(Bits(HexToExtended(c.Fields[3]), 10), Bits(x, 10)) << "line " << c.Line;
    }
}

TEST(Math1TextOracle, IntegerDigitsAndRomanNumerals) {
    for (const char* kind : {"hex", "oct", "bin"}) {
        for (const FixtureLine& c : Cases(kind, 100)) {
            const int value = Number<int>(c.Fields[1]);
            const int digits = Number<int>(c.Fields[2]);
            // The first letter of the kind picks the function: 'h' is Hex, 'o' is Octal, and
            // anything else is Bin.
            const std::string got = kind[0] == 'h' ? Hex(value, digits)
                                    : kind[0] == 'o' ? Octal(value, digits)
                                                     : Bin(value, digits);
            EXPECT_EQ(got, c.Fields[3]) << kind << "(" << value << ", " << digits << ")";
        }
    }
    for (const FixtureLine& c : Cases("roman", 300)) EXPECT_EQ(Roman(Number<int>(c.Fields[1])), c.Fields[2]);
}

TEST(Math1TextOracle, StrfAndMakeEFormatRoundTheExactValue) {
    // Fields 2 and 3 are the two int arguments, used as in the literal strf and MakeEFormat cases
    // further down. Field 4 is the exact expected text, so a difference of even one rounded digit
    // fails.
    for (const FixtureLine& c : Cases("strf", 60)) {
        const double x = Number<double>(c.Fields[1]);
        EXPECT_EQ(strf(x, Number<int>(c.Fields[2]), Number<int>(c.Fields[3])), c.Fields[4])
            << "line " << c.Line;
    }
    for (const FixtureLine& c : Cases("efmt", 100)) {
        const double x = Number<double>(c.Fields[1]);
        EXPECT_EQ(MakeEFormat(x, Number<int>(c.Fields[2]), Number<int>(c.Fields[3])), c.Fields[4])
            << "line " << c.Line;
    }
}

TEST(Math1TextOracle, ScanFPNumReadsRandomNumeralsAsPythonDoes) {
    // Every numeral is scanned from position 1. Field 2 is the separator mode and field 4 the
    // expected position afterwards. The value is compared bit for bit, so it must match Python's
    // correctly rounded float(), not fall within a tolerance.
    for (const FixtureLine& c : Cases("scan", 200)) {
        int pos = 1;
        const double got = ScanFPNum(c.Fields[1], true, Number<int>(c.Fields[2]), pos);
        EXPECT_EQ(Bits(got), Bits(Number<double>(c.Fields[3])))
            << "line " << c.Line << ": \"" << c.Fields[1] << "\" gave " << got;
        EXPECT_EQ(pos, Number<int>(c.Fields[4])) << "line " << c.Line;
    }
}

// ---- Formatting ---------------------------------------------------------------------------------

TEST(Math1TextFormat, StrfFieldRules) {
    // With negative decimals the field is in E format and the width decides the fraction digits: a
    // width of 11 holds a sign slot, "1.", four digits and "E+03", giving 1+2+4+4 = 11.
    EXPECT_EQ(strf(1234.5L, 11, -2), " 1.2345E+03");
    EXPECT_EQ(strf(-1234.5L, 11, -2), "-1.2345E+03");
    EXPECT_EQ(strf(1e100L, 11, -2), "***********");  // three exponent digits
    // A negative exponent of three digits also gives a field made only of asterisks, as long as
    // the width.
    EXPECT_EQ(strf(1e-100L, 9, -2), "*********");
    EXPECT_EQ(strf(1234.5L, 3, -2), " 1.2E+03");     // the shortest field: one fraction digit
    EXPECT_EQ(strf(1.5L, -6, 1), "1.5");             // a negative width pads nothing
    EXPECT_EQ(strf(0.125L, 6, 2), "  0.13");         // ties away from zero
    // The value rounds to zero but keeps its minus sign. A width of 1 is too small, and the field
    // grows instead of being cut.
    EXPECT_EQ(strf(-0.001L, 1, 2), "-0.00");
    // Non-finite values are right-aligned in the width whatever the decimals are, and negative
    // decimals do not switch them to E format.
    EXPECT_EQ(strf(NaN, 5, 2), "  NaN");
    EXPECT_EQ(strf(-Inf, 5, -2), " -Inf");
}

TEST(Math1TextFormat, MakeEFormatLayout) {
    EXPECT_EQ(MakeEFormat(1234, 12, 4), "  0.1234E+04");  // sign blank plus one blank of padding
    EXPECT_EQ(MakeEFormat(-1234, 1, 1), "-0.12E+04");      // width 8 and 2 digits at least
    // Zero has both a zero mantissa and a zero exponent, and the mantissa still gets the requested
    // two digits.
    EXPECT_EQ(MakeEFormat(0, 8, 2), " 0.00E+00");
    EXPECT_EQ(MakeEFormat(1e150, 8, 3), " 0.100E+51");     // the last two exponent digits
    // The mantissa is 0.99996E-100; rounded to four digits it carries to 1.0000, which is written
    // as 0.1000 with the exponent raised to -99.
    EXPECT_EQ(MakeEFormat(9.9996e-101, 8, 4), " 0.1000E-99");
    // Like strf, MakeEFormat right-aligns NaN and Inf in the width.
    EXPECT_EQ(MakeEFormat(NaN, 10, 3), "       NaN");
    EXPECT_EQ(MakeEFormat(-Inf, 8, 3), "    -Inf");
}

TEST(Math1TextFormat, EEngStrUsesPrefixLetters) {
    struct Case {
        double X;
        int Precision;
        const char* Expected;
    };
    // The cases show how precision works. A positive value gives significant digits with the
    // prefix letter after them: 4700 with 3 gives "4.70k". A negative value puts the letter where
    // the decimal point was: "4k70". Precision 20 gives only nine digits. The prefix is chosen
    // before rounding, so 999999 becomes "1000k". Values outside the a to T range stay on the end
    // letter: "0.015a", "2500T". Zero and values near 1 get no letter.
    const Case cases[] = {
        {4700, 3, "4.70k"},       {4700, -3, "4k70"},     {0.0012, 2, "1.2m"},
        {-4700, 3, "-4.70k"},     {0, 3, "0.00"},         {0, -1, "0"},
        {999999, 3, "1000k"},     {1, 1, "1"},            {47, 0, "47"},
        {4700, -2, "4k7"},        {4700, -1, "5k"},       {47, -3, "47.0"},
        {4700, 20, "4.70000000k"}, {1.5e-20, 2, "0.015a"}, {2.5e15, 3, "2500T"},
        {3.3e-9, 2, "3.3n"},      {-2.2e6, -4, "-2M200"}, {NaN, 3, "NaN"},
        {-Inf, 2, "-Inf"},
    };
    // The message shows the input pair, because several cases share the same X.
    for (const Case& c : cases) EXPECT_EQ(EEngStr(c.X, c.Precision), c.Expected) << c.X << ", " << c.Precision;
}

TEST(Math1TextFormat, DecimalDigitsAndBitPatterns) {
    // The sign is written outside the digit count: -7 with 3 digits gives "-007".
    EXPECT_EQ(Decimal(-7, 3), "-007");
    // Only the lowest digits are kept when the number has more digits than requested.
    EXPECT_EQ(Decimal(123456, 3), "456");
    // A zero or negative digit count means no padding.
    EXPECT_EQ(Decimal(5, 0), "5");
    EXPECT_EQ(Decimal(5, -4), "5");
    EXPECT_EQ(Decimal(0, 2), "00");
    EXPECT_EQ(Decimal(INT_MIN, 10), "-2147483648");  // |INT_MIN| taken in 64 bits
    EXPECT_EQ(Decimal(INT_MIN, 12), "-002147483648");
    EXPECT_EQ(Decimal(42, 20), "00000000000000000042");
    // With a count of 0, Hex keeps just one digit, so 255 gives "F" and not "FF".
    EXPECT_EQ(Hex(255, 0), "F");
    // Negative values print their 32-bit two's-complement pattern; counts above 8 hex digits are
    // capped at 8.
    EXPECT_EQ(Hex(-1, 8), "FFFFFFFF");
    EXPECT_EQ(Hex(-1, 99), "FFFFFFFF");
    // Eleven octal digits cover all 32 bits of -1.
    EXPECT_EQ(Octal(-1, 11), "37777777777");
    // A count of 40 binary digits is capped at 32: twenty-nine zeros and then "101".
    EXPECT_EQ(Bin(5, 40), std::string(29, '0') + "101");
}

TEST(Math1TextFormat, RomanNumeralsBeyondTheClassicRange) {
    EXPECT_EQ(Roman(1994), "MCMXCIV");
    // Above 3999 the thousands are written as repeated M's.
    EXPECT_EQ(Roman(4000), "MMMM");
    // 29999 is the largest value the cases accept; 30000, zero and negative values, including
    // INT_MIN, give an empty string.
    EXPECT_EQ(Roman(29999), std::string(29, 'M') + "CMXCIX");
    EXPECT_EQ(Roman(30000), "");
    EXPECT_EQ(Roman(0), "");
    EXPECT_EQ(Roman(-5), "");
    EXPECT_EQ(Roman(INT_MIN), "");
}

TEST(Math1TextFormat, HexImagesOfSpecialValues) {
    EXPECT_EQ(FPNumToHex(1.0), "3FF0000000000000");
    EXPECT_EQ(HexToDouble("3FF0000000000000"), 1.0);
    EXPECT_EQ(FPNumToHex(1.0L), "3FFF8000000000000000");  // the 10-byte image, no padding
    EXPECT_EQ(FPNumToHex(std::numeric_limits<long double>::infinity()), "7FFF8000000000000000");
    EXPECT_EQ(FPNumToHex(std::numeric_limits<long double>::quiet_NaN()), "7FFFC000000000000000");
    // A float has an image of eight hex digits.
    EXPECT_EQ(FPNumToHex(-1.5f), "BFC00000");
    EXPECT_TRUE(std::isnan(HexToDouble("7ff8000000000000")));
    EXPECT_EQ(HexToExtended("4000C90FDAA22168C235"), 0x1.921fb54442d1846ap+1L);  // pi
}

// The readers need exactly 16 (double), 20 (extended) or 8 (single) hex digits. There may be no
// sign and no blanks, including trailing ones. Too few or too many digits are rejected just as a
// non-hex character is.
TEST(Math1TextFormat, HexReadersRejectMalformedText) {
    struct Case {
        std::string Text;
        int Reader;  // 0 double, 1 extended, 2 single
        const char* Message;
    };
    const Case cases[] = {
        {"3FF000000000000", 0, "HexToDouble: invalid hex string \"3FF000000000000\""},
        {"3FF00000000000000", 0, "HexToDouble: invalid hex string \"3FF00000000000000\""},
        {"3FF000000000000G", 0, "HexToDouble: invalid hex string \"3FF000000000000G\""},
        {"", 0, "HexToDouble: invalid hex string \"\""},
        {"3FF0000000000000", 1, "HexToExtended: invalid hex string \"3FF0000000000000\""},
        {"3FFF80000000000000 0", 1, "HexToExtended: invalid hex string \"3FFF80000000000000 0\""},
        {"+3F80000", 2, "HexToSingle: invalid hex string \"+3F80000\""},
        {"3F800000 ", 2, "HexToSingle: invalid hex string \"3F800000 \""},
    };
    for (const Case& c : cases) {
        // The more specific handler comes first. A thrown EZELMath1Error is recorded as a failure,
        // so the readers must throw an EZELError that is not of that class, and its message must
        // match exactly. Any other exception type leaves the test body.
        try {
            if (c.Reader == 0) (void)HexToDouble(c.Text);
            if (c.Reader == 1) (void)HexToExtended(c.Text);
            if (c.Reader == 2) (void)HexToSingle(c.Text);
            ADD_FAILURE() << "no exception for \"" << c.Text << "\"";
        } catch (const EZELMath1Error&) {
            ADD_FAILURE() << "the module class instead of EZELError for \"" << c.Text << "\"";
        } catch (const EZELError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

TEST(Math1TextFormat, StrToIntDefaultSyntax) {
    struct Case {
        const char* Text;
        int Expected;
    };
    // The cases show the syntax. Surrounding blanks or tabs and one sign are allowed. A "$", "0x"
    // or "0X" prefix comes after the sign. Hex text maps to the 32-bit pattern, so "$FFFFFFFF" is
    // -1. Leading zeros are ignored, but values outside 32 bits, or decimal values outside int,
    // fall back to the default.
    const Case cases[] = {
        {"42", 42},          {"  -17\t", -17},       {"+5", 5},
        {"$1F", 31},         {"0x1f", 31},           {"-0X10", -16},
        {"$FFFFFFFF", -1},   {"$80000000", INT_MIN}, {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"0012", 12},      {"$000000001", 1},
        {"", -99},           {"   ", -99},           {"2147483648", -99},
        {"-2147483649", -99}, {"$100000000", -99},   {"1 2", -99},
        {"12a", -99},        {"$", -99},             {"0x", -99},
        {"-", -99},          {"1.0", -99},           {"--1", -99},
        {"$-1", -99},        {"x12", -99},
    };
    for (const Case& c : cases) EXPECT_EQ(StrToIntDefault(c.Text, -99), c.Expected) << c.Text;
}

// ---- Scanners -----------------------------------------------------------------------------------

struct IntScanCase {
    std::string Text;
    // The 1-based position where the scan starts; PosAfter is where the scanner leaves it.
    int Pos;
    int Expected;
    int PosAfter;
};

// The function pointer fixes every scanner's signature to int(const std::string&, int&); each case
// scans from its own copy of Pos.
void CheckIntScanner(int (*scan)(const std::string&, int&), const std::vector<IntScanCase>& cases,
                     const char* name) {
    for (const IntScanCase& c : cases) {
        int pos = c.Pos;
        EXPECT_EQ(scan(c.Text, pos), c.Expected) << name << "(\"" << c.Text << "\", " << c.Pos << ")";
        EXPECT_EQ(pos, c.PosAfter) << name << "(\"" << c.Text << "\", " << c.Pos << ")";
    }
}

TEST(Math1TextScan, IntegerScanners) {
    // Positions are 1-based. From 1, "  -123x" skips the blanks, reads -123 and stops on 'x' at 7.
    // A start of 0, a negative start or one past the end returns 0 and leaves pos alone. A lone
    // "+" is consumed and returns 0.
    CheckIntScanner(ScanDecimal,
                    {{"  -123x", 1, -123, 7},
                     {"a+45", 2, 45, 5},
                     {"12", 3, 0, 3},  // pos beyond the text: nothing read, pos kept
                     {"12", 0, 0, 0},
                     {"12", -5, 0, -5},
                     {"", 1, 0, 1},
                     {"   ", 1, 0, 3},  // the last blank is not skipped
                     {"+", 1, 0, 2},
                     {"-2147483648", 1, INT_MIN, 12},
                     {"4294967297", 1, 1, 11}},  // wraps in 32 bits
                    "ScanDecimal");
    // Hex digits in either case are read until a non-digit, and the value wraps to 32 bits:
    // "100000001" gives 1.
    CheckIntScanner(ScanHex,
                    {{"$1F", 1, 31, 4},
                     {" $1F", 1, 0, 2},  // "$" only at position 1
                     {"ff G", 1, 255, 3},
                     {"x$1", 2, 0, 2},
                     {"100000001", 1, 1, 10},
                     {"$", 1, 0, 2},
                     {"ab", 3, 0, 3}},
                    "ScanHex");
    // Octal reading skips leading blanks, 777 gives 511, and a sign or an '8' is not consumed.
    CheckIntScanner(ScanOctal, {{" 777 8", 1, 511, 5}, {"8", 1, 0, 1}, {"-7", 1, 0, 1}, {"7", 2, 0, 2}},
                    "ScanOctal");
    // "1012" reads 101 as 5 and stops on the '2' at position 4.
    CheckIntScanner(ScanBin, {{"1012", 1, 5, 4}, {"  11", 1, 3, 5}, {"2", 1, 0, 1}, {"1", 0, 0, 0}},
                    "ScanBin");
}

TEST(Math1TextScan, ScanFPNumStateMachine) {
    struct Case {
        std::string Text;
        bool AllowExponent;
        int Separator;
        double Expected;
        int PosAfter;
    };
    // Overflow clamps to plus or minus this value and underflow gives 0. The cast lets the
    // expected values compare directly as double.
    constexpr double Max = static_cast<double>(uc_MaxDouble);
    // When a case expects 0, pos pins exactly where the scan gave up: "1..2" stops at the second
    // dot, position 3. A dangling exponent instead backs pos up onto the 'E'. Unlike ScanDecimal,
    // all blanks of "   " are consumed here.
    const Case cases[] = {
        {"  -12.5e3x", true, dsDot, -12500, 10},
        {"  -12.5e3x", false, dsDot, -12.5, 8},  // stops on the "e"
        {"1,5", true, dsDot, 1, 2},
        {"1,5", true, dsComma, 1.5, 4},
        {"1.5;", true, dsBoth, 1.5, 4},
        {"1,5", true, dsBoth, 1.5, 4},
        {"1.5", true, dsSystem, 1, 2},  // dsSystem accepts no separator
        {".5", true, dsDot, 0.5, 3},
        {"5.", true, dsDot, 5, 3},
        {"+7 ", true, dsDot, 7, 3},
        {"2E", true, dsDot, 2, 2},      // a dangling exponent is not part of the number
        {"2e+", true, dsDot, 2, 2},
        {"2E-x", true, dsDot, 2, 2},
        {"2Ex", true, dsDot, 2, 2},
        {"2E ", true, dsDot, 0, 3},     // a blank after "E" fails the scan
        {"2E.", true, dsDot, 0, 3},
        {"1..2", true, dsDot, 0, 3},    // a second separator fails the scan
        {"1.2.3", true, dsDot, 0, 4},
        {"abc", true, dsDot, 0, 1},
        {"- 1", true, dsDot, 0, 2},
        {"--1", true, dsDot, 0, 2},
        {"   ", true, dsDot, 0, 4},
        {"E5", true, dsDot, 0, 1},
        {".", true, dsDot, 0, 2},
        {".E5", true, dsDot, 0, 4},
        {"1e99999", true, dsDot, Max, 8},
        {"-1e400", true, dsDot, -Max, 7},
        {"1.75e308", true, dsDot, Max, 9},
        {"1e-400", true, dsDot, 0, 7},
        {"1E0004201", true, dsDot, Max, 10},
        {"5E-000000000000000000001", true, dsDot, 0.5, 25},
        {"1E4201999", true, dsDot, Max, 10},  // exponent digits past 4200 are dropped, not read
        {"4E-42019", true, dsDot, 0, 9},
        {"12", false, dsDot, 12, 3},
        {"x", true, dsDot, 0, 1},
    };
    for (const Case& c : cases) {
        int pos = 1;
        EXPECT_EQ(ScanFPNum(c.Text, c.AllowExponent, c.Separator, pos), c.Expected)
            << "\"" << c.Text << "\" exp " << c.AllowExponent << " sep " << c.Separator;
        EXPECT_EQ(pos, c.PosAfter) << "\"" << c.Text << "\"";
    }
    // Any start outside 1 to the length, including INT_MIN, gives 0 and leaves pos unchanged.
    for (int start : {0, 4, -1, INT_MIN}) {
        int pos = start;
        EXPECT_EQ(ScanFPNum("1.5", true, dsDot, pos), 0.0);
        EXPECT_EQ(pos, start);
    }
    // Position 3 is the '2', so scanning starts in the middle of the text and stops on the 'b' at
    // 6.
    int pos = 3;
    EXPECT_EQ(ScanFPNum("a 2.5b", true, dsDot, pos), 2.5);
    EXPECT_EQ(pos, 6);
    // pos is reset inside the call. The check needs signbit because -0.0 == 0.0.
    EXPECT_TRUE(std::signbit(ScanFPNum("-0", true, dsDot, pos = 1)));
}

TEST(Math1TextScan, ScanDegreesNotations) {
    struct Case {
        std::string Text;
        bool AllowHemisphere;
        double Expected;
        int PosAfter;  // with pos starting at 1
        // 0 is success; the cases show -1 for no number, -2 for minutes or seconds out of range,
        // and -3 for the sign conflict. Every failing case expects 0 back and pos at its start.
        int Status;
    };
    // 12 + 0.5 + 0.0041667 = 12.5041667 degrees.
    const double dms = 12 + 30 / 60.0 + 15 / 3600.0;
    const Case cases[] = {
        {"12.5", false, 12.5, 5, 0},
        {" 12.5" + Deg + "x", false, 12.5, 7, 0},
        {"12" + Deg + " 30' 15\"", false, dms, 12, 0},
        {"12" + Deg + "30'15\"", false, dms, 10, 0},
        {"12 30 15", false, dms, 9, 0},
        {"-0" + Deg + " 30.0'", false, -0.5, 10, 0},
        {"+12" + Deg + "30'", false, 12.5, 8, 0},
        {"12 30.5 15", false, 12 + 30.5 / 60, 8, 0},  // decimal minutes end the angle
        {"12.5 30", false, 12.5, 5, 0},                // decimal degrees end the angle
        {"12x", false, 12, 3, 0},
        {"12 ", false, 12, 3, 0},
        {"12.5N", true, 12.5, 6, 0},
        {"12.5 s", true, -12.5, 7, 0},
        {"12" + Deg + " 30' W", true, -12.5, 10, 0},
        {"12" + Deg + " 30' E", true, 12.5, 10, 0},
        {"12.5N", false, 12.5, 5, 0},
        {"-12 N", true, 0, 1, -3},   // a sign and a hemisphere letter contradict
        {"12 60", false, 0, 1, -2},  // minutes of 60 or more
        {"12 30 60.5", false, 0, 1, -2},
        {"abc", false, 0, 1, -1},
        {"-", false, 0, 1, -1},
        {Deg, false, 0, 1, -1},
    };
    for (const Case& c : cases) {
        int pos = 1;
        // Status starts at 99, so a scan that never sets status fails the check.
        int status = 99;
        EXPECT_DOUBLE_EQ(ScanDegrees(c.Text, pos, c.AllowHemisphere, status), c.Expected) << c.Text;
        EXPECT_EQ(pos, c.PosAfter) << c.Text;
        EXPECT_EQ(status, c.Status) << c.Text;
    }
    int pos = 0;
    int status = 0;
    // Position 0 is outside the text, so the scan returns 0, keeps pos and reports a negative
    // status.
    EXPECT_EQ(ScanDegrees("12", pos, false, status), 0.0);
    EXPECT_EQ(pos, 0);
    EXPECT_LT(status, 0);
}

TEST(Math1TextScan, ScanDegreesReadsWhatDegreeToStrWrites) {
    // Each angle goes through every layout with 4 decimals, and ScanDegrees must consume the whole
    // text, ending one past its last character. 1234.5 shows that whole degrees above 360 also
    // survive the round trip.
    for (double x : {0.0, 12.5, -12.5, -0.25, 179.999, 45.123456, -89.0001, 1234.5}) {
        for (TDegreeFormat f : {dfDeg, dfDegMin, dfDegMinSec}) {
            const std::string text = DegreeToStr(x, f, 4);
            int pos = 1;
            int status = -99;
            const double back = ScanDegrees(text, pos, false, status);
            EXPECT_EQ(status, 0) << text;
            EXPECT_EQ(pos, static_cast<int>(text.size()) + 1) << text;
            // Half a unit of the last of the 4 decimals of degrees, minutes or seconds.
            const double unit = f == dfDeg ? 1.0 : (f == dfDegMin ? 60.0 : 3600.0);
            // In dfDegMinSec the last digit is 1e-4 of a second, so half of it is 0.5e-4/3600 of a
            // degree, about 1.4e-8. The 1e-12 allows for binary rounding.
            EXPECT_NEAR(back, x, 0.5e-4 / unit + 1e-12) << text;
        }
    }
}

TEST(Math1TextScan, ScanDateTimeFormats) {
    struct Case {
        std::string Text;
        std::string Format;
        TLanguage Language;
        int Pos;
        double Expected;
        int PosAfter;
    };
    // Letters in the format are fields and everything else must match literally. A failed scan
    // returns 0 and leaves pos where it was; a successful one leaves pos just past the matched
    // text. The cases expect "yy" 24 to give 2024 and 99 to give 1999, a format with no year to
    // give 1899, and month names to be matched without regard to case.
    const Case cases[] = {
        {"20240229123456", "yyyymmddHHMMSS", lgUnknown, 1, MakeDateTime(2024, 2, 29, 12, 34, 56, 0), 15},
        {"20230229123456", "yyyymmddHHMMSS", lgUnknown, 1, 0, 1},  // no 29 February in 2023
        {"at 20240101000000Z", "yyyymmddHHMMSS", lgUnknown, 4, MakeDate(2024, 1, 1), 18},
        {"12-Mar-2024", "dd-mmm-yyyy", lgEnglish, 1, MakeDate(2024, 3, 12), 12},
        {"12-MAR-2024", "dd-mmm-yyyy", lgEnglish, 1, MakeDate(2024, 3, 12), 12},
        {"12-M\xE4r-2024", "dd-mmm-yyyy", lgGerman, 1, MakeDate(2024, 3, 12), 12},
        {"3 juin 2024", "d mmm yyyy", lgFrench, 1, 0, 1},  // "d" is a literal, not a field
        {"03 juin 2024", "dd mmm yyyy", lgFrench, 1, MakeDate(2024, 6, 3), 13},
        {"M05/07", "mmm/dd", lgUnknown, 1, MakeDate(1899, 5, 7), 7},
        {"24/05/07", "yy/mm/dd", lgUnknown, 1, MakeDate(2024, 5, 7), 9},
        {"99/05/07", "yy/mm/dd", lgUnknown, 1, MakeDate(1999, 5, 7), 9},
        {"12:30", "HH:MM", lgUnknown, 1, MakeTime(12, 30, 0, 0), 6},
        {"12:30", "HH-MM", lgUnknown, 1, 0, 1},
        {"24:00", "HH:MM", lgUnknown, 1, 0, 1},
        {"2024130", "yyyymmdd", lgUnknown, 1, 0, 1},  // too short
        {"20241301", "yyyymmdd", lgUnknown, 1, 0, 1},  // month 13
        {"2024 101", "yyyymmdd", lgUnknown, 1, 0, 1},
        {"2024", "yyyy", lgUnknown, 5, 0, 5},  // pos beyond the text
        {"2024", "yyyy", lgUnknown, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int pos = c.Pos;
        // The result is compared exactly with MakeDateTime or MakeDate, so the time of day must
        // add in with no rounding error.
        EXPECT_EQ(ScanDateTime(c.Text, c.Format, c.Language, pos), c.Expected) << c.Text << " / " << c.Format;
        EXPECT_EQ(pos, c.PosAfter) << c.Text << " / " << c.Format;
    }
}

TEST(Math1TextScan, Validators) {
    struct Case {
        std::string Text;
        bool AllowExponent;
        int Separator;
        bool Valid;
    };
    // The cases show that blanks around the number are allowed but a tab is not. Only syntax is
    // checked, so "1e400" is valid. dsSystem accepts no separator at all.
    const Case doubles[] = {
        {" 1.5e3 ", true, dsDot, true},  {"1.5e3", false, dsDot, false}, {"1,5", true, dsComma, true},
        {"1,5", true, dsDot, false},     {"1.5", true, dsSystem, false}, {"15", true, dsSystem, true},
        {"", true, dsDot, false},        {"   ", true, dsDot, false},     {".", true, dsDot, false},
        {"-", true, dsDot, false},       {"2E", true, dsDot, false},      {"1 2", true, dsDot, false},
        {"+.5", true, dsDot, true},      {"5.", true, dsDot, true},       {"-1e-7", true, dsBoth, true},
        {"1.5.", true, dsDot, false},    {"1e400", true, dsDot, true},    {"0x10", true, dsDot, false},
        {"\t1", true, dsDot, false},
    };
    for (const Case& c : doubles) {
        EXPECT_EQ(IsValidDouble(c.Text, c.AllowExponent, c.Separator), c.Valid) << "\"" << c.Text << "\"";
        // IsValidFPNum has no exponent flag, so it is compared only on the cases that allow
        // exponents.
        if (c.AllowExponent) {
            EXPECT_EQ(IsValidFPNum(c.Text, c.Separator), c.Valid) << "\"" << c.Text << "\"";
        }
    }
    // Hex validity allows surrounding blanks, a "$" prefix and mixed-case digits, but not a lone
    // "$" or a sign.
    EXPECT_TRUE(IsValidHex(" $FF "));
    EXPECT_TRUE(IsValidHex("00aBcD"));
    EXPECT_FALSE(IsValidHex("FFG"));
    EXPECT_FALSE(IsValidHex("$"));
    EXPECT_FALSE(IsValidHex(""));
    EXPECT_FALSE(IsValidHex("-1"));
    EXPECT_TRUE(IsValidOct("777"));
    EXPECT_FALSE(IsValidOct("778"));
    EXPECT_TRUE(IsValidBin(" 0101"));
    EXPECT_FALSE(IsValidBin("102"));
    // A blank inside the digits makes a binary text invalid, although blanks around it are
    // accepted.
    EXPECT_FALSE(IsValidBin("1 0"));
    EXPECT_TRUE(IsValidDecInt("-2147483648"));
    EXPECT_TRUE(IsValidDecInt(" +12 "));
    EXPECT_TRUE(IsValidDecInt("007"));
    EXPECT_FALSE(IsValidDecInt("2147483648"));  // a valid text always converts to an int
    EXPECT_FALSE(IsValidDecInt("1.0"));
    EXPECT_FALSE(IsValidDecInt(""));
    EXPECT_FALSE(IsValidDecInt("-"));
    EXPECT_FALSE(IsValidDecInt("1-"));
}

// ---- Degrees ------------------------------------------------------------------------------------

TEST(Math1TextDegrees, ConvertDegreesKeepsTheSign) {
    struct Case {
        double Deg, Min, Sec;
        TDegreeFormat From, To;
        double ExpDeg, ExpMin, ExpSec;
    };
    // Converting to dfDeg ignores and clears the incoming minutes and seconds: 10.5, 7, 7 becomes
    // 10.5, 0, 0. Only the degrees carry the sign. As a worked case, 10.5125 degrees gives 30.75
    // minutes, which is 30 minutes and 45 seconds. dfNumeric on either side leaves all three
    // values as they were.
    const Case cases[] = {
        {10.5, 7, 7, dfDeg, dfDeg, 10.5, 0, 0},
        {-10.5, 0, 0, dfDeg, dfDegMin, -10, 30, 0},
        {-10, 30, 0, dfDegMin, dfDeg, -10.5, 0, 0},  // and back again
        {10.5125, 0, 0, dfDeg, dfDegMinSec, 10, 30, 45},
        {-10, 30, 45, dfDegMinSec, dfDeg, -10.5125, 0, 0},
        {10, 30.5, 9, dfDegMin, dfDegMinSec, 10, 30, 30},
        {10, 30.5, 9, dfDegMin, dfDegMin, 10, 30.5, 0},
        {10, 30, 45, dfDegMinSec, dfDegMin, 10, 30.75, 0},
        {10, 30, 45, dfDegMinSec, dfDegMinSec, 10, 30, 45},
        {10.5, 1, 2, dfNumeric, dfDeg, 10.5, 1, 2},
        {10.5, 1, 2, dfDeg, dfNumeric, 10.5, 1, 2},
    };
    for (const Case& c : cases) {
        double d = c.Deg, m = c.Min, s = c.Sec;
        ConvertDegrees(d, m, s, c.From, c.To);
        EXPECT_NEAR(d, c.ExpDeg, 1e-12) << c.Deg << " " << int(c.From) << "->" << int(c.To);
        EXPECT_NEAR(m, c.ExpMin, 1e-9) << c.Deg << " " << int(c.From) << "->" << int(c.To);
        EXPECT_NEAR(s, c.ExpSec, 1e-9) << c.Deg << " " << int(c.From) << "->" << int(c.To);
    }
    // Angles between -1 and 0 keep their sign on a negative zero.
    double d = -0.5, m = 0, s = 0;
    ConvertDegrees(d, m, s, dfDeg, dfDegMinSec);
    // The result is a negative zero: it compares equal to 0.0, and signbit shows the minus that
    // the way back needs.
    EXPECT_TRUE(d == 0.0 && std::signbit(d));
    EXPECT_EQ(m, 30);
    ConvertDegrees(d, m, s, dfDegMinSec, dfDeg);
    // Going back reads the sign from the negative zero, so 0 degrees and 30 minutes become -0.5
    // and not 0.5.
    EXPECT_EQ(d, -0.5);
    // Every layout converts back to the angle it came from.
    for (double angle : {-359.99, -123.456789, -0.01, 0.0, 0.75, 45.5125, 271.999}) {
        for (TDegreeFormat f : {dfDegMin, dfDegMinSec}) {
            double a = angle, b = 0, c = 0;
            ConvertDegrees(a, b, c, dfDeg, f);
            ConvertDegrees(a, b, c, f, dfDeg);
            EXPECT_NEAR(a, angle, 1e-9) << angle << " via " << int(f);
        }
    }
}

TEST(Math1TextDegrees, ConvertDegreesChecksMinutesAndSeconds) {
    struct Case {
        double Min, Sec;
        const char* Message;
    };
    // Minutes and seconds must lie between 0 and 60. NaN fails, and so does any negative value,
    // even the -0.5 that a negative angle might suggest.
    const Case cases[] = {
        {61, 0, "ConvertDegrees: invalid range of minutes"},
        {-0.5, 0, "ConvertDegrees: invalid range of minutes"},
        {NaN, 0, "ConvertDegrees: invalid range of minutes"},
        {0, 60.5, "ConvertDegrees: invalid range of seconds"},
        {0, -1, "ConvertDegrees: invalid range of seconds"},
    };
    for (const Case& c : cases) {
        for (TDegreeFormat to : {dfDeg, dfNumeric}) {
            double d = 1, m = c.Min, s = c.Sec;
            try {
                // The range check runs even when the source is dfDeg and the target is dfNumeric,
                // although without bad input those conversions change nothing.
                ConvertDegrees(d, m, s, dfDeg, to);
                ADD_FAILURE() << "no exception for " << c.Min << ", " << c.Sec;
            } catch (const EZELMath1Error& e) {
                // Unlike the hex readers, ConvertDegrees throws the module's own EZELMath1Error.
                EXPECT_STREQ(e.what(), c.Message);
            }
        }
    }
    double d = 1, m = 60, s = 60;
    EXPECT_NO_THROW(ConvertDegrees(d, m, s, dfDegMinSec, dfDeg));
    // A value of exactly 60 is allowed for both minutes and seconds: 1 + 60/60 + 60/3600 degrees.
    EXPECT_EQ(d, 1 + 1 + 1 / 60.0);
}

TEST(Math1TextDegrees, RoundDegreesToNiceSteps) {
    struct Case {
        int Deg, Min, Sec;
        bool Up;
        int ExpDeg, ExpMin, ExpSec;
    };
    // The cases show steps of 5, 10, 90, 180 and 360, with 360 as the ceiling in both directions,
    // even for INT_MAX. Angles under a degree are rounded in minutes and angles under a minute in
    // seconds. An exact step stays put, while any excess moves up a step: 5°0'1" up gives 10°.
    // Rounding up carries into the next unit, so 45' gives 1°. A negative part gives all zeros.
    const Case cases[] = {
        {7, 0, 0, false, 5, 0, 0},      {7, 0, 0, true, 10, 0, 0},     {5, 0, 0, true, 5, 0, 0},
        {5, 0, 1, true, 10, 0, 0},      {2, 30, 0, false, 2, 0, 0},    {1, 0, 0, false, 1, 0, 0},
        {100, 0, 0, false, 90, 0, 0},   {100, 0, 0, true, 180, 0, 0},  {400, 0, 0, false, 360, 0, 0},
        {400, 0, 0, true, 360, 0, 0},   {3, 59, 99, true, 5, 0, 0},    {0, 7, 0, false, 0, 5, 0},
        {0, 7, 0, true, 0, 10, 0},      {0, 45, 0, true, 1, 0, 0},     {0, 5, 30, true, 0, 10, 0},
        {0, 5, 30, false, 0, 5, 0},     {0, 75, 0, false, 0, 30, 0},   {0, 0, 7, false, 0, 0, 5},
        {0, 0, 7, true, 0, 0, 10},      {0, 0, 45, true, 0, 1, 0},     {0, 0, 30, true, 0, 0, 30},
        {0, 0, 0, true, 0, 0, 0},       {-1, 5, 5, true, 0, 0, 0},     {3, -5, 5, false, 0, 0, 0},
        {INT_MAX, 0, 0, false, 360, 0, 0},
    };
    for (const Case& c : cases) {
        int d = c.Deg, m = c.Min, s = c.Sec;
        RoundDegrees(d, m, s, c.Up);
        EXPECT_EQ(d, c.ExpDeg) << c.Deg << " " << c.Min << " " << c.Sec << " up " << c.Up;
        EXPECT_EQ(m, c.ExpMin) << c.Deg << " " << c.Min << " " << c.Sec << " up " << c.Up;
        EXPECT_EQ(s, c.ExpSec) << c.Deg << " " << c.Min << " " << c.Sec << " up " << c.Up;
    }
}

TEST(Math1TextDegrees, DegreeToStrLayouts) {
    struct Case {
        double X;
        TDegreeFormat Format;
        int Decimals;
        std::string Expected;
    };
    // Minutes and seconds are padded with blanks to two places before the point, and the decimals
    // apply only to the last unit. Rounding carries upward: 0.0875 degrees is 5.25 minutes,
    // written as 5' 15.0". -0.001 degrees is 0.06 minutes, which rounds to 0.1 and keeps its "-0"
    // sign, while -0.0001 rounds to zero and loses the sign.
    const Case cases[] = {
        {12.5, dfDeg, 2, "12.50" + Deg},
        {12.5, dfDegMin, 1, "12" + Deg + " 30.0'"},
        {12.5, dfDegMinSec, 1, "12" + Deg + " 30'  0.0\""},
        {-0.5, dfDegMin, 1, "-0" + Deg + " 30.0'"},
        {-10.5, dfDegMin, 0, "-10" + Deg + "  30'"},
        {10.99999, dfDegMin, 1, "11" + Deg + "  0.0'"},  // 59.9994' rounds into the next degree
        {12 + 30 / 60.0 + 15 / 3600.0, dfDegMinSec, 0, "12" + Deg + " 30'  15\""},
        {0.0875, dfDegMinSec, 1, "0" + Deg + "  5' 15.0\""},
        {-0.0001, dfDegMin, 1, "0" + Deg + "  0.0'"},  // rounds to zero: no "-0"
        {-0.001, dfDegMin, 1, "-0" + Deg + "  0.1'"},
        {12.5, dfNumeric, 3, "12.500"},
        {1.0 / 3, dfDeg, 12, "0.33333333" + Deg},  // decimals clamped to 8
        {1, dfDeg, -3, "1" + Deg},
        {NaN, dfDegMin, 2, "NaN" + Deg},
        {-Inf, dfDegMinSec, 2, "-Inf" + Deg},
        {NaN, dfNumeric, 2, "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(DegreeToStr(c.X, c.Format, c.Decimals), c.Expected) << c.X;
    // At 1e308 the whole degrees are written out in full, and the fraction of such a double is
    // zero, so the minutes and seconds show as zero in the fixed-width tail of 11 characters.
    const std::string huge = DegreeToStr(1e308, dfDegMinSec, 1);
    EXPECT_EQ(huge.substr(0, 4), "1000");
    EXPECT_EQ(huge.substr(huge.size() - 11), Deg + "  0'  0.0\"");
}

} // namespace
