// ZEL_streams and ZEL_stringl: the tag readers on strings, streams and text files (one algorithm,
// the same results), damaged data, and the stream tag routines.
#include <zel/ZEL_streams.h>
#include <zel/ZEL_stringl.h>

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zel;

namespace {

using Tags = std::vector<std::string>;

// One step of a reader: its result with the attributes and contents.
struct Step {
    // In these tests Result is the index of the matched name in the tag list or TagEndOfData; a
    // tag not found earlier in the list yields the index of the last entry, which is 3 for
    // LabelTags.
    int Result;
    std::string Attributes;
    std::string Contents;
    // The defaulted equality compares all three fields, so one EXPECT_EQ on two vectors of steps
    // checks results, attributes and contents together.
    friend bool operator==(const Step&, const Step&) = default;
};

// The printer lets gtest show both sides of a failed step comparison as readable text instead of
// raw bytes.
std::ostream& operator<<(std::ostream& Out, const Step& S) {
    return Out << "{" << S.Result << ", \"" << S.Attributes << "\", \"" << S.Contents << "\"}";
}

// Every step of ReadNextTagInString up to and including TagEndOfData.
std::vector<Step> StringSteps(const std::string& Text, const Tags& List) {
    std::vector<Step> steps;
    // The string reader counts positions from 1, so 1 is the first character; ReadNextTagInString
    // moves pos past each element it returns.
    int pos = 1;
    // Every step before TagEndOfData must advance pos by at least one character, so Text.size() +
    // 2 rounds are enough for a correct reader; the guard stops a reader that never ends from
    // looping forever.
    for (int guard = 0; guard <= static_cast<int>(Text.size()) + 1; ++guard) {
        Step s{};
        const int before = pos;
        s.Result = ReadNextTagInString(Text, pos, List, s.Attributes, s.Contents);
        steps.push_back(s);
        if (s.Result == TagEndOfData) break;
        EXPECT_GT(pos, before) << "every element consumes data";
    }
    return steps;
}

std::vector<Step> StreamSteps(const std::string& Text, const Tags& List) {
    MemoryStream m;
    // WriteStringStream leaves the position after the written text, so the stream is rewound
    // before the reader starts.
    WriteStringStream(m, Text);
    m.SetPosition(0);
    std::vector<Step> steps;
    for (int guard = 0; guard <= static_cast<int>(Text.size()) + 1; ++guard) {
        Step s{};
        // Here the position lives inside the MemoryStream, so the call takes no pos argument and
        // the loop has nothing to check for progress.
        s.Result = ReadNextTagInStream(m, List, s.Attributes, s.Contents);
        steps.push_back(s);
        if (s.Result == TagEndOfData) break;
    }
    return steps;
}

std::vector<Step> TextFileSteps(const std::string& Text, const Tags& List) {
    test::ScratchDir dir;
    // The text goes through a real file in a scratch directory. It is written, closed and opened
    // again for reading, so the file reader sees the same bytes as the other two readers.
    TextFile f(dir.File("tags.xml"));
    f.OpenWrite();
    f.Write(Text);
    f.Close();
    f.OpenRead();
    std::vector<Step> steps;
    for (int guard = 0; guard <= static_cast<int>(Text.size()) + 1; ++guard) {
        Step s{};
        s.Result = ReadNextTagInTextFile(f, List, s.Attributes, s.Contents);
        steps.push_back(s);
        if (s.Result == TagEndOfData) break;
    }
    return steps;
}

// Indices are posxy 0, caption 1, /custtextlbl 2 and dummy 3. An end tag is listed with its slash,
// and the trailing dummy gives unknown tags a result of their own.
const Tags LabelTags = {"posxy", "caption", "/custtextlbl", "dummy"};

} // namespace

