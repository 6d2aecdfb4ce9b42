// ZEL_stringl number formatting: strff against exact decimal expansions (data/strff_cases.txt,
// made by tools/gen_strff_fixture.py with Python's decimal module), the field rules of strff and
// strffForcePlus, the routines built on strff, ConvertVariant and the small text conversions.
#include <zel/ZEL_stringl.h>

#include <test_support.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace zel;

// Quiet NaN and positive infinity for the tables below, which check how strff, strffForcePlus,
// SigDigStr, AutoFormatData and TimeString handle non-finite input.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// ---- strff: the exact-decimal oracle -----------------------------------------------------------

struct OracleCase {
    // Fixture line number, printed with each mismatch so the case can be found in the data file.
    int Line;
    // Rebuilt as sign times m times 2^e, so the value strff receives is exactly the one the
    // expected text was computed from.
    long double X;
    int FieldWidth;
    int Decimals;
    // Everything after the '|', kept byte for byte, including leading blanks and '*' fill.
    std::string Expected;
};

// Parses one number at offset At with std::from_chars and moves At past it and past at most one
// blank. It returns false and leaves At unchanged on a parse error. Example on "+3 -2 8 1|x" with
// At = 1: m reads "3" (At 3), e reads "-2" (At 6), w reads "8" (At 8), d reads "1" and stops at
// the bar (At 9).
template <typename T>
bool ReadNumber(const std::string& Text, std::size_t& At, T& Value) {
    const char* begin = Text.data() + At;
    const char* end = Text.data() + Text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, Value);
    if (ec != std::errc()) return false;
    // At becomes the offset of the first character from_chars did not consume.
    At = static_cast<std::size_t>(ptr - Text.data());
    // Only one blank is skipped, so a doubled blank makes the next parse fail and the line is
    // reported as malformed.
    if (At < Text.size() && Text[At] == ' ') ++At;
    return true;
}

// Each fixture line is a sign, then mantissa, exponent, width and decimals separated by blanks,
// then '|' and the expected text.
std::vector<OracleCase> ReadOracle() {
    std::vector<OracleCase> cases;
    for (const test::FixtureLine& fixture : test::ReadFixtureLines("base/text/data/strff_cases.txt")) {
        const std::string& text = fixture.Text;
        const int line = fixture.Number;
        const std::size_t bar = text.find('|');
        // Starts after the sign character, which is checked on its own in the condition below.
        std::size_t at = 1;
        std::uint64_t m = 0;
        int e = 0, w = 0, d = 0;
        // The bar test comes first, so a line without '|' fails before its first character is
        // read. The final at == bar rejects any extra text between the decimals and the bar.
        const bool ok = bar != std::string::npos && (text[0] == '+' || text[0] == '-') &&
                        ReadNumber(text, at, m) && ReadNumber(text, at, e) && ReadNumber(text, at, w) &&
                        ReadNumber(text, at, d) && at == bar;
        // A bad line is counted as a failure, but the remaining lines are still read.
        if (!ok) {
            ADD_FAILURE() << "malformed fixture line " << line;
            continue;
        }
        // m < 2^64 is exact in a long double, and the generator only writes representable values.
        const long double magnitude = std::ldexp(static_cast<long double>(m), e);
        // A '-' line with m = 0 yields negative zero, which strff prints without a minus sign (see
        // the field tests).
        cases.push_back({line, text[0] == '-' ? -magnitude : magnitude, w, d, text.substr(bar + 1)});
    }
    return cases;
}

TEST(StrffOracle, MatchesTheExactDecimalExpansion) {
    const std::vector<OracleCase> cases = ReadOracle();
    // Stops the test when the fixture file is absent or truncated, rather than passing on zero
    // cases.
    ASSERT_GT(cases.size(), 1000u) << "fixture missing";
    int failures = 0;
    for (const OracleCase& c : cases) {
        const std::string got = strff(c.X, c.FieldWidth, c.Decimals);
        // failures is only incremented on a mismatch, because && short-circuits. Only the first 20
        // are printed, cut to 200 characters, since some results run to thousands of digits.
        if (got != c.Expected && ++failures <= 20) {
            ADD_FAILURE() << "fixture line " << c.Line << ": strff(x, " << c.FieldWidth << ", "
                          << c.Decimals << ")\n  expected \"" << c.Expected.substr(0, 200)
                          << "\"\n  got      \"" << got.substr(0, 200) << "\"";
        }
    }
    // Counts every mismatch, including those past the first 20 that were not printed.
    EXPECT_EQ(failures, 0);
}

