// ZEL_stringl: scrambling, code pages, the quoted-name and parameter parsers, uuencoding and text
// coordinates.
#include <zel/ZEL_stringl.h>
#include <zel/platform/random.h>
#include <zel/platform/startup.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zel;

namespace {

std::string AllBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

} // namespace

TEST(StringlScramble, IsAPermutationThatKeepsZeroAndReverses) {
    const std::string all = AllBytes();
    const std::string scrambled = Scramble(all);
    EXPECT_EQ(scrambled[0], '\0');
    std::vector<int> seen(256, 0);
    for (char c : scrambled) ++seen[static_cast<unsigned char>(c)];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 256);
    EXPECT_EQ(DeScramble(scrambled), all);
    EXPECT_NE(scrambled, all);
}

TEST(StringlScramble, LoadTablesAreFixedSoStoredTextStaysReadable) {
    // Text scrambled by any program with this library's load-time tables (seed 6907) must keep
    // descrambling: these bytes pin the tables.
    const std::string stored = Scramble("zel 1.0");
    InitScramble(42);
    EXPECT_NE(Scramble("zel 1.0"), stored);
    ResetProcessState();  // what a fresh load builds
    EXPECT_EQ(Scramble("zel 1.0"), stored);
    EXPECT_EQ(DeScramble(stored), "zel 1.0");
    EXPECT_EQ(stored, "k\xC2&\xC4\x99\x7F" "M");
}

TEST(StringlScramble, InitScrambleReseedsTheProcessGenerator) {
    InitScramble(7);
    const double after = Random();
    InitScramble(7);
    EXPECT_EQ(Random(), after);
}

TEST(StringlCodePages, ConsoleAndAnsiCodePagesConvertBothWays) {
    // Code page 850 bytes of "Größe ü É" and a box-drawing character without a cp1252 counterpart.
    EXPECT_EQ(WinAnsiString("Gr\x94\xE1" "e \x81 \x90\xB3"), "Gr\xF6\xDF" "e \xFC \xC9?");
    EXPECT_EQ(OEMString("Gr\xF6\xDF" "e \xFC \xC9\x80"), "Gr\x94\xE1" "e \x81 \x90?");  // € has none
    // Every cp1252 character that code page 850 has survives the trip.
    for (int b = 0; b < 256; ++b) {
        const std::string c(1, static_cast<char>(b));
        if (OEMString(c) != "?") {
            EXPECT_EQ(WinAnsiString(OEMString(c)), c) << b;
        }
    }
    const std::string longText(1000, '\x84');  // no 255-character limit
    EXPECT_EQ(WinAnsiString(longText), std::string(1000, '\xE4'));
}

TEST(StringlParseQuotedName, ReadsNamesCharacterByCharacter) {
    struct Case {
        std::string Text;
        std::string Name;
        int CompleteAt;  // index of the character that completed the name, -1 if never
    };
    const Case cases[] = {
        {"  \"col 1\" ", "col 1", 9},
        {"\"a\"\"b\"x", "a\"b", 6},  // a doubled quote inside the name
        {"\"\" ", "", 2},           // an empty name
        {"xy \"abc", "abc", -1},    // never closed
        {"\"abc\"", "abc", -1},     // closed by the end of the text: the caller feeds a blank
    };
    for (const Case& c : cases) {
        std::string name;
        TQuotedStrState state = vsStart;
        int completeAt = -1;
        for (int i = 0; i < static_cast<int>(c.Text.size()) && completeAt < 0; ++i)
            if (ParseQuotedName(c.Text[static_cast<std::size_t>(i)], '"', name, state)) completeAt = i;
        EXPECT_EQ(name, c.Name) << c.Text;
        EXPECT_EQ(completeAt, c.CompleteAt) << c.Text;
        EXPECT_EQ(state == vsEnd, c.CompleteAt >= 0) << c.Text;
    }
}

TEST(StringlExtractParam, FieldsQuotesAndDefaults) {
    struct Case {
        std::string Params;
        int Index;
        std::string Expected;
    };
    const Case cases[] = {
        {"a; 'b;c' ;d", 1, "a"},     {"a; 'b;c' ;d", 2, "b;c"}, {"a; 'b;c' ;d", 3, "d"},
        {"a; 'b;c' ;d", 4, "none"},  {"a;;b", 2, ""},          {"'it''s';x", 1, "it's"},
        {"", 1, ""},                 {"", 2, "none"},           {"a", 0, "none"},
        {"  padded  ;x", 1, "padded"}, {"'open;x", 1, "open;x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractParam(c.Params, c.Index, ';', '\'', "none"), c.Expected)
            << c.Params << " #" << c.Index;
}

TEST(StringlUUEncode, MatchesPythonsBinasciiAndRoundTrips) {
    struct Case {
        std::string Plain;
        std::string Encoded;
    };
    // Expected values printed by tools/gen_uu_fixture.py (binascii.b2a_uu, backtick for zero).
    const Case cases[] = {
    {std::string("", 0), ""},
    {std::string("A", 1), "!00``\012"},
    {std::string("Cat", 3), "#0V%T\012"},
    {std::string("zel\000\377", 5), "%>F5L`/\134`\012"},
    {std::string("\000\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037 !\042#$%&'()*+,-./0123456789:;<=>\077@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\134]^_`abc", 100), "M``$\042`P0%!@<(\0420H+#`T.#Q`1$A,4%187&!D:&QP='A\134@(2(C)\0424F)R@I*BLL\012M+2XO,#$R,S0U-C<X.3H[/#T^/T!!0D-$149'2$E*2TQ-3D]045)35%565UA9\012*6EM<75Y\0778&%B8P``\012"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UUEncodeStr(c.Plain), c.Encoded);
        EXPECT_EQ(UUDecodeStr(c.Encoded), c.Plain);
    }
    const std::string all = AllBytes();
    EXPECT_EQ(UUDecodeStr(UUEncodeStr(all)), all);
}

TEST(StringlUUDecode, ToleratesDamagedInput) {
    EXPECT_EQ(UUDecodeStr("#0V%T\r\n`\n#0V%T\n"), "Cat");  // CR ignored, stops at the empty line
    EXPECT_EQ(UUDecodeStr("M0V"), "");                      // length 45 claimed, no full group
    EXPECT_EQ(UUDecodeStr("!0V%T"), "C");                   // more data than the length: cut
    EXPECT_EQ(UUDecodeStr(std::string("#0\x01V%\xFFT", 7)), "Cat");  // foreign bytes skipped
    EXPECT_EQ(UUDecodeStr(""), "");
}

TEST(StringlTextLineCoords, LinesEndAtLfCrLfAndLoneCr) {
    const std::string text = "ab\r\ncd\ref\ng";
    struct Case {
        int Pos, Line, Column;
    };
    const Case cases[] = {
        {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4},  // the CR and LF end line 1
        {5, 2, 1}, {7, 2, 3},                        // the lone CR ends line 2
        {8, 3, 1}, {10, 3, 3}, {11, 4, 1},
        {0, 1, 1}, {-5, 1, 1}, {99, 4, 2},           // clamped
    };
    for (const Case& c : cases) {
        int line = 0, column = 0;
        TextLineCoords(text, c.Pos, line, column);
        EXPECT_EQ(line, c.Line) << c.Pos;
        EXPECT_EQ(column, c.Column) << c.Pos;
    }
}