TEST(StreamsTags, ThreeReadersGiveTheSameSteps) {
    struct Case {
        std::string Text;
        std::vector<Step> Expected;
    };
    const int End = TagEndOfData;
    // Traced on one case: "<posxy/>" has no blank after the name, so the name read is "posxy/",
    // which is not in the list and gives 3. In the damaged cases the caption without an end tag is
    // dropped and the enclosing "</custtextlbl>" comes back as result 2.
    const Case cases[] = {
        // A whole object: the declaration and the comment are passed over, the start tag of the
        // object is unknown here and its contents run to its end tag.
        {"<?xml version=\"1.0\"?>\r\n\r\n<!-- TCustomTextLabel / ZEL Component Suite -->\r\n"
         "<custtextlbl sig=\"VIZEDaror\" vers=\"1.0\" id=\"L\">\r\n  <posxy x=1.5 y=2 />\r\n"
         "</custtextlbl>",
         {{3, "sig=\"VIZEDaror\" vers=\"1.0\" id=\"L\"", "\r\n  <posxy x=1.5 y=2 />\r\n"}, {End, "", ""}}},
        // The children one by one, as an object reader sees them after the start line.
        {"  <posxy x=1.5 y=2 />\r\n  <CAPTION>Hello</Caption>\r\n  <unknown a=1>z</unknown>\r\n</custtextlbl>\r\n",
         {{0, "x=1.5 y=2", ""}, {1, "", "Hello"}, {3, "a=1", "z"}, {2, "", ""}, {End, "", ""}}},
        {"<posxy/>", {{3, "", ""}, {End, "", ""}}},                     // no blank: not recognised
        {"<posxy x=1/>", {{0, "x=1", ""}, {End, "", ""}}},
        {"<caption>a<b>c</b>d</caption>", {{1, "", "a<b>c</b>d"}, {End, "", ""}}},
        {"<caption><caption>in</caption></caption>", {{1, "", "<caption>in</caption>"}, {End, "", ""}}},
        {"<caption>x</caption >", {{1, "", "x"}, {End, "", ""}}},
        {"<caption>1 < 2</caption>", {{1, "", "1 < 2"}, {End, "", ""}}},  // a stray "<" is text
        {"<caption><!-- a > b --></caption>", {{1, "", "<!-- a > b -->"}, {End, "", ""}}},
        {"<!-- <posxy x=1 /> -->", {{End, "", ""}}},
        {"", {{End, "", ""}}},
        {"no tags at all", {{End, "", ""}}},
        // Damaged data: a missing end tag drops its element; the enclosing end tag is returned.
        {"<caption>Hi\r\n</custtextlbl><posxy x=2 />", {{2, "", ""}, {0, "x=2", ""}, {End, "", ""}}},
        {"<caption>Hi <b>bold</custtextlbl>", {{2, "", ""}, {End, "", ""}}},
        // The data ends inside the contents or inside a tag.
        {"<caption>cut off", {{1, "", "cut off"}, {End, "", ""}}},
        {"<caption>cut <b", {{1, "", "cut <b"}, {End, "", ""}}},
        {"<posxy x=1", {{3, "", ""}, {End, "", ""}}},                   // looked up as it is
        {"</custtextlbl", {{2, "", ""}, {End, "", ""}}},
        {"<!-- cut", {{End, "", ""}}},
        {"<", {{3, "", ""}, {End, "", ""}}},
    };
    // Each case must give identical steps through the string, the stream and the text-file reader,
    // so any difference between the three paths shows up as a failure here.
    for (const Case& c : cases) {
        EXPECT_EQ(StringSteps(c.Text, LabelTags), c.Expected) << c.Text;
        EXPECT_EQ(StreamSteps(c.Text, LabelTags), c.Expected) << c.Text;
        EXPECT_EQ(TextFileSteps(c.Text, LabelTags), c.Expected) << c.Text;
    }
}

