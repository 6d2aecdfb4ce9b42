// ZEL_stringl: searching, counting, character tests, trimming and padding, editing, extraction
// and splitting. The searching and splitting routines are compared with Python's bytes methods
// on random strings over small alphabets (data/stringl_search_cases.txt, written by
// tools/gen_stringl_search_fixture.py); the rest are tables of the documented cases.
#include <zel/ZEL_stringl.h>

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace zel;

// ---- The Python oracle --------------------------------------------------------------------------

// One line of the fixture: its kind and fields, string fields with their "=" marker removed.
struct OracleCase {
    // Fixture line number, shown through SCOPED_TRACE when a case fails.
    int Line = 0;
    std::string Kind;
    std::vector<std::string> Fields;

    // at() throws on a missing field, so a short fixture line makes the test fail instead of
    // reading past the vector.
    const std::string& Str(std::size_t i) const { return Fields.at(i); }
    // std::stoi throws on a non-numeric field, which also fails the test.
    int Int(std::size_t i) const { return std::stoi(Fields.at(i)); }
    // Only the exact text "1" counts as true.
    bool Flag(std::size_t i) const { return Fields.at(i) == "1"; }
};

// Parsed once on first use into a function-local static and shared by every oracle test.
const std::vector<OracleCase>& OracleCases() {
    static const std::vector<OracleCase> cases = [] {
        std::vector<OracleCase> all;
        for (const test::FixtureLine& line : test::ReadFixtureLines("base/text/data/stringl_search_cases.txt")) {
            OracleCase c;
            c.Line = line.Number;
            std::istringstream fields(line.Text);
            std::string f;
            // The first tab-separated field is the kind; all following fields become Fields.
            std::getline(fields, c.Kind, '\t');
            while (std::getline(fields, f, '\t'))
                c.Fields.push_back(!f.empty() && f[0] == '=' ? f.substr(1) : f);
            all.push_back(std::move(c));
        }
        return all;
    }();
    return cases;
}

// Runs Check on every fixture case of Kind and makes sure there were some.
template <typename Check>
void ForEachCase(const std::string& Kind, Check&& CheckCase) {
    int seen = 0;
    for (const OracleCase& c : OracleCases()) {
        if (c.Kind != Kind) continue;
        ++seen;
        // After the first failure the remaining cases are still counted but no longer checked.
        if (::testing::Test::HasFailure()) continue;  // one broken case says enough
        SCOPED_TRACE("stringl_search_cases.txt line " + std::to_string(c.Line));
        CheckCase(c);
    }
    // More than 100 cases of each kind must exist, which catches a missing file or a misspelled
    // kind.
    ASSERT_GT(seen, 100) << "fixture missing or damaged: " << Kind;
}

TEST(StringlSearchOracle, NumberedPosForwardAndBackward) {
    ForEachCase("pos", [](const OracleCase& c) {
        // Fields are pattern, text, start, occurrence number, flag, and the expected 1-based
        // position (0 when there is none).
        EXPECT_EQ(NumberedPos(c.Str(0), c.Str(1), c.Int(2), c.Int(3), c.Flag(4)), c.Int(5));
    });
    ForEachCase("posbw", [](const OracleCase& c) {
        EXPECT_EQ(NumberedPosBw(c.Str(0), c.Str(1), c.Int(2), c.Int(3), c.Flag(4)), c.Int(5));
    });
}

TEST(StringlSearchOracle, PosLastAndCountStringInString) {
    ForEachCase("last", [](const OracleCase& c) {
        // Fields are pattern, text and the expected position.
        EXPECT_EQ(PosLast(c.Str(0), c.Str(1)), c.Int(2));
    });
    ForEachCase("count", [](const OracleCase& c) {
        // Fields are pattern, text, flag and the expected count.
        EXPECT_EQ(CountStringInString(c.Str(0), c.Str(1), c.Flag(2)), c.Int(3));
    });
}

TEST(StringlSearchOracle, ReplaceStringInString) {
    ForEachCase("replace", [](const OracleCase& c) {
        // Fields are text, old pattern, replacement, flag and the result.
        EXPECT_EQ(ReplaceStringInString(c.Str(0), c.Str(1), c.Str(2), c.Flag(3)), c.Str(4));
    });
}