// ---- strff: field rules ------------------------------------------------------------------------

struct FieldCase {
    long double X;
    // A positive width pads with blanks and a negative width pads with zeros after the sign. For
    // example, 3.14159 in width -8 gives "00003.14". A field too narrow for the text grows to fit
    // it.
    int FieldWidth;
    // A negative count selects scientific notation with width minus 7 fraction digits. For
    // example, 1234.5 in width 11 gets 4 fraction digits, giving "1.2345E+03" plus one leading
    // blank.
    int Decimals;
    const char* Expected;
};

TEST(StrffFields, DocumentedExamples) {
    // Ties are rounded away from zero: 0.125 gives "0.13" and 2.5 gives "3". A small negative
    // number keeps its sign ("-0.00"), but negative zero prints as positive. Scientific exponents
    // of 100 and 200 do not fit, and the whole field becomes '*'.
    const FieldCase cases[] = {
        {3.14159L, 8, 2, "    3.14"},
        {3.14159L, -8, 2, "00003.14"},
        {-1.5L, -6, 1, "-001.5"},
        {1.5E200L, 12, -2, "************"},
        {1234.5L, 11, -2, " 1.2345E+03"},
        {0.125L, 1, 2, "0.13"},
        {2.5L, 1, 0, "3"},
        {-0.001L, 1, 2, "-0.00"},
        {-0.0L, 5, 2, " 0.00"},
        {-0.0L, 12, -2, " 0.00000E+00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strff(c.X, c.FieldWidth, c.Decimals), c.Expected)
            << "x=" << static_cast<double>(c.X) << " w=" << c.FieldWidth << " d=" << c.Decimals;
}

// Width sign and decimals are ignored: a negative width still pads with blanks, and width 0 gives
// the bare word.
TEST(StrffFields, NonFiniteValuesAreWordsPaddedWithBlanksOnly) {
    const FieldCase cases[] = {
        {NaN, 6, 2, "   NaN"},  {NaN, -6, 2, "   NaN"},  {Inf, 5, -2, "  Inf"},
        {-Inf, -6, 0, "  -Inf"}, {-Inf, 0, 3, "-Inf"},    {NaN, 0, -2, "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(strff(c.X, c.FieldWidth, c.Decimals), c.Expected);
}

TEST(StrffFields, NarrowScientificFieldsKeepOneFractionDigit) {
    // W - 7 fraction digits, at least one: every width up to 8 gives the same 8 characters, and
    // an exponent overflow fills those 8 with '*'.
    for (int w = 0; w <= 8; ++w) {
        // The exact tie 2.25 rounds up to 2.3 in the single fraction digit left when width 7 or
        // less is requested.
        EXPECT_EQ(strff(-2.25, w, -2), "-2.3E+00") << w;
        // Width 0 keeps a blank where a positive number's sign would go. Any negative width turns
        // that slot into '0'.
        EXPECT_EQ(strff(2.25, -w, -2), w == 0 ? " 2.3E+00" : "02.3E+00") << w;
        // An exponent of 100 fills the full eight characters with '*' for every narrow width.
        EXPECT_EQ(strff(1E100, w, -2), "********") << w;
    }
}

TEST(StrffFields, WideFieldsAndManyDecimals) {
    const std::string wide = strff(-1.5, 5000, 1);
    // 4996 blanks plus the four characters of "-1.5" fill exactly 5000.
    EXPECT_EQ(wide, std::string(4996, ' ') + "-1.5");
    // Zero padding goes between the minus sign and the digits.
    EXPECT_EQ(strff(-1.5, -5000, 1), "-" + std::string(4996, '0') + "1.5");
    // Decimals are capped at 100.
    EXPECT_EQ(strff(0.5, 0, 100000), "0.5" + std::string(99, '0'));
}

TEST(StrffFields, LongDoubleExtremes) {
    // The largest long double has 4933 integer digits; the field grows to hold them.
    const long double big = std::numeric_limits<long double>::max();
    const std::string s = strff(big, 10, 2);
    // 4933 integer digits plus ".00".
    ASSERT_EQ(s.size(), 4933u + 3u);
    EXPECT_EQ(s.substr(0, 10), "1189731495");
    EXPECT_EQ(s.substr(s.size() - 3), ".00");
    // In scientific form the exponent of the largest long double cannot be shown, so the field is
    // all '*'.
    EXPECT_EQ(strff(-big, 12, -2), "************");
    // The smallest denormal rounds to zero, but a negative one keeps its minus sign, unlike -0.0
    // in the documented examples.
    EXPECT_EQ(strff(std::numeric_limits<long double>::denorm_min(), 0, 3), "0.000");
    EXPECT_EQ(strff(-std::numeric_limits<long double>::denorm_min(), 0, 3), "-0.000");
}

TEST(StrffForcePlus, PlusSignWithoutTouchingTheValue) {
    // The '+' takes the last leading blank or replaces a padding zero; otherwise it is prefixed
    // and the field grows by one. Negative values, star fills and NaN keep their strff text,
    // except that stars get the '+' prefixed.
    const FieldCase cases[] = {
        {3.14L, 8, 2, "   +3.14"},          // the last leading blank
        {3.14L, -8, 2, "+0003.14"},         // a zero-padding '0'
        {3.14L, -5, 2, "+3.14"},            // "03.14": the padding zero makes room
        {3.14L, 4, 2, "+3.14"},             // no room: prefixed
        {0.0L, 0, 0, "+0"},
        {0.5L, -3, 1, "+0.5"},              // "0.5": the zero is the value's, so prefixed
        {-0.0L, 0, 1, "+0.0"},
        {-3.14L, 8, 2, "   -3.14"},
        {-3.14L, -8, 2, "-0003.14"},
        {1234.5L, 11, -2, "+1.2345E+03"},
        {1234.5L, -11, -2, "+1.2345E+03"},
        {1E200L, 8, -2, "+********"},       // overflow stars stay whole
        {Inf, 5, 0, " +Inf"},
        {NaN, 5, 0, "  NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strffForcePlus(c.X, c.FieldWidth, c.Decimals), c.Expected)
            << "x=" << static_cast<double>(c.X) << " w=" << c.FieldWidth << " d=" << c.Decimals;
}

// ---- Routines built on strff -------------------------------------------------------------------

struct DoubleCase {
    // Param is the decimal count for FormatData and the number of significant digits for SigDigStr
    // and AutoFormatData.
    double X;
    // AutoFormatData ignores this field; its cases set it to 0.
    int FieldWidth;
    int Param;
    const char* Expected;
};

TEST(FormatData, FixedInsideTheBoundsOfTheDecimalCountScientificOutside) {
    // The fixed range depends on the decimal count. With 8 decimals, 0.99999999 is fixed and 1.0
    // is scientific. With 1 decimal, 9999999.9 is fixed and 1E7 is not. Values whose digits would
    // not show in fixed form (0.5 at 0 decimals, 9E-9 at 8) go scientific, although zero stays
    // fixed. Scientific output here carries 11 fraction digits in width 12, but only one in width
    // 2.
    const DoubleCase cases[] = {
        {0.0, 12, 3, "       0.000"},
        {1E10, 12, 0, " 1.00000000000E+10"},
        {999999999.0, 12, 0, "   999999999"},
        {-999999999.0, 12, 0, "  -999999999"},
        {999999999.5, 12, 0, " 9.99999999500E+08"},
        {0.5, 12, 0, " 5.00000000000E-01"},        // below 1: no digit would show
        {1.0, 12, 0, "           1"},
        {9999999.9, 12, 1, "   9999999.9"},
        {10000000.0, 12, 1, " 1.00000000000E+07"},
        {0.1, 12, 1, "         0.1"},
        {0.99999999, 12, 8, "  0.99999999"},
        {1.0, 12, 8, " 1.00000000000E+00"},
        {1E-8, 12, 8, "  0.00000001"},
        {9E-9, 12, 8, " 9.00000000000E-09"},
        {-0.001, -8, 3, "-000.001"},
        {1.5, 12, 9, " 1.50000000000E+00"},        // decimal counts outside 0..8
        {1.5, 12, -1, " 1.50000000000E+00"},
        {1.5, 2, 9, " 1.5E+00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatData(c.X, c.FieldWidth, c.Param), c.Expected) << c.X << " d=" << c.Param;
}

TEST(SigDigStr, ChoosesFixedOrScientificByTheIntegerDigits) {
    // The integer digit count sets the decimals: 123.456 with 5 significant digits has 3 integer
    // digits, so it keeps 2 decimals. 1000.0 has 4 integer digits, so it keeps 1.
    // 999.9999999999999 counts as 3 integer digits and then rounds up to "1000.00".
    const DoubleCase cases[] = {
        {0.0, 8, 3, "    0.00"},
        {0.0, 8, 0, "       0"},
        {123.456, 10, 5, "    123.46"},
        {-123.456, 10, 5, "   -123.46"},
        {123456.0, 10, 3, "    123456"},            // s < n, fits: fixed without decimals
        {123456.0, 5, 3, " 1.23E+05"},              // s < n, too wide: scientific
        {0.000123456, 6, 4, " 1.235E-04"},          // small number in a narrow field
        {0.000123456, 12, 4, "   0.0001235"},
        {999.9999999999999, 10, 5, "   1000.00"},   // three integer digits, counted exactly
        {1000.0, 10, 5, "    1000.0"},
        {NaN, 6, 3, "   NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SigDigStr(c.X, c.FieldWidth, c.Param), c.Expected) << c.X << " s=" << c.Param;
    // A true fourth argument drops the padding blanks; false keeps them, the same as the
    // three-argument calls.
    EXPECT_EQ(SigDigStr(123.456, 10, 5, true), "123.46");
    EXPECT_EQ(SigDigStr(123.456, 10, 5, false), "    123.46");
    EXPECT_EQ(SigDigStr(0.000123456, 6, 4, true), "1.235E-04");
}

TEST(AutoFormatData, SignificantDigitsWithoutBlanks) {
    // The leading zero of a number below 1 counts as a digit, so 0.5 with 3 digits gives "0.50".
    // Digits are clamped, so 1 becomes 2 ("3.1") and 40 gives "0." plus 15 threes. Rounding 999.96
    // to 1000.0 stays fixed, while 1000.0 itself goes scientific.
    const DoubleCase cases[] = {
        {0.0, 0, 4, "0.000"},
        {3.14159, 0, 4, "3.142"},
        {0.5, 0, 3, "0.50"},
        {0.1, 0, 3, "0.10"},              // the double 0.1 lies above 1/10: fixed
        {0.05, 0, 3, "5.00E-02"},
        {123.456, 0, 4, "123.5"},
        {999.96, 0, 4, "1000.0"},
        {1000.0, 0, 4, "1.000E+03"},
        {-2.5, 0, 2, "-2.5"},
        {3.14159, 0, 1, "3.1"},           // Digits clamped to 2..16
        {1.0 / 3.0, 0, 40, "0.333333333333333"},
        {1E200, 0, 4, "**********"},
        {NaN, 0, 4, "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(AutoFormatData(c.X, c.Param), c.Expected) << c.X;
    // A true third argument writes a comma as the decimal character, in fixed and scientific form
    // alike.
    EXPECT_EQ(AutoFormatData(3.14159, 4, true), "3,142");
    EXPECT_EQ(AutoFormatData(1000.0, 4, true), "1,000E+03");
    EXPECT_EQ(AutoFormatData(3.14159, 4, false), "3.142");
}

TEST(CreateParList, ListsWithBracketsLimitsAndTrailingComma) {
    // Arguments are the list, a trailing-comma flag, an element limit and a bracket flag. A limit
    // of 0 or -1 lists everything, and a limit equal to the count adds no "...".
    const TIntArray five = {1, 2, 3, 4, 5};
    EXPECT_EQ(CreateParList(TIntArray{}, false, 0, true), "[]");
    EXPECT_EQ(CreateParList(TIntArray{}, false, 0, false), "");
    EXPECT_EQ(CreateParList(TIntArray{}, true, 0, false), ",");
    EXPECT_EQ(CreateParList(five, false, 3, true), "[1,2,3,...]");
    EXPECT_EQ(CreateParList(five, false, 3, false), "1,2,3,...");
    EXPECT_EQ(CreateParList(five, true, 0, true), "[1,2,3,4,5],");
    EXPECT_EQ(CreateParList(five, false, 5, false), "1,2,3,4,5");
    EXPECT_EQ(CreateParList(five, false, -1, true), "[1,2,3,4,5]");
    EXPECT_EQ(CreateParList(TIntArray{-7, 2147483647}, false, 0, true), "[-7,2147483647]");
    // Any nonzero element is written as TRUE.
    EXPECT_EQ(CreateParList(TBoolArray{1, 0, 2}, false, 0, true), "[TRUE,FALSE,TRUE]");
    // The double overload takes the limit (2) and then the significant digits (3): 0.5 becomes
    // "0.50" and 1234.5 becomes "1.23E+03", as AutoFormatData writes them.
    EXPECT_EQ(CreateParList(TDoubleArray{0.5, 1234.5, 0.0}, false, 2, 3, true), "[0.50,1.23E+03,...]");
}

// ---- ConvertVariant ----------------------------------------------------------------------------

Variant Ints(std::initializer_list<int> Values, int LowBound = 0) {
    // Builds a one-dimensional array of 32-bit integer Variants whose first index is LowBound.
    std::vector<Variant> items;
    for (int v : Values) items.emplace_back(static_cast<std::int32_t>(v));
    return Variant::Array(std::move(items), LowBound);
}

// An array of Count arrays made by Make(i).
template <typename F>
Variant ArrayOf(int Count, F Make, int LowBound = 0) {
    // Make(i) gives element i, so nesting ArrayOf calls builds two- and three-dimensional arrays.
    std::vector<Variant> items;
    for (int i = 0; i < Count; ++i) items.push_back(Make(i));
    return Variant::Array(std::move(items), LowBound);
}

TEST(ConvertVariant, Scalars) {
    // Floating values use scientific form with 3 fraction digits and a sign slot, as in "
    // 1.235E+03". Currency and date Variants are not formatted; they print "(unknown type: ...)"
    // with a number instead.
    EXPECT_EQ(ConvertVariant(Variant::Null()), "NULL");
    EXPECT_EQ(ConvertVariant(Variant(static_cast<std::int8_t>(-5))), "-5");
    EXPECT_EQ(ConvertVariant(Variant(std::numeric_limits<std::int64_t>::min())), "-9223372036854775808");
    EXPECT_EQ(ConvertVariant(Variant(std::numeric_limits<std::uint64_t>::max())), "18446744073709551615");
    EXPECT_EQ(ConvertVariant(Variant(static_cast<std::uint16_t>(65535))), "65535");
    EXPECT_EQ(ConvertVariant(Variant(1234.5)), " 1.235E+03");
    EXPECT_EQ(ConvertVariant(Variant(-0.5f)), "-5.000E-01");
    EXPECT_EQ(ConvertVariant(Variant(true)), "TRUE");
    EXPECT_EQ(ConvertVariant(Variant(false)), "FALSE");
    EXPECT_EQ(ConvertVariant(Variant("text")), "text");
    EXPECT_EQ(ConvertVariant(Variant()), "(unknown type: 0)");
    EXPECT_EQ(ConvertVariant(Variant::Currency(123456)), "(unknown type: 12)");
    EXPECT_EQ(ConvertVariant(Variant::Date(1.5)), "(unknown type: 13)");
}

TEST(ConvertVariant, OneDimension) {
    // An empty array prints "undefined array" whatever its lower bound is.
    EXPECT_EQ(ConvertVariant(Variant::Array({})), "undefined array");
    EXPECT_EQ(ConvertVariant(Variant::Array({}, 5)), "undefined array");
    EXPECT_EQ(ConvertVariant(Ints({1, 2, 3})), "Array[0,2]:\r\n1,2,3");
    // The header shows the real bounds [-3,9], but only the first 12 of the 13 elements are
    // listed, followed by "...".
    EXPECT_EQ(ConvertVariant(Ints({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, -3)),
              "Array[-3,9]:\r\n1,2,3,4,5,6,7,8,9,10,11,12...");
    EXPECT_EQ(ConvertVariant(Variant::Array({Variant(1.5), Variant("a"), Variant::Null()})),
              "Array[0,2]:\r\n 1.500E+00,a,NULL");
}

TEST(ConvertVariant, TwoDimensions) {
    // Element [i][j] is outer[i][j]; line j lists i = 0, 1.
    EXPECT_EQ(ConvertVariant(Variant::Array({Ints({1, 2, 3}), Ints({4, 5, 6})})),
              "Array[0,1][0,2]:\r\n1,4\r\n2,5\r\n3,6\r\n");
    // 13 x 11: 10 lines of 12 elements and "...", then " ......".
    const Variant big = ArrayOf(13, [](int i) {
        return ArrayOf(11, [i](int j) { return Variant(static_cast<std::int32_t>(100 * i + j)); }, 1);
    });
    std::string expected = "Array[0,12][1,11]:\r\n";
    for (int j = 0; j < 10; ++j) {
        for (int i = 0; i < 12; ++i) expected += (i ? "," : "") + std::to_string(100 * i + j);
        expected += "...\r\n";
    }
    // Marks the omitted eleventh line.
    expected += " ......";
    EXPECT_EQ(ConvertVariant(big), expected);
}

TEST(ConvertVariant, RaggedArraysLeaveMissingElementsOut) {
    // Inner bounds come from the first inner array. A shorter later array simply ends its column
    // early.
    EXPECT_EQ(ConvertVariant(Variant::Array({Ints({1, 2, 3}), Ints({4})})),
              "Array[0,1][0,2]:\r\n1,4\r\n2\r\n3\r\n");
    // A scalar element and an empty array add nothing to any line.
    EXPECT_EQ(ConvertVariant(Variant::Array({Ints({1, 2}), Variant(7), Variant::Array({})})),
              "Array[0,2][0,1]:\r\n1\r\n2\r\n");
    // A single empty inner array gives bounds [0,-1] and no lines.
    EXPECT_EQ(ConvertVariant(Variant::Array({Variant::Array({})})), "Array[0,0][0,-1]:\r\n");
    // A later inner array with other bounds: only the indexes of the first one are read.
    EXPECT_EQ(ConvertVariant(Variant::Array({Ints({1, 2}), Ints({3, 4}, 1)})),
              "Array[0,1][0,1]:\r\n1\r\n2,3\r\n");
}

TEST(ConvertVariant, ThreeDimensions) {
    // [i][j][k] = 100 i + 10 j + k
    const auto cube = [](int Ni, int Nj, int Nk) {
        return ArrayOf(Ni, [=](int i) {
            return ArrayOf(Nj, [=](int j) {
                return ArrayOf(Nk, [=](int k) { return Variant(static_cast<std::int32_t>(100 * i + 10 * j + k)); });
            });
        });
    };
    // One layer per last index k, one line per middle index j, and the first index i listed along
    // each line.
    EXPECT_EQ(ConvertVariant(cube(2, 2, 2)),
              "Array[0,1][0,1][0,1]:\r\n"
              "layer 0:\r\n0,100\r\n10,110\r\n"
              "layer 1:\r\n1,101\r\n11,111\r\n");
    // Four layers of 11 lines: only 3 layers and 10 lines in each are written, then " ......" per
    // layer and " ... more layers" at the end.
    const std::string many = ConvertVariant(cube(1, 11, 4));
    std::string expected = "Array[0,0][0,10][0,3]:\r\n";
    for (int k = 0; k < 3; ++k) {
        expected += "layer " + std::to_string(k) + ":\r\n";
        for (int j = 0; j < 10; ++j) expected += std::to_string(10 * j + k) + "\r\n";
        expected += " ......\r\n";
    }
    expected += " ... more layers";
    EXPECT_EQ(many, expected);
}

// ---- Booleans, tri-states, durations -----------------------------------------------------------

TEST(BoolToStr, ModesAndFallback) {
    const char* texts[][2] = {{"TRUE", "FALSE"}, {"T", "F"},   {".T.", ".F."}, {"1", "0"},
                              {"-1", "0"},       {"FF", "00"}, {"YES", "NO"},  {"GOOD", "BAD"}};
    // Modes 0 to 7 each pick a pair from the table; the two calls after the loop show that other
    // modes fall back to TRUE and FALSE.
    for (int mode = 0; mode < 8; ++mode) {
        EXPECT_EQ(BoolToStr(true, mode), texts[mode][0]);
        EXPECT_EQ(BoolToStr(false, mode), texts[mode][1]);
    }
    EXPECT_EQ(BoolToStr(true, 8), "TRUE");
    EXPECT_EQ(BoolToStr(false, -1), "FALSE");
    EXPECT_EQ(BinString(true, "on", "off"), "on");
    EXPECT_EQ(BinString(false, "on", "off"), "off");
}

TEST(TriState, ToTextAndBack) {
    const struct {
        TTriState Ts;
        int Mode;
        const char* Text;
    } out[] = {
        {tsTrue, 1, "1"},         {tsFalse, 1, "-1"},       {tsUndefined, 1, "0"},
        {tsTrue, 2, "yes"},       {tsFalse, 2, "no"},       {tsUndefined, 2, "unknown"},
        {tsTrue, 0, "true"},      {tsFalse, 0, "false"},    {tsUndefined, 0, ""},
        {tsTrue, 7, "true"},      {tsUndefined, -1, ""},
    };
    // Mode 1 writes true as 1 and false as -1; mode 2 writes yes/no/unknown. Mode 0 and the
    // out-of-range modes 7 and -1 give lower-case words, with undefined as "".
    for (const auto& c : out) EXPECT_EQ(TriStateToStr(c.Ts, c.Mode), c.Text) << c.Mode;

    const struct {
        const char* Text;
        TTriState Ts;
    } in[] = {
        {"true", tsTrue},   {"  TRUE ", tsTrue}, {"1", tsTrue},       {"+1", tsTrue},
        {"Yes", tsTrue},    {"false", tsFalse},  {" -1", tsFalse},    {"NO", tsFalse},
        {"", tsUndefined},  {"t", tsUndefined},  {"2", tsUndefined},  {"yes no", tsUndefined},
    };
    // Parsing ignores case and surrounding blanks and accepts "+1". Single letters, other numbers
    // and extra words give undefined.
    for (const auto& c : in) EXPECT_EQ(StrToTriState(c.Text), c.Ts) << '"' << c.Text << '"';
}

TEST(TimeString, ModesClampingAndTruncation) {
    const struct {
        double Seconds;
        int Mode;
        const char* Text;
    } cases[] = {
        {3725.5, 0, "01:02:05.50"},  {3725.5, 1, "01:02:05"},      {3725.5, 2, " 1h02"},
        {3725.5, 3, " 1h02'05\""},   {3725.5, 4, "01:02"},         {0.0, 5, "12:00a"},
        {3725.5, 5, " 1:02a"},       {12 * 3600.0, 5, "12:00p"},   {13 * 3600 + 300.0, 5, " 1:05p"},
        {23 * 3600 + 3540.0, 5, "11:59p"}, {25 * 3600.0, 5, " 1:00a"}, {11 * 3600.0, 5, "11:00a"},
        {360000.0, 0, "100:00:00.00"}, {359999.999, 0, "99:59:59.99"}, {0.999, 1, "00:00:00"},
        {-5.0, 0, "00:00:00.00"},    {NaN, 3, " 0h00'00\""},       {-Inf, 4, "00:00"},
        {Inf, 1, "277777777777:46:40"}, {1E300, 1, "277777777777:46:40"},
        {3725.5, 6, ""},             {3725.5, -1, ""},
    };
    // Fractions are truncated, not rounded: 359999.999 gives 99:59:59.99 and 0.999 gives 00:00:00.
    // Negative values and NaN count as zero, while +Inf and 1E300 give the same capped text. Mode
    // 5 is a 12-hour clock that wraps past 24 hours, with 0 as 12:00a. Modes 6 and -1 give "".
    for (const auto& c : cases) EXPECT_EQ(TimeString(c.Seconds, c.Mode), c.Text) << c.Seconds << " mode " << c.Mode;
}

} // namespace