TEST(StreamsTags, ListConventionsAndPositions) {
    std::string attributes, contents;
    int pos = 1;
    const std::string text = "<a x=1 /><b>t</b>";
    // "<a x=1 />" is 9 characters long, so after reading it the 1-based pos is 10, the "<" of
    // "<b>".
    EXPECT_EQ(ReadNextTagInString(text, pos, {"a", "b", "dummy"}, attributes, contents), 0);
    EXPECT_EQ(pos, 10);
    EXPECT_EQ(ReadNextTagInString(text, pos, {"a", "b", "dummy"}, attributes, contents), 1);
    // "<b>t</b>" covers positions 10 to 17, so pos becomes 18, one past the 17-character text. The
    // following call at the end returns TagEndOfData and leaves pos at 18.
    EXPECT_EQ(pos, 18);
    EXPECT_EQ(ReadNextTagInString(text, pos, {"a", "b", "dummy"}, attributes, contents), TagEndOfData);
    EXPECT_EQ(pos, 18);
    // A pos of 1 or less starts at the first character. With an empty list the known tag still
    // gives 0.
    pos = -5;  // counts as 1
    EXPECT_EQ(ReadNextTagInString(text, pos, {}, attributes, contents), 0);  // empty list: 0
    pos = 99;
    // A start position past the end of the text reads nothing and reports TagEndOfData.
    EXPECT_EQ(ReadNextTagInString(text, pos, {"a"}, attributes, contents), TagEndOfData);

    // The stream is left right after the element.
    MemoryStream m;
    WriteStringStream(m, "ab<caption>c</caption>rest");
    // Stream positions count from 0. Starting at 1 skips "a", "b" is passed over as text, and the
    // element "<caption>c</caption>" occupies bytes 2 to 21, so the stream is left at 22, the
    // start of "rest".
    m.SetPosition(1);
    EXPECT_EQ(ReadNextTagInStream(m, LabelTags, attributes, contents), 1);
    EXPECT_EQ(m.Position(), 22);
}

TEST(StreamsTags, DetectNextTagVisitsEveryTagWithoutContents) {
    // Traced in 1-based positions: "x" is 1 and the comment fills 2 to 11, so "<Root a=1>" runs
    // from 12 to 21. The loop restarts at endPos + 1 each time, just after the ">" just found.
    const std::string text = "x<!-- c --><Root a=1><Item/><item b=2 /></ROOT><cut";
    // Names come back in lower case and without the slash of an end tag, so "</ROOT>" gives the
    // name "root" with IsEnd true and matches "/root" at index 2.
    const Tags list = {"root", "item", "/root", "dummy"};
    struct Seen {
        int Result, Pos, EndPos;
        std::string Name;
        bool IsEnd;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    int pos = 1;
    for (int guard = 0; guard < 20; ++guard) {
        int endPos = 0;
        std::string name;
        // isEnd starts as true so the checks show that the call sets it to false for start tags.
        bool isEnd = true;
        const int r = DetectNextTagInString(text, pos, endPos, list, name, isEnd);
        seen.push_back({r, pos, endPos, name, isEnd});
        if (r == TagEndOfData) break;
        pos = endPos + 1;
    }
    const std::vector<Seen> expected = {
        {0, 12, 21, "root", false},
        {3, 22, 28, "item/>", false},  // no blank before "/>": the name keeps it
        {1, 29, 40, "item", false},
        {2, 41, 47, "root", true},
        {3, 48, 51, "cut", false},     // cut off by the end of the data
        {TagEndOfData, 52, 51, "", false},
    };
    // Seen has no printer, so a count mismatch stops the test here and element failures are
    // reported through a hand-written message.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(seen[i] == expected[i]) << i << ": " << seen[i].Result << " " << seen[i].Pos << " "
                                            << seen[i].EndPos << " " << seen[i].Name;
    }
}

TEST(StreamsTags, ScanForTagAndReadUntilTagList) {
    MemoryStream m;
    const std::string text = "<root><a x=1>one</a><b><c y=\"2\">two</c></b><c>three</c></root>";
    WriteStringStream(m, text);
    m.SetPosition(0);
    std::string attributes, contents;
    // The name is matched without regard to case, and the search goes into <b> to reach the first
    // <c>. Afterwards the stream stands right after that element's "</c>", which is where "</b>"
    // begins.
    EXPECT_TRUE(ScanStreamForXMLTag(m, "C", attributes, contents));  // found inside <b>
    EXPECT_EQ(attributes, "y=\"2\"");
    EXPECT_EQ(contents, "two");
    EXPECT_EQ(m.Position(), static_cast<std::int64_t>(text.find("</b>")));
    EXPECT_TRUE(ScanStreamForXMLTag(m, "c", attributes, contents));
    EXPECT_EQ(contents, "three");
    // A failed search empties both outputs and leaves the stream at its end.
    EXPECT_FALSE(ScanStreamForXMLTag(m, "c", attributes, contents));
    EXPECT_EQ(attributes + contents, "");
    EXPECT_EQ(m.Position(), m.Size());

    // A damaged element is passed over and the search goes on.
    m.Clear();
    WriteStringStream(m, "<c>lost</b><c>kept</c>");
    m.SetPosition(0);
    EXPECT_TRUE(ScanStreamForXMLTag(m, "c", attributes, contents));
    EXPECT_EQ(contents, "kept");

    m.Clear();
    WriteStringStream(m, text);
    m.SetPosition(0);
    int index = 99;
    // Whichever listed tag comes first in the stream wins: "<c" at byte 23 appears before "</b>",
    // so index is 1. The text before the tag is returned and the stream is left on the tag's "<".
    EXPECT_EQ(ReadStreamUntilTagList(m, {"/b", "c"}, index), "<root><a x=1>one</a><b>");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(m.Position(), 23);  // on the "<" of the tag found
    // The next call starts at that "<", so the returned text holds the whole <c> element and the
    // stream stops on "</b>".
    EXPECT_EQ(ReadStreamUntilTagList(m, {"/b"}, index), "<c y=\"2\">two</c>");
    EXPECT_EQ(index, 0);
    // When no listed tag is found, all remaining text is returned, index is set to TagEndOfData
    // and the stream ends at its end.
    EXPECT_EQ(ReadStreamUntilTagList(m, {"nothing"}, index), text.substr(text.find("</b>")));
    EXPECT_EQ(index, TagEndOfData);
    EXPECT_EQ(m.Position(), m.Size());
}