// ExtractSubString reads the same fields as Tokenize, except that a field starting with the
// delimiter in another case is "" and that only Tokenize stops splitting after 999 delimiters.
TEST(StringlSearchOracle, TokenizeAndExtractSubString) {
    // Fields are text, delimiter, token count, then the tokens themselves.
    ForEachCase("tokens", [](const OracleCase& c) {
        const std::string& s = c.Str(0);
        const std::string& delimiter = c.Str(1);
        const std::vector<std::string> expected(c.Fields.begin() + 3, c.Fields.end());
        // Checks that the fixture line agrees with itself before the results are compared.
        ASSERT_EQ(static_cast<int>(expected.size()), c.Int(2));
        // The stale entry checks that Tokenize replaces the array's contents rather than appending
        // to them.
        TOpenStringArray tokens{"stale"};
        EXPECT_EQ(Tokenize(s, delimiter, tokens), c.Int(2));
        EXPECT_EQ(tokens, expected);

        // Tokenize stops after 999 delimiters, so its last token may hold the rest of the text.
        // Only the fields before that are comparable with ExtractSubString.
        const std::size_t whole = expected.size() < 1000 ? expected.size() : 999;
        for (std::size_t i = 0; i < whole; ++i) {
            const std::string& token = expected[i];
            // EqualAnsiStrings ignores case, so a field that starts with the delimiter in any case
            // expects "".
            const bool startsWithDelimiter =
                !delimiter.empty() && EqualAnsiStrings(token.substr(0, delimiter.size()), delimiter);
            EXPECT_EQ(ExtractSubString(s, static_cast<int>(i), delimiter),
                      startsWithDelimiter ? std::string() : token)
                << "field " << i;
        }
        // When every field was checked, the index just past the last field must give "".
        if (whole == expected.size()) {
            EXPECT_EQ(ExtractSubString(s, static_cast<int>(whole), delimiter), "");
        }
    });
}

TEST(StringlSearchOracle, SplitStringAndTriggers) {
    ForEachCase("split", [](const OracleCase& c) {
        // Stale starting values show that both outputs are overwritten. Field 2 of a split line is
        // not read.
        std::string before = "stale";
        std::string after = "stale";
        SplitString(c.Str(0), c.Str(1), false, before, after);
        EXPECT_EQ(before, c.Str(3));
        EXPECT_EQ(after, c.Str(4));
        EXPECT_EQ(ExtractBeforeTrigger(c.Str(0), c.Str(1), false), c.Str(3));
        EXPECT_EQ(ExtractAfterTrigger(c.Str(0), c.Str(1), false), c.Str(4));
    });
}

// ---- Searching and counting ---------------------------------------------------------------------

TEST(StringlSearch, DocumentedPositions) {
    // The second occurrence searching from position 1 is at 5.
    EXPECT_EQ(NumberedPos("bc", "abcabc", 1, 2, false), 5);
    // The first occurrence at or after position 3 is at 5.
    EXPECT_EQ(NumberedPos("bc", "abcabc", 3, 1, false), 5);
    EXPECT_EQ(NumberedPos("bc", "abcabc", -7, 1, false), 2);  // Start <= 0 counts as 1
    EXPECT_EQ(NumberedPos("bc", "abcabc", 1, 3, false), 0);
    // Asking for occurrence 0 finds nothing.
    EXPECT_EQ(NumberedPos("bc", "abcabc", 1, 0, false), 0);
    // The largest int as Start finds nothing and does not overflow.
    EXPECT_EQ(NumberedPos("bc", "abcabc", 2147483647, 1, false), 0);
    // The match at 5 ends at 6, after Start, so the backward search finds the one at 2.
    EXPECT_EQ(NumberedPosBw("bc", "abcabc", 5, 1, false), 2);
    EXPECT_EQ(NumberedPosBw("bc", "abcabc", 2147483647, 1, false), 5);  // beyond the end: the end
    EXPECT_EQ(NumberedPosBw("bc", "abcabc", 99, 2, false), 2);
    EXPECT_EQ(NumberedPosBw("a", "abc", -3, 1, false), 1);  // Start <= 0 counts as 1
    EXPECT_EQ(NumberedPosBw("aa", "aaaa", 4, 2, false), 1);  // counted backwards without overlap
    EXPECT_EQ(PosLast("ab", "abxab"), 4);
    // Reports 1, not the overlapping occurrence at 2.
    EXPECT_EQ(PosLast("aa", "aaa"), 1);
    EXPECT_EQ(PosLast("x", "abc"), 0);
}

TEST(StringlSearch, EmptyPatternsOccurNowhere) {
    // Each C string is copied into a std::string so it can be concatenated in the trace.
    for (const std::string s : {"", "abc"}) {
        SCOPED_TRACE("S = \"" + s + "\"");
        EXPECT_EQ(NumberedPos("", s, 1, 1, false), 0);
        EXPECT_EQ(NumberedPosBw("", s, 3, 1, true), 0);
        EXPECT_EQ(PosLast("", s), 0);
        EXPECT_EQ(CountStringInString("", s, true), 0);
        EXPECT_EQ(ReplaceStringInString(s, "", "x", false), s);
        EXPECT_EQ(ExtractAfterTrigger(s, "", false), "");
        EXPECT_EQ(ExtractBeforeTrigger(s, "", false), "");
        std::string before = "stale";
        std::string after = "stale";
        SplitString(s, "", false, before, after);
        EXPECT_EQ(before + after, "");
        TOpenStringArray tokens;
        EXPECT_EQ(Tokenize(s, "", tokens), 1);
        EXPECT_EQ(tokens, TOpenStringArray{s});
        EXPECT_EQ(ExtractSubString(s, 0, ""), s);
        EXPECT_EQ(ExtractSubString(s, 1, ""), "");
    }
}

