/*
 * Exercises the string helpers of namespace zel with table-driven gtest cases. Each test lists
 * inputs and expected results in a local array, loops over it, and streams the inputs into the
 * failure message so a failing row can be identified. The 1-based position functions get extreme
 * ints, and the cp1252 case and UTF-8 conversions are checked on every byte. The number formatters
 * and parsers are checked against each other, so text written by one reads back through the other.
 * The only shared state touched is the process-wide decimal separator, which the last test puts
 * back with ResetProcessState.
 */
#include <zel/platform/random.h>
#include <zel/platform/startup.h>
#include <zel/platform/strutil.h>

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zel {
namespace {

// Extreme values used as indexes and counts; the expected results show they are clamped like any
// other out-of-range value.
constexpr int IMax = INT_MAX;
constexpr int IMin = INT_MIN;

// ---- 1-based substring operations -------------------------------------------------------------

TEST(StrPositions, SubTextClampsEveryArgument) {
    // Positions are 1-based, so index 2 count 3 of "abcdef" gives "bcd". An index below 1 starts
    // at the first character with the count unchanged, so {"abc", 0, 2} gives "ab". A count past
    // the end stops at the end. A count of zero or below, or an index past the length, gives an
    // empty string.
    struct Case { const char* S; int Index; int Count; const char* Expected; };
    const Case cases[] = {
        {"abcdef", 2, 3, "bcd"}, {"abc", 1, 3, "abc"},    {"abc", 0, 2, "ab"},
        {"abc", -5, 2, "ab"},    {"abc", IMin, IMax, "abc"}, {"abc", 3, 99, "c"},
        {"abc", 3, IMax, "c"},   {"abc", 4, 1, ""},       {"abc", IMax, IMax, ""},
        {"abc", 1, 0, ""},       {"abc", 1, -1, ""},      {"abc", 2, IMin, ""},
        {"", 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubText(c.S, c.Index, c.Count), c.Expected) << c.S << " " << c.Index << " " << c.Count;
}

TEST(StrPositions, FindTextFindsFromOffset) {
    // FindText returns the 1-based position of the first match at or after Offset, or 0 when there
    // is none. An offset below 1 searches from the start, and an empty needle never matches.
    struct Case { const char* Sub; const char* S; int Offset; int Expected; };
    const Case cases[] = {
        {"b", "abcb", 1, 2},  {"b", "abcb", 3, 4},    {"b", "abcb", 5, 0},   {"b", "abcb", IMax, 0},
        {"bc", "abc", IMin, 2}, {"bc", "abc", 0, 2},  {"c", "abc", 3, 3},    {"", "abc", 1, 0},
        {"x", "abc", 1, 0},   {"abc", "ab", 1, 0},    {"a", "", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindText(c.Sub, c.S, c.Offset), c.Expected) << c.Sub << " in " << c.S << " from " << c.Offset;
    // Without an offset the search starts at position 1.
    EXPECT_EQ(FindText("c", "abc"), 3);
}

TEST(StrPositions, EraseTextIgnoresOutOfRange) {
    // Unlike SubText, an index outside 1..length leaves the string unchanged instead of being
    // clamped, so {"abc", 0, 1} stays "abc". Only the count is clamped to the end, so index 2 with
    // IMax leaves "a".
    struct Case { const char* S; int Index; int Count; const char* Expected; };
    const Case cases[] = {
        {"abcdef", 2, 3, "aef"}, {"abc", 1, 3, ""},        {"abc", 2, IMax, "a"},
        {"abc", 0, 1, "abc"},    {"abc", IMin, 5, "abc"},  {"abc", 4, 1, "abc"},
        {"abc", IMax, IMax, "abc"}, {"abc", 1, 0, "abc"},  {"abc", 1, -3, "abc"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, since EraseText changes its argument in place.
        std::string s = c.S;
        EraseText(s, c.Index, c.Count);
        EXPECT_EQ(s, c.Expected) << c.S << " " << c.Index << " " << c.Count;
    }
}

TEST(StrPositions, InsertTextClampsIndex) {
    // The text goes before the character at Index, so index 2 in "abc" gives "aXYbc". Any index up
    // to 1 inserts at the front, and any index past the length appends.
    struct Case { const char* Source; int Index; const char* Expected; };
    const Case cases[] = {
        {"XY", 2, "aXYbc"}, {"XY", 1, "XYabc"},    {"XY", 0, "XYabc"}, {"XY", IMin, "XYabc"},
        {"XY", 3, "abXYc"}, {"XY", 4, "abcXY"},    {"XY", IMax, "abcXY"}, {"", 2, "abc"},
    };
    for (const Case& c : cases) {
        std::string s = "abc";
        InsertText(c.Source, s, c.Index);
        EXPECT_EQ(s, c.Expected) << c.Source << " at " << c.Index;
    }
}

// ---- Case mapping -------------------------------------------------------------------------------

char B(unsigned Byte) {
    // Turns a byte value into a char, so bytes above 0x7F can be written as hex numbers in the
    // tables below whatever the signedness of char.
    return static_cast<char>(Byte);
}

TEST(CaseMapping, AnsiLetterPairs) {
    // Each pair is checked in both directions, and each function must leave a letter that already
    // has the target case alone.
    struct Pair { unsigned Upper; unsigned Lower; };
    const Pair pairs[] = {
        {'A', 'a'}, {'Z', 'z'}, {0xC0, 0xE0}, {0xC9, 0xE9}, {0xDE, 0xFE},  // À à, É é, Þ þ
        {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF},          // Š š, Œ œ, Ž ž, Ÿ ÿ
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(ToUpperCp1252(B(p.Lower)), B(p.Upper)) << std::hex << p.Lower;
        EXPECT_EQ(ToLowerCp1252(B(p.Upper)), B(p.Lower)) << std::hex << p.Upper;
        EXPECT_EQ(ToUpperCp1252(B(p.Upper)), B(p.Upper)) << std::hex << p.Upper;
        EXPECT_EQ(ToLowerCp1252(B(p.Lower)), B(p.Lower)) << std::hex << p.Lower;
    }
}

TEST(CaseMapping, CharactersWithoutPartnerStay) {
    // ß, µ, ×, ÷, €, a digit, and the control and punctuation neighbours of the letter ranges.
    const unsigned same[] = {0xDF, 0xB5, 0xD7, 0xF7, 0x80, '1', '@', '[', '`', '{', 0xBF, 0x00};
    for (unsigned c : same) {
        EXPECT_EQ(ToUpperCp1252(B(c)), B(c)) << std::hex << c;
        EXPECT_EQ(ToLowerCp1252(B(c)), B(c)) << std::hex << c;
    }
}

// For every byte, a change made by one mapping must be undone by the other, so the upper and lower
// tables stay consistent with each other.
TEST(CaseMapping, TablesAreInverseOnEveryByte) {
    for (unsigned c = 0; c < 256; ++c) {
        const char up = ToUpperCp1252(B(c));
        if (up != B(c)) {
            EXPECT_EQ(ToLowerCp1252(up), B(c)) << std::hex << c;
        }
        const char low = ToLowerCp1252(B(c));
        if (low != B(c)) {
            EXPECT_EQ(ToUpperCp1252(low), B(c)) << std::hex << c;
        }
        // The ASCII functions touch nothing outside ASCII.
        if (c >= 0x80) {
            EXPECT_EQ(ToUpperAscii(B(c)), B(c));
            EXPECT_EQ(ToLowerAscii(B(c)), B(c));
        }
    }
}

// ß and × have no partner and pass through both cp1252 functions. The ASCII functions change only
// a-z and A-Z, leaving š, ÿ and é as they are.
TEST(CaseMapping, Strings) {
    // "Straße šÿ é×" in cp1252.
    const std::string text = "Stra\xDF" "e \x9A\xFF \xE9\xD7";
    EXPECT_EQ(ToUpperCp1252(text), "STRA\xDF" "E \x8A\x9F \xC9\xD7");
    EXPECT_EQ(ToLowerCp1252(text), "stra\xDF" "e \x9A\xFF \xE9\xD7");
    EXPECT_EQ(ToUpperAscii(text), "STRA\xDF" "E \x9A\xFF \xE9\xD7");
    EXPECT_EQ(ToLowerAscii("ABC \xC9"), "abc \xC9");
}

// ---- cp1252 <-> UTF-8 ---------------------------------------------------------------------------

TEST(Utf8Conversion, EncodesCp1252) {
    // Every row is checked both ways, so the mapping must be one-to-one on these bytes. The holes
    // at 0x81 and 0x9D become the two-byte UTF-8 forms of the code points with the same number,
    // which lets them convert back.
    struct Case { const char* Ansi; const char* Utf8; };
    const Case cases[] = {
        {"A", "A"},                  {"\x80", "\xE2\x82\xAC"},  // €
        {"\x81", "\xC2\x81"},        {"\x9D", "\xC2\x9D"},      // holes
        {"\x99", "\xE2\x84\xA2"},    {"\x9F", "\xC5\xB8"},      // ™, Ÿ
        {"\xA0", "\xC2\xA0"},        {"\xE9", "\xC3\xA9"},      // no-break space, é
        {"\xFF", "\xC3\xBF"},        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.Ansi), c.Utf8) << c.Ansi;
        EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Ansi) << c.Utf8;
    }
}

// All 256 bytes, holes included, must come back unchanged after a trip through UTF-8.
TEST(Utf8Conversion, RoundTripOfAllBytes) {
    std::string all;
    for (unsigned c = 0; c < 256; ++c) all += B(c);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

// Invalid input gives one '?' per maximal subpart. A valid prefix cut short counts once, so
// "\xE2\x82x" gives "?x". A byte that cannot continue a valid sequence starts a new subpart, so
// the overlong "\xC0\xAF" gives two and the surrogate "\xED\xA0\x80" gives three. A well-formed
// character with no cp1252 byte gives a single '?', whatever its length.
TEST(Utf8Conversion, OneQuestionMarkPerMaximalSubpart) {
    struct Case { const char* Utf8; const char* Ansi; };
    const Case cases[] = {
        {"\xE2\x82", "?"},                 // € cut short
        {"\xE2\x82x", "?x"},
        {"a\xC3", "a?"},
        {"\xC3\xA9\xC3", "\xE9?"},
        {"\x80", "?"},                     // lone continuation byte
        {"\xFF", "?"},
        {"\xC0\xAF", "??"},                // overlong '/'
        {"\xE0\x80\xAF", "???"},           // overlong, three bytes
        {"\xF0\x8F\xBF\xBF", "????"},      // overlong, four bytes
        {"\xED\xA0\x80", "???"},           // surrogate U+D800
        {"\xF4\x90\x80\x80", "????"},      // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", "?????"}, // five-byte form
        {"\xC2\x80", "?"},                 // U+0080: no cp1252 byte
        {"\xED\x9F\xBF", "?"},             // U+D7FF: valid, no cp1252 byte
        {"\xF0\x9F\x98\x80", "?"},         // U+1F600
        {"\xF4\x8F\xBF\xBF", "?"},         // U+10FFFF
        {"\xEF\xBF\xBD", "?"},             // U+FFFD
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Ansi) << c.Utf8;
}

// ---- Number text --------------------------------------------------------------------------------

TEST(StrNumberText, FormatInt) {
    // The int64 minimum, whose magnitude is one more than the maximum, must still print in full.
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-17), "-17");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(StrNumberText, TryParseInt) {
    // Spaces and tabs may surround the number, but a leading newline fails. One optional sign and
    // leading zeros are allowed. Anything else fails, such as hex, '$', a point or an exponent,
    // and so does any value outside int.
    struct Case { const char* Text; bool Ok; int Value; };
    const Case cases[] = {
        {"0", true, 0},          {"  42\t", true, 42},    {"+7", true, 7},       {"007", true, 7},
        {"-2147483648", true, IMin}, {"2147483647", true, IMax},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999999", false, 0},
        {"", false, 0},          {" ", false, 0},         {"+", false, 0},       {"-", false, 0},
        {"+-5", false, 0},       {"1 2", false, 0},       {"12a", false, 0},     {"0x10", false, 0},
        {"$10", false, 0},       {"1.0", false, 0},       {"\n5", false, 0},     {"1e3", false, 0},
    };
    for (const Case& c : cases) {
        // -99 is a marker: a failed parse must leave the output untouched, and ParseIntOr must
        // return its fallback.
        int v = -99;
        EXPECT_EQ(TryParseInt(c.Text, v), c.Ok) << c.Text;
        EXPECT_EQ(v, c.Ok ? c.Value : -99) << c.Text;
        EXPECT_EQ(ParseIntOr(c.Text, -99), c.Ok ? c.Value : -99) << c.Text;
    }
}

TEST(StrNumberText, TryParseInt64) {
    constexpr auto lo = std::numeric_limits<std::int64_t>::min();
    constexpr auto hi = std::numeric_limits<std::int64_t>::max();
    // Same rules at 64 bits; the last out-of-range number lies beyond even the unsigned 64-bit
    // range.
    struct Case { const char* Text; bool Ok; std::int64_t Value; };
    const Case cases[] = {
        {"-9223372036854775808", true, lo}, {" 9223372036854775807 ", true, hi},
        {"4294967296", true, 4294967296},   {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0}, {"18446744073709551616", false, 0}, {"x", false, 0},
    };
    for (const Case& c : cases) {
        std::int64_t v = -99;
        EXPECT_EQ(TryParseInt64(c.Text, v), c.Ok) << c.Text;
        EXPECT_EQ(v, c.Ok ? c.Value : -99) << c.Text;
    }
}

TEST(StrNumberText, FormatShortest) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case { double V; const char* Text; };
    // The sign is kept on -0 and the infinities but not on NaN, and exponents get at least two
    // digits, as in "1e-05".
    const Case cases[] = {
        {0.0, "0"},       {-0.0, "-0"},      {0.1, "0.1"},     {100.0, "100"},   {-2.5, "-2.5"},
        {1e20, "1e+20"},  {1e-5, "1e-05"},   {0.001, "0.001"}, {123456789012345680.0, "123456789012345680"},
        {DBL_MAX, "1.7976931348623157e+308"}, {5e-324, "5e-324"},
        {std::nan(""), "NaN"}, {-std::nan(""), "NaN"}, {inf, "Inf"}, {-inf, "-Inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatShortest(c.V), c.Text);
}

// What FormatShortest writes into a file reads back as the same double: the same bits, and a NaN
// (of any sign and payload) as a NaN.
TEST(StrNumberText, ShortestTextReadsBackExactly) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {
        0.0, -0.0, inf, -inf, std::nan(""), -std::nan(""), std::bit_cast<double>(0x7FF0000000000001ull),
        DBL_MAX, -DBL_MAX, DBL_MIN, std::nextafter(DBL_MIN, 0.0), 5e-324, -5e-324, 0.1, 1e23, 9007199254740993.0,
    };
    // A fixed seed makes the random patterns the same on every run.
    RandomGenerator g(6907);
    // Reinterpreted random 64-bit patterns cover subnormals, both signs and many magnitudes.
    for (int i = 0; i < 2000; ++i) values.push_back(std::bit_cast<double>(g.Next()));
    // Every bit pattern with an all-ones exponent is an infinity or a NaN; random patterns hit
    // them rarely, so some are made on purpose.
    for (int i = 0; i < 50; ++i) values.push_back(std::bit_cast<double>(g.Next() | 0x7FF0000000000000ull));
    for (const double v : values) {
        double back = 0.0;
        const std::string text = FormatShortest(v);
        ASSERT_TRUE(TryParseFloat(text, back)) << text;
        // Bits are compared rather than values, because 0.0 == -0.0 would hide a lost sign.
        if (std::isnan(v))
            EXPECT_TRUE(std::isnan(back)) << text;
        else
            EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(v)) << text;
    }
}

TEST(StrNumberText, FormatFixedAndExponent) {
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    struct Case { long double V; int Decimals; const char* Fixed; const char* Exp; };
    // Exact ties go to even: 0.125 at two places gives 0.12, 0.375 gives 0.38, 2.5 at none gives 2
    // and 3.5 gives 4. -0.001 rounds to zero yet keeps its sign. The 40-place row shows that at
    // most 30 decimals are written.
    const Case cases[] = {
        {0.125L, 2, "0.12", "1.25e-01"},   // exact ties go to even
        {0.375L, 2, "0.38", "3.75e-01"},
        {2.5L, 0, "2", "2e+00"},
        {3.5L, 0, "4", "4e+00"},
        {1234.5L, -3, "1234", "1e+03"},    // decimals clamp to 0
        {12345.678L, 3, "12345.678", "1.235e+04"},
        {-0.001L, 2, "-0.00", "-1.00e-03"},
        {0.0L, 2, "0.00", "0.00e+00"},
        {0.5L, 40, "0.500000000000000000000000000000", "5.000000000000000000000000000000e-01"},
        {1e20L, 1, "100000000000000000000.0", "1.0e+20"},
        {std::nanl(""), 2, "NaN", "NaN"},
        {inf, 2, "Inf", "Inf"},
        {-inf, 2, "-Inf", "-Inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.V, c.Decimals), c.Fixed) << c.Fixed;
        EXPECT_EQ(FormatExponent(c.V, c.Decimals), c.Exp) << c.Exp;
    }
    // Exponents are not limited to three digits.
    EXPECT_EQ(FormatExponent(1e-4000L, 3), "1.000e-4000");
    // With the 30-place cap, the largest long double is expected to give 4933 integer digits, a
    // point and 30 decimals.
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::max(), 30).size(), 4933u + 31u);
}