TEST(StreamsTags, ExtractFromStreamCopiesWholeElements) {
    MemoryStream source;
    WriteStringStream(source, "<list><Item n=1 /><other><item>in <b>other</b></item></other>"
                              "<item>lost</list><item>last</item>");
    source.SetPosition(0);
    MemoryStream target;
    WriteStringStream(target, "kept|");
    // "ITEM" matches without regard to case, including the <item> nested inside <other>, and each
    // match is copied whole and followed by CR LF. "<item>lost</list>" has no end tag and is not
    // copied. The target keeps "kept|" because writing continued at its end.
    EXPECT_EQ(ExtractFromStream(source, target, {"ITEM"}), 3);
    EXPECT_EQ(std::string(target.Bytes().begin(), target.Bytes().end()),
              "kept|<Item n=1 />\r\n<item>in <b>other</b></item>\r\n<item>last</item>\r\n");
    EXPECT_EQ(source.Position(), source.Size());
}

TEST(StreamsTags, SearchAndReplaceCases) {
    struct Case {
        std::string Text, Search, Replace;
        bool IgnoreCase;
        int First, Max;
        std::string Delimiters;
        std::string Expected;
        int Count;
    };
    // First is the number of the first match to replace and Max caps how many are replaced, with 0
    // for no cap. "x x x x" with First 2 and Max 2 therefore changes the second and third x only.
    // Non-empty Delimiters restrict matches to whole words, which is why "concat" stays as it is.
    const Case cases[] = {
        {"a-b-c", "-", "+", false, 1, 0, "", "a+b+c", 2},
        {"aXbxc", "x", "_", true, 1, 0, "", "a_b_c", 2},
        {"aXbxc", "x", "_", false, 1, 0, "", "aXb_c", 1},
        {"x x x x", "x", "y", false, 2, 2, "", "x y y x", 2},
        {"cat concat cat.", "cat", "dog", false, 1, 0, " .", "dog concat dog.", 2},
        {"aaaa", "aa", "b", false, 1, 0, "", "bb", 2},
        {"abc", "", "z", false, 1, 0, "", "abc", 0},
        {"", "a", "z", false, 1, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        MemoryStream source, target;
        // The source is not rewound after writing, so the expected counts require SearchAndReplace
        // to read the whole source.
        WriteStringStream(source, c.Text);
        EXPECT_EQ(SearchAndReplace(source, target, c.Search, c.Replace, c.IgnoreCase, c.First, c.Max,
                                   c.Delimiters, nullptr),
                  c.Count)
            << c.Text;
        EXPECT_EQ(StreamAsByteString(target), c.Expected) << c.Text;
    }
    // The callback sees each match as found and decides its replacement; one stream may be both.
    MemoryStream both;
    WriteStringStream(both, "Id=7; id=8");
    const int n = SearchAndReplace(both, both, "ID", "?", true, 1, 0, "",
                                   [](const std::string& Found, std::string& Replacement) {
                                       Replacement = "[" + Found + Replacement + "]";
                                   });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(StreamAsByteString(both), "[Id?]=7; [id?]=8");
}