// Patterns longer than the 255 steps a shift can hold, and a text long enough to need them.
TEST(StringlSearch, LongPatternsInLongTexts) {
    // A 300-character pattern, written over the a's at 0, 700, 1000 and 4700, so the matches are
    // at 1, 701, 1001 and 4701 and the length stays 5000.
    const std::string pattern = "x" + std::string(298, 'a') + "y";
    std::string s(5000, 'a');
    for (const std::size_t at : {0u, 700u, 1000u, 4700u}) s.replace(at, pattern.size(), pattern);
    EXPECT_EQ(CountStringInString(pattern, s, true), 4);
    // Starting at 2 skips the match at 1, so the second one found is 1001.
    EXPECT_EQ(NumberedPos(pattern, s, 2, 2, false), 1001);
    EXPECT_EQ(NumberedPosBw(pattern, s, 5000, 1, false), 4701);
    // The match at 4701 ends at 5000, past Start 4999, so the backward search finds 1001. The one
    // at 701 ends at 1000.
    EXPECT_EQ(NumberedPosBw(pattern, s, 4999, 1, false), 1001);  // must end at or before Start
    EXPECT_EQ(NumberedPosBw(pattern, s, 5000, 4, true), 1);
    EXPECT_EQ(PosLast(pattern, s), 4701);
    // With false, CountStringInString ignores case, so "XA" matches each 'x' followed by 'a'.
    EXPECT_EQ(CountStringInString("XA", s, false), 4);
    // Each replacement shrinks the text by 299 characters: 5000 - 4 * 299 = 3804.
    EXPECT_EQ(ReplaceStringInString(s, pattern, "-", false).size(), 5000 - 4 * (pattern.size() - 1));
}

// Case-insensitive searches use the cp1252 tables: Ä/ä, Š/š, Ÿ/ÿ pair up, ß has no partner.
TEST(StringlSearch, IgnoringCaseFollowsTheCp1252Tables) {
    const std::string s = "Gr\xFC\xDF" "e \xC4pfel \x8A\xFF " "GR\xDC\xDF" "E \xE4PFEL \x9A\x9F";
    // For CountStringInString, false ignores case, so both spellings in S match.
    EXPECT_EQ(CountStringInString("gr\xDC\xDF" "e", s, false), 2);
    // True matches case exactly, and neither spelling equals the pattern.
    EXPECT_EQ(CountStringInString("gr\xDC\xDF" "e", s, true), 0);
    // For NumberedPos, true ignores case: the second match is at 22.
    EXPECT_EQ(NumberedPos("\xE4pfel", s, 1, 2, true), 22);
    EXPECT_EQ(NumberedPosBw("\x9A\xFF", s, 99, 2, true), 13);
    // "ss" never matches ß, so only the upper-case "SS" in the second word is counted.
    EXPECT_EQ(CountStringInString("ss", "Stra\xDF" "e STRASSE", false), 1);
    EXPECT_EQ(ReplaceStringInString(s, "\xC4PFEL", "<>", true),
              "Gr\xFC\xDF" "e <> \x8A\xFF " "GR\xDC\xDF" "E <> \x9A\x9F");
    EXPECT_EQ(CountCharInString('\xE4', s, false), 2);
    // As with CountStringInString, true matches case exactly.
    EXPECT_EQ(CountCharInString('\xE4', s, true), 1);
    EXPECT_EQ(CountCharInString('\xFF', s, false), 2);
    EXPECT_TRUE(EqualAnsiStrings("Stra\xDF" "e \xFF", "STRA\xDF" "E \x9F"));
    EXPECT_FALSE(EqualAnsiStrings("\xDF", "ss"));
    EXPECT_FALSE(EqualAnsiStrings("ab", "abc"));
}

TEST(StringlSearch, ReplacementTextIsNotSearchedAgain) {
    // Each inserted "aa" is skipped over, so three a's become six instead of the search looping.
    EXPECT_EQ(ReplaceStringInString("aaa", "a", "aa", false), "aaaaaa");
    EXPECT_EQ(ReplaceStringInString("abab", "ab", "b", false), "bb");
    // Here true ignores case, so the upper-case A is replaced.
    EXPECT_EQ(ReplaceStringInString("xAx", "a", "AA", true), "xAAx");
    EXPECT_EQ(ReplaceStringInString("", "a", "b", false), "");
}