TEST(StrNumberText, TryParseFloat) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case { const char* Text; bool Ok; double Value; };
    // Underflow succeeds as zero, even with an exponent of many digits, while overflow fails. Inf
    // is accepted only in that exact spelling with an optional sign, and NaN only unsigned, so the
    // formatters' own texts read back.
    const Case cases[] = {
        {"1.5", true, 1.5},       {" -2.5e3\t", true, -2500.0}, {"+.5", true, 0.5},
        {"5.", true, 5.0},        {"1E2", true, 100.0},         {"0.1", true, 0.1},
        {"1.7976931348623157e308", true, DBL_MAX},              {"4.9e-324", true, 5e-324},
        {"1e-400", true, 0.0},    {"1e-99999999999999999999999", true, 0.0},
        {"0e999999999999999999999", true, 0.0},                 {"000.000", true, 0.0},
        {"1e400", false, 0},      {"1.8e308", false, 0},        {"1e99999999999999999999999", false, 0},
        {"", false, 0},           {" ", false, 0},              {".", false, 0},
        {"e5", false, 0},         {"1e", false, 0},             {"1e+", false, 0},
        {"inf", false, 0},        {"-INF", false, 0},           {"nan", false, 0},
        {"0x1p3", false, 0},      {"1,5", false, 0},            {"1.5.2", false, 0},
        {"--1", false, 0},        {"+-1", false, 0},            {"1 .5", false, 0},
        {"1e5x", false, 0},       {"\n1", false, 0},
        // The formatters' texts of the infinities, in exactly their spelling.
        {"Inf", true, inf},       {"+Inf", true, inf},          {"-Inf", true, -inf},
        {" -Inf\t", true, -inf},  {"INF", false, 0},            {"-inf", false, 0},
        {"Infinity", false, 0},   {"Inf.", false, 0},           {"--Inf", false, 0},
        {"NAN", false, 0},        {"-NaN", false, 0},           {"+NaN", false, 0},
        {"NaN1", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99.0;
        EXPECT_EQ(TryParseFloat(c.Text, v), c.Ok) << c.Text;
        EXPECT_EQ(v, c.Ok ? c.Value : -99.0) << c.Text;
    }
    // Underflow of a negative value keeps its sign; == cannot see that, so signbit checks it.
    double v = 1.0;
    ASSERT_TRUE(TryParseFloat("-1e-400", v));
    EXPECT_TRUE(v == 0.0 && std::signbit(v));
    ASSERT_TRUE(TryParseFloat(" NaN ", v));
    EXPECT_TRUE(std::isnan(v));
}

// Expects '.' on entry, so it relies on no earlier test leaving another separator. It resets the
// process-wide state at the end for the tests that follow.
TEST(StrDecimalSeparator, ResetPutsPointBack) {
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    ResetProcessState();
    EXPECT_EQ(DecimalSeparator(), '.');
}

} // namespace
} // namespace zel
