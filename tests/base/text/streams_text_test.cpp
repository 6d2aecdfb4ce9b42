// ZEL_streams: text on streams: line readers and their line-end modes, counting, searching, and
// the exact stream positions the buffered routines leave behind.
#include <zel/ZEL_streams.h>

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zel;

namespace {

MemoryStream& Fill(MemoryStream& M, const std::string& Text) {
    M.Clear();
    WriteStringStream(M, Text);
    M.SetPosition(0);
    return M;
}

// Every line ReadLnStream returns until EndOfStream, as "text" or "text<EOS>".
std::vector<std::string> AllLines(Stream& S, int Mode) {
    std::vector<std::string> lines;
    for (int guard = 0; guard < 1000; ++guard) {
        bool eos = false;
        const std::string line = ReadLnStream(S, eos, Mode);
        lines.push_back(eos ? line + "<EOS>" : line);
        if (eos) break;
    }
    return lines;
}

// A stream that is not a MemoryStream, so the routines take their block-reading path.
class PlainStream : public MemoryStream {};

} // namespace

TEST(StreamsLines, ReadLnStreamFollowsEachLineEndMode) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string Text;
        int Mode;
        Lines Expected;
    };
    const Case cases[] = {
        {"ab\r\ncd\r\n", 0, {"ab", "cd", "<EOS>"}},
        {"ab\r\ncd\r\n", 4, {"ab", "cd", "<EOS>"}},
        {"ab\r\ncd\r\n", 2, {"ab", "", "cd", "", "<EOS>"}},  // the LF left over ends a line
        {"ab\r\ncd\r\n", 1, {"ab", "\ncd", "\n<EOS>"}},       // the LF is the next line's first byte
        {"ab\ncd", 0, {"ab", "cd<EOS>"}},
        {"ab\ncd", 4, {"ab\ncd<EOS>"}},                       // an LF without CR does not end a line
        {"a\n\rb\n\rc", 3, {"a", "b", "c<EOS>"}},             // CR after LF
        {"a\r\rb\n", 1, {"a", "", "b\n<EOS>"}},               // no line end: bytes kept as read
        {"a\r\n\r\nb", 0, {"a", "", "b<EOS>"}},
        {"x\r\r\n", 0, {"x\r", "<EOS>"}},                     // at most two characters removed
        {"\r\n", 0, {"", "<EOS>"}},
        {"one\ntwo", 9, {"one\ntwo<EOS>"}},                   // no line end at all
        {"", 0, {"<EOS>"}},
        {"\n", 4, {"\n<EOS>"}},
    };
    for (const Case& c : cases) {
        MemoryStream m;
        EXPECT_EQ(AllLines(Fill(m, c.Text), c.Mode), c.Expected) << "mode " << c.Mode << " on " << c.Text;
        PlainStream p;
        WriteStringStream(p, c.Text);
        p.SetPosition(0);
        EXPECT_EQ(AllLines(p, c.Mode), c.Expected) << "block reads, mode " << c.Mode;
    }
}

TEST(StreamsLines, LongLinesAndPositionsSurviveBlockReads) {
    // Lines longer than any block, read through a stream that must be read block by block: the
    // position after each line is exactly after its line end.
    std::string text;
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
        lines.push_back(std::string(static_cast<std::size_t>(i * i * 53 % 70001), static_cast<char>('a' + i % 26)));
        text += lines.back() + "\r\n";
    }
    PlainStream p;
    WriteStringStream(p, text);
    p.SetPosition(0);
    std::int64_t expectedPos = 0;
    for (const std::string& line : lines) {
        bool eos = true;
        EXPECT_EQ(ReadLnStream(p, eos, 0), line);
        EXPECT_FALSE(eos);
        expectedPos += static_cast<std::int64_t>(line.size()) + 2;
        ASSERT_EQ(p.Position(), expectedPos);
    }
}

TEST(StreamsLines, MixedStreamReadLnDropsControlCharacters) {
    test::ScratchDir dir;
    const std::string name = dir.File("lines.txt");
    {
        TMixedFStream f(name, fmCreate);
        f.Write(std::string("a\tb\x01" "c\xE4\x7F\r\n", 9));
        f.Write("x\ry\n\rz");
    }
    TMixedFStream f(name, fmOpenRead);
    EXPECT_EQ(f.ReadLn(0), "a\tbc\xE4\x7F");
    EXPECT_EQ(f.ReadLn(4), "xyz");  // the LF after "y" ends nothing; control characters dropped
    EXPECT_TRUE(f.Eos());
    EXPECT_EQ(f.ReadLn(0), "");
}

TEST(StreamsText, CountFindAndWholeStreamReads) {
    MemoryStream m;
    Fill(m, "a\nb\r\n\nc");
    m.SetPosition(2);
    EXPECT_EQ(CountLinesInStream(m), 2);
    EXPECT_EQ(m.Position(), m.Size());

    Fill(m, "key=value;rest");
    EXPECT_TRUE(FindInStream(m, '='));
    EXPECT_EQ(m.Position(), 4);
    EXPECT_EQ(StreamAsByteString(m), "value;rest");
    EXPECT_EQ(m.Position(), m.Size());
    m.SetPosition(0);
    EXPECT_FALSE(FindInStream(m, '#'));
    EXPECT_EQ(m.Position(), m.Size());

    // 16-bit little-endian characters keep their low byte; a final odd byte is kept.
    Fill(m, std::string("H\0i\x01\xE4\0!", 7));
    EXPECT_EQ(StreamAsString(m), "Hi\xE4!");
    EXPECT_EQ(m.Position(), 7);
}

TEST(StreamsText, ReadStreamUntilFindsThePatternAcrossBlocks) {
    struct Case {
        std::string Text;
        std::string Pattern;
        int Status;
        std::string Result;
        std::string Rest;
    };
    const std::string filler(600, 'x');
    const Case cases[] = {
        {"abc<END>def", "<end>", 0, "abc<END>", "def"},
        {filler + "St\xC4rt" + filler, "ST\xE4RT", 0, filler + "St\xC4rt", filler},  // cp1252 case
        {std::string(255, 'y') + "PATTERN" + "z", "pattern", 0, std::string(255, 'y') + "PATTERN", "z"},
        {"no such thing", "pattern", -1, "no such thing", ""},
        {"anything", "", -1, "anything", ""},
        {"", "x", -1, "", ""},
    };
    for (const Case& c : cases) {
        for (int plain = 0; plain < 2; ++plain) {
            std::unique_ptr<MemoryStream> s = plain ? std::make_unique<PlainStream>() : std::make_unique<MemoryStream>();
            Fill(*s, c.Text);
            int status = 7;
            EXPECT_EQ(ReadStreamUntil(*s, c.Pattern, status), c.Result);
            EXPECT_EQ(status, c.Status);
            EXPECT_EQ(StreamAsByteString(*s), c.Rest);
        }
    }
}

TEST(StreamsText, RoutinesStartAtThePositionAndMemoryStreamsBeyondTheirEnd) {
    MemoryStream m;
    Fill(m, "skip|line one\nline two");
    m.SetPosition(5);
    bool eos = false;
    EXPECT_EQ(ReadLnStream(m, eos, 0), "line one");
    m.SetPosition(100);  // beyond the end: nothing to read, the position stays
    EXPECT_EQ(ReadLnStream(m, eos, 0), "");
    EXPECT_TRUE(eos);
    EXPECT_EQ(m.Position(), 100);
    EXPECT_EQ(CountLinesInStream(m), 0);
    EXPECT_EQ(ScanStreamDecimal(m), 0);
}