TEST(StringlSearch, StringIxComparesExactlyOrInAsciiLowerCase) {
    const std::vector<std::string> items{"alpha", "Beta", "beta", "\xC4rger", ""};
    // StringIx returns a 1-based index, with 0 meaning not found. The two-argument form compares
    // exactly.
    EXPECT_EQ(StringIx("beta", items), 3);
    EXPECT_EQ(StringIx("BETA", items), 0);
    // False compares in ASCII lower case, so the first match is "Beta" at 2.
    EXPECT_EQ(StringIx("BETA", false, items), 2);
    EXPECT_EQ(StringIx("\xE4rger", false, items), 0);  // ASCII only: Ä and ä differ
    // An empty name matches the empty item at 5.
    EXPECT_EQ(StringIx("", true, items), 5);
    EXPECT_EQ(StringIx("x", false, {}), 0);
}

TEST(StringlSearch, StringContainsExpandsCharacterClasses) {
    struct Case {
        std::string S, CharSet;
        bool Contains, ContainsOther;
    };
    // A "//" token in CharSet stands for a class (dig, lc, uc, 31dwn, 128up); other characters are
    // literal members. An empty set contains nothing, so any character counts as other.
    const Case cases[] = {
        {"abc", "//dig", false, true},
        {"ab1", "//dig", true, true},
        {"123", "//dig", true, false},
        {"abc", "//lc", true, false},
        {"abC", "//lc", true, true},
        {"abC", "//uc//lc", true, false},
        {"a/b", "//lcx", true, true},   // "/" is not in the set: only the class and "x"
        {"a/b", "///lc", true, false},  // a "/" before the token is a member
        {"\x05\x1F", "//31dwn", true, false},
        {"\x80\xFF" "a", "//128up", true, true},
        {"x//dig", "//dig", false, true},  // S is text, not a set
        {"", "abc", false, false},
        {"abc", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.S + " in " + c.CharSet);
        EXPECT_EQ(StringContains(c.S, c.CharSet), c.Contains);
        EXPECT_EQ(StringContainsOtherThan(c.S, c.CharSet), c.ContainsOther);
    }
}

TEST(StringlSearch, SmallScans) {
    EXPECT_TRUE(TestAllChar("xxx", 'x'));
    EXPECT_FALSE(TestAllChar("xxy", 'x'));
    EXPECT_FALSE(TestAllChar("", 'x'));
    // The tab counts as non-blank, so its position 3 is returned; positions are 1-based.
    EXPECT_EQ(FindFirstNonBlank("  \tx"), 3);
    EXPECT_EQ(FindFirstNonBlank("   "), 0);
    EXPECT_EQ(FindFirstDigit("ab3c4"), 3);
    EXPECT_EQ(FindFirstDigit("abc"), 0);

    // Two capitals with one lower-case letter pass, but two capitals with two do not. A single
    // capital, digits, dots and blanks all fail.
    const std::pair<const char*, bool> abbreviations[] = {
        {"USA", true}, {"Usa", false}, {"A", false}, {"ABc", true}, {"ABcd", false},
        {"AB12", false}, {"X.Y.Z", false}, {"the EU", false}, {"", false},
    };
    for (const auto& [s, expected] : abbreviations) EXPECT_EQ(IsAbbreviation(s), expected) << s;

    // "a b,c" picks blank over comma at one each, and "a,b:c:d,e" picks comma over colon at two
    // each. No candidate character gives csvUnknown.
    const std::pair<const char*, TCSVDelimiters> delimiters[] = {
        {"a;b;c,d", csvSemicolon}, {"a b,c", csvBlank}, {"a,b:c:d,e", csvComma},
        {"a\tb\tc;d", csvTab}, {"abc", csvUnknown}, {"", csvUnknown}, {"1:2", csvColon},
    };
    for (const auto& [s, expected] : delimiters) EXPECT_EQ(DetectCSVDelimiter(s), expected) << s;
}

TEST(StringlSearch, CountWordsNeedsASeparatorAfterTheWord) {
    // One-character words are not counted, and a word at the very end needs a separator after it:
    // "ab cd" counts 1 and "(xy)(z)" counts only xy.
    const std::pair<const char*, int> cases[] = {
        {"ab cd .", 2}, {"ab cd", 1}, {"a b c ", 0}, {"ab\tcd ef;", 2}, {"", 0}, {"(xy)(z)", 1},
    };
    for (const auto& [s, expected] : cases) EXPECT_EQ(CountWords(s), expected) << s;
    EXPECT_EQ(CountWords(std::string("ab\0cd\0", 6)), 2);  // NUL separates words
}

// The members of each character class, found by asking every byte.
TEST(StringlCharacters, ClassesHoldExactlyTheirBytes) {
    // Every byte from 0 to 255 is tested, so any extra member, such as a letter above 127, shows
    // up in the result.
    const auto members = [](bool (*Test)(char)) {
        std::string found;
        for (int c = 0; c < 256; ++c)
            if (Test(static_cast<char>(c))) found += static_cast<char>(c);
        return found;
    };
    EXPECT_EQ(members(IsDigit), "0123456789");
    EXPECT_EQ(members(IsLetter), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(members(IsDigitLetter), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(members(IsHexChar), "0123456789ABCDEFabcdef");
    EXPECT_EQ(members(IsUmlaut), "\xC4\xD6\xDC\xDF\xE4\xF6\xFC");
    // The length is given explicitly because the expected set starts with NUL.
    EXPECT_EQ(members(IsWordSep), std::string("\0\n\r \"#%'()*+,-./:;<=>[\\]{}", 26));  // no tab
}

// ---- Trimming, padding and fixed widths ---------------------------------------------------------

TEST(StringlTrimming, StripFunctions) {
    struct Case {
        std::string S, LT, Leading, Trailing;
    };
    // Stripping an all-blank string from one side leaves one blank, while StripLTBlanks leaves "".
    // Tabs are never stripped.
    const Case cases[] = {
        {"   ", "", " ", " "},
        {"", "", "", ""},
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"x", "x", "x", "x"},
        {"\t a \t", "\t a \t", "\t a \t", "\t a \t"},  // only the blank is a blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.S + "\"");
        EXPECT_EQ(StripLTBlanks(c.S), c.LT);
        EXPECT_EQ(StripLeadingBlanks(c.S), c.Leading);
        EXPECT_EQ(StripTrailingBlanks(c.S), c.Trailing);
    }
    EXPECT_EQ(StripLeadingChars('0', "000"), "");
    EXPECT_EQ(StripLeadingChars('0', "00120"), "120");
    // Unlike StripLeadingChars, stripping trailing zeros from "000" keeps one zero.
    EXPECT_EQ(StripTrailingChars('0', "000"), "0");
    EXPECT_EQ(StripTrailingChars('0', "1.500"), "1.5");
    EXPECT_EQ(StripTrailingChars('0', ""), "");
}

TEST(StringlTrimming, EnsureCharacters) {
    EXPECT_EQ(EnsureTrailingBkSlash(""), "");
    EXPECT_EQ(EnsureTrailingBkSlash("dir"), "dir\\");
    EXPECT_EQ(EnsureTrailingBkSlash("dir\\"), "dir\\");
    EXPECT_EQ(EnsureTrailingChar('/', "a"), "a/");
    EXPECT_EQ(EnsureTrailingChar('/', "a/"), "a/");
    EXPECT_EQ(EnsureTrailingChar('/', ""), "");
    EXPECT_EQ(EnsureLeadingChar('/', "a"), "/a");
    EXPECT_EQ(EnsureLeadingChar('/', "/a"), "/a");
    EXPECT_EQ(EnsureLeadingChar('/', ""), "");
}

TEST(StringlTrimming, FixedWidthsClampTheWidth) {
    struct Case {
        std::string S;
        int Width;
        std::string Left, Right, Center;
    };
    // An odd leftover goes to the right: "abcd" centred in 7 gets one blank before and two after.
    const Case cases[] = {
        {"abc", 5, "abc  ", "  abc", " abc "},
        {"abcd", 7, "abcd   ", "   abcd", " abcd  "},
        {"abcdef", 3, "abc", "abc", "abc"},  // cut to the first Width characters
        {"abc", 3, "abc", "abc", "abc"},
        {"abc", 0, "", "", ""},
        {"abc", -5, "", "", ""},
        {"", 2, "  ", "  ", "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.S + " in " + std::to_string(c.Width));
        EXPECT_EQ(LeftString(c.S, c.Width), c.Left);
        EXPECT_EQ(RightString(c.S, c.Width), c.Right);
        EXPECT_EQ(CenterString(c.S, c.Width), c.Center);
    }
    // Widths are clamped to 255, so even the largest int gives one 'x' and 254 blanks.
    EXPECT_EQ(LeftString("x", 2147483647), "x" + std::string(254, ' '));
    EXPECT_EQ(RightString("x", 300), std::string(254, ' ') + "x");
    // Text longer than 255 is cut to 255 characters before centring.
    EXPECT_EQ(CenterString(std::string(400, 'y'), 1000), std::string(255, 'y'));
}

TEST(StringlTrimming, SortableNumericStringLinesUpTheDecimalCharacter) {
    // After trimming, p is the 1-based position of the decimal character, and Width minus p blanks
    // are prefixed. "12.5" has p = 3, so Width 5 adds two blanks.
    EXPECT_EQ(SortableNumericString(" 12.5 ", '.', 5), "  12.5");
    EXPECT_EQ(SortableNumericString("3.25", '.', 5), "   3.25");
    EXPECT_EQ(SortableNumericString("1234.5", '.', 3), "1234.5");  // p >= Width: nothing prefixed
    EXPECT_EQ(SortableNumericString("12", '.', 4), "    12");      // absent: p = 0
    EXPECT_EQ(SortableNumericString("1,5", ',', 4), "  1,5");
    EXPECT_EQ(SortableNumericString("1.5", '.', -4), "1.5");
}

TEST(StringlTrimming, AbbrevStringAndMultiChar) {
    // A string longer than MaxLength keeps MaxLength - 2 characters plus "..". "abcdef" with 5
    // gives "abc..", and any MaxLength below 2 still gives "..".
    const std::tuple<const char*, int, const char*> cases[] = {
        {"abcdef", 6, "abcdef"}, {"abcdef", 5, "abc.."}, {"abcdef", 3, "a.."}, {"abcdef", 2, ".."},
        {"abcdef", 1, ".."},     {"abcdef", 0, ".."},    {"abcdef", -9, ".."}, {"", 0, ""},
        {"ab", 2, "ab"},
    };
    for (const auto& [s, maxLength, expected] : cases)
        EXPECT_EQ(AbbrevString(s, maxLength), expected) << s << " " << maxLength;
    // The count is clamped to the range 1 to 255.
    EXPECT_EQ(MultiChar('x', 0), "x");
    EXPECT_EQ(MultiChar('x', -5), "x");
    EXPECT_EQ(MultiChar('x', 3), "xxx");
    EXPECT_EQ(MultiChar('x', 300), std::string(255, 'x'));
}

// ---- Editing ------------------------------------------------------------------------------------

TEST(StringlEditing, CharacterRemovalAndReplacement) {
    EXPECT_EQ(ReplaceCharInString("a.b.c", '.', ','), "a,b,c");
    EXPECT_EQ(RemoveCharInString("a.b..c", '.'), "abc");
    // Runs of the character collapse to one, and single occurrences stay.
    EXPECT_EQ(RemoveMultiChars("  a  b   c ", ' '), " a b c ");
    EXPECT_EQ(RemoveMultiChars("xxaxx", 'x'), "xax");
    // Bytes below 32, tab and NUL included, are removed, while 0x7F and 0x80 stay. The length is
    // explicit because of the embedded NUL.
    EXPECT_EQ(RemoveControlChars(std::string("a\tb\x1F\0c\x7F\x80", 8)), "abc\x7F\x80");
    EXPECT_EQ(ReverseString("ab\xE4"), "\xE4" "ba");
    EXPECT_EQ(ReverseString(""), "");
}

TEST(StringlEditing, CaseChanges) {
    // Letters swap by the cp1252 tables; ß, digits and signs stay.
    EXPECT_EQ(ChangeCase("aBc1-\xC4\xF6\x8A\xFF\xDF\xD7"), "AbC1-\xE4\xD6\x9A\x9F\xDF\xD7");
    // Only the first letter of a word is raised and the rest are left alone, so "mIXED" becomes
    // "MIXED". An apostrophe starts a new word ("O'Neil"), but a digit does not ("A1b", "3rd").
    const std::pair<const char*, const char*> capitalized[] = {
        {"hello world-foo x.y", "Hello World-Foo X.Y"},
        {"o'neil 3rd a1b", "O'Neil 3rd A1b"},
        {"\xE9lan \xFC" "ber alles", "\xE9lan \xFC" "ber Alles"},  // bytes >= 128 are not raised
        {"caf\xE9" "bar", "Caf\xE9" "bar"},                         // ... but end the word start
        {"mIXED", "MIXED"},
        {"", ""},
    };
    for (const auto& [s, expected] : capitalized) EXPECT_EQ(CapitalizeString(s), expected) << s;
}

TEST(StringlEditing, ExpandDiphthongs) {
    // A capital umlaut becomes two capitals unless a lower-case a..z follows, in which case the
    // second letter is lower case. The end of the string counts as not lower case.
    const std::pair<const char*, const char*> cases[] = {
        {"\xE4\xF6\xFC\xDF\xB5", "aeoeuessu"},
        {"\xC4rger", "Aerger"},
        {"\xC4RGER", "AERGER"},
        {"\xD6l \xDC" "1 \xDC", "Oel UE1 UE"},  // the end of the string counts as not lower-case
        {"\xC4\xE4", "AEae"},                   // "ä" is not a..z
        {"plain", "plain"},
    };
    for (const auto& [s, expected] : cases) EXPECT_EQ(ExpandDiphthongs(s), expected) << s;
}

TEST(StringlEditing, ReduceToFileNameCharacters) {
    // Every character outside a..z, A..Z and 0..9 becomes '_'.
    EXPECT_EQ(ReduceStringToAZ09("a-b \xC4" "9Z"), "a_b__9Z");
    const std::string allowed = "!#$%&'()-.0123456789@AZ^_`az{}~";
    EXPECT_EQ(ReduceStringToFN83CompliantChars(allowed), allowed);
    // The length is 20 because the list ends with NUL.
    EXPECT_EQ(ReduceStringToFN83CompliantChars(std::string(" \"*+,/:;<=>?[\\]|\x80\xE4\t\0", 20)),
              std::string(20, '_'));
}

TEST(StringlEditing, ProcessHexChars) {
    // "\#" takes up to two hex digits and always consumes four characters, with no digit meaning
    // code 0. "\\" becomes one backslash, and any other backslash is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"a\\#41b", "aAb"},
        {"\\#ff\\#0a", "\xFF\n"},
        {"x\\#4", std::string("x\x04")},           // fewer characters at the end
        {"x\\#", std::string("x\0", 2)},            // no digit at the end: code 0
        {"\\#4z1", std::string("\x04" "1")},        // one digit; the four characters go anyway
        {"\\#zz1", std::string("\0" "1", 2)},       // no digit: code 0
        {"a\\\\b", "a\\b"},
        {"\\\\\\", "\\\\"},                        // "\\" then a lone backslash at the end
        {"x\\", "x\\"},
        {"\\n", "\\n"},
        {"\\#5C#41", "\\#41"},                     // the produced backslash is not scanned again
        {"", ""},
    };
    for (const auto& [s, expected] : cases) EXPECT_EQ(ProcessHexChars(s), expected) << s;
}

// ---- Extraction and splitting -------------------------------------------------------------------

TEST(StringlExtraction, TriggersAndSplitStripBlanks) {
    // A true third argument trims blanks from the result; a missing trigger gives "".
    EXPECT_EQ(ExtractAfterTrigger("key = value ", "=", true), "value");
    EXPECT_EQ(ExtractBeforeTrigger("key = value ", "=", true), "key");
    EXPECT_EQ(ExtractAfterTrigger("key = value ", "=", false), " value ");
    EXPECT_EQ(ExtractAfterTrigger("key = value ", ":", true), "");
    std::string before;
    std::string after;
    SplitString(" a := b ", ":=", true, before, after);
    EXPECT_EQ(before, "a");
    EXPECT_EQ(after, "b");
    // The text may be one of the results.
    std::string text = "x,y";
    // The same string object is passed as input and output, and the result must still be correct.
    SplitString(text, ",", false, text, after);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(after, "y");
}

TEST(StringlExtraction, ExtractWordFromString) {
    struct Case {
        std::string S;
        int Pos;
        std::string Word;
        int Start, End;
    };
    // Pos is 1-based. A separator at Pos is returned as a one-character word. Positions outside
    // the text return "" with Start and End 0, and tab does not separate words.
    const Case cases[] = {
        {"hello, world", 3, "hello", 1, 5},   {"hello, world", 6, ",", 6, 6},
        {"hello, world", 7, " ", 7, 7},       {"hello, world", 12, "world", 8, 12},
        {"hello, world", 0, "", 0, 0},        {"hello, world", 13, "", 0, 0},
        {"a\tb c", 1, "a\tb", 1, 3},          {"x.y", 2, ".", 2, 2},
        {"\xE4\xF6\xFC!", 2, "\xE4\xF6\xFC!", 1, 4},  // only WordSeps separate
        {"", 1, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.S + " at " + std::to_string(c.Pos));
        int start = -1;
        int end = -1;
        EXPECT_EQ(ExtractWordFromString(c.S, c.Pos, start, end), c.Word);
        EXPECT_EQ(start, c.Start);
        EXPECT_EQ(end, c.End);
        EXPECT_EQ(ExtractWordFromString(c.S, c.Pos), c.Word);
    }
}

TEST(StringlExtraction, ExtractSubString) {
    // The index is 0-based; a negative or too-large index gives "".
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        {"a,b,c", 0, ",", "a"},   {"a,b,c", 2, ",", "c"},      {"a,b,c", 3, ",", ""},
        {"a,b,c", -1, ",", ""},   {",a", 0, ",", ""},          {",a", 1, ",", "a"},
        {"a,,b", 1, ",", ""},     {"a,,b", 2, ",", "b"},       {"a,", 1, ",", ""},
        {"one<>two<>three", 1, "<>", "two"}, {"one<>two<>three", 2, "<>", "three"},
        {"<>one", 0, "<>", ""},   {"<one", 0, "<>", "<one"},   // S starts with Delimiter or not
        // Fields are split case-sensitively; a field starting with the delimiter in any case is "".
        {"XAy", 0, "xa", ""},     {"axXbxc", 1, "x", ""},      {"axXbxc", 2, "x", "c"},
        {"aXb", 0, "x", "aXb"},   {"a\xE4\xC4" "b", 1, "\xE4", ""},
        {"xaaAaab", 1, "aa", "A"},  // the field is "A": too short to start with "aa"
        {"xaaAab", 1, "aa", ""},     // the field is "Aab"
        {"abc", 2147483647, ",", ""},
    };
    for (const auto& [s, index, delimiter, expected] : cases)
        EXPECT_EQ(ExtractSubString(s, index, delimiter), expected) << s << " #" << index;
}

TEST(StringlExtraction, TokenizeKeepsEmptyTokensAndStopsAt1000) {
    TOpenStringArray tokens;
    // Empty tokens are kept: "a,,b" gives three tokens.
    EXPECT_EQ(Tokenize("a,,b", ",", tokens), 3);
    EXPECT_EQ(tokens, (TOpenStringArray{"a", "", "b"}));
    EXPECT_EQ(Tokenize("", ",", tokens), 1);
    EXPECT_EQ(tokens, TOpenStringArray{""});
    EXPECT_EQ(Tokenize(",", ",", tokens), 2);
    EXPECT_EQ(tokens, (TOpenStringArray{"", ""}));

    std::string many;
    for (int i = 0; i < 1005; ++i) many += std::to_string(i) + ";";
    // 1005 numbers and a trailing ';' are more than 1000 fields. Tokens 0 to 998 stay separate and
    // token 999 holds the rest.
    EXPECT_EQ(Tokenize(many, ";", tokens), 1000);
    EXPECT_EQ(tokens[998], "998");
    EXPECT_EQ(tokens[999], "999;1000;1001;1002;1003;1004;");
}

// Reads all lines of S in Mode, as (line, EndOfString) pairs.
std::vector<std::pair<std::string, bool>> ReadAllLines(const std::string& S, int Mode) {
    std::vector<std::pair<std::string, bool>> lines;
    int pos = 1;
    bool endOfString = false;
    // The count limit ends the loop even when ReadLnString never sets EndOfString.
    while (!endOfString && lines.size() <= S.size() + 1) {
        const int before = pos;
        std::string line = ReadLnString(S, pos, endOfString, Mode);
        // Every call must advance Pos unless it reports the end, otherwise the loop would spin.
        EXPECT_TRUE(pos > before || endOfString) << "no progress at " << before;
        lines.emplace_back(std::move(line), endOfString);
    }
    return lines;
}

TEST(StringlExtraction, ReadLnStringModes) {
    using Lines = std::vector<std::pair<std::string, bool>>;
    // Modes 0, 1 and 4 treat CR LF as one line end, while mode 2 ends a line at each, giving an
    // empty line between. Mode 3 splits at LF CR but not at CR LF, mode 9 splits at neither, and
    // mode 0 drops the tab.
    const std::tuple<std::string, int, Lines> cases[] = {
        {"ab\r\ncd", 4, {{"ab", false}, {"cd", true}}},
        {"ab\r\ncd", 0, {{"ab", false}, {"cd", true}}},
        {"ab\r\ncd", 1, {{"ab", false}, {"cd", true}}},
        {"ab\r\ncd", 2, {{"ab", false}, {"", false}, {"cd", true}}},
        {"ab\r\ncd", 3, {{"abcd", true}}},
        {"ab\n\rcd", 3, {{"ab", false}, {"cd", true}}},
        {"ab\ncd", 9, {{"abcd", true}}},
        {"a\tb\n", 0, {{"ab", false}, {"", true}}},  // a line end at the very end: "" next
        {"\nab\r\n", 4, {{"ab", false}, {"", true}}},
        {"", 0, {{"", true}}},
    };
    for (const auto& [s, mode, expected] : cases) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        EXPECT_EQ(ReadAllLines(s, mode), expected);
    }

    // A negative Pos counts as 1, and afterwards points just past the LF.
    int pos = -4;  // counts as 1
    bool endOfString = true;
    EXPECT_EQ(ReadLnString("ab\ncd", pos, endOfString, 0), "ab");
    EXPECT_EQ(pos, 4);
    EXPECT_FALSE(endOfString);
    // Starting beyond the end gives "", sets EndOfString and leaves Pos unchanged.
    pos = 2147483647;
    EXPECT_EQ(ReadLnString("ab", pos, endOfString, 0), "");
    EXPECT_TRUE(endOfString);
    EXPECT_EQ(pos, 2147483647);
}

} // namespace
