// ZEL_streams: the number scanners and the attribute scanner, with the values of Python's float()
// and html.parser as oracles (tests/base/text/data/streams_fpnum.txt and streams_xmlattrib.txt,
// made by tools/gen_streams_fixtures.py).
#include <zel/ZEL_streams.h>

#include "test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

using namespace zel;

namespace {

std::string FromHex(const std::string& Hex) {
    if (Hex == "-") return "";
    std::string bytes;
    for (std::size_t i = 0; i + 1 < Hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(Hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::vector<std::vector<std::string>> LoadFields(const std::string& Fixture) {
    std::vector<std::vector<std::string>> rows;
    for (const test::FixtureLine& line : test::ReadFixtureLines("base/text/data/" + Fixture))
        rows.push_back(line.Words());
    return rows;
}

// Not a MemoryStream itself, so the scanners read it through their block reader.
class BlockStream : public MemoryStream {};

MemoryStream& Fill(MemoryStream& M, const std::string& Text) {
    M.Clear();
    WriteStringStream(M, Text);
    M.SetPosition(0);
    return M;
}

} // namespace

TEST(StreamsScanDecimal, ReadsSignedIntegersAndConsumesTheEnd) {
    struct Case {
        std::string Text;
        int Value;
        std::string Rest;
    };
    const Case cases[] = {
        {"  \r\n 42;x", 42, "x"},
        {"-17 5", -17, "5"},
        {"+8", 8, ""},
        {"x12", 0, "12"},             // the first non-digit ends the number and is consumed
        {"- 3", 0, "3"},
        {"\t7", 0, "7"},              // TAB is not skipped
        {"", 0, ""},
        {"2147483647", 2147483647, ""},
        {"2147483648", -2147483647 - 1, ""},   // wraps modulo 2^32
        {"4294967297", 1, ""},
        {"-4294967295", 1, ""},
        {"99999999999999999999 1", 1661992959, "1"},
    };
    for (const Case& c : cases) {
        MemoryStream memory;
        BlockStream block;
        for (MemoryStream* m : {&memory, static_cast<MemoryStream*>(&block)}) {
            EXPECT_EQ(ScanStreamDecimal(Fill(*m, c.Text)), c.Value) << c.Text;
            EXPECT_EQ(StreamAsByteString(*m), c.Rest) << c.Text;
        }
    }
}

TEST(StreamsScanFPNum, StateMachineCases) {
    struct Case {
        std::string Text;
        bool AllowExponent;
        int DecSepMode;
        double Value;
        std::string Rest;  // what the next read sees
    };
    const Case cases[] = {
        {"1,5", true, dsBoth, 1.5, ""},
        {"1,5", true, dsDot, 1.0, "5"},          // the comma ends the number
        {"1.5", true, dsSystem, 1.0, "5"},       // mode 0 accepts no separator
        {"1.5", true, 9, 1.0, "5"},
        {"2,25;", true, dsComma, 2.25, ""},
        {"12.", true, dsDot, 12.0, ""},
        {"E5", true, dsDot, 0.0, "5"},           // fails at once
        {"+3e2", true, dsDot, 300.0, ""},
        {"3e2", false, dsDot, 3.0, "2"},
        {"1.e3x", true, dsDot, 1000.0, ""},
        {".5", true, dsDot, 0.5, ""},
        {"-.", true, dsDot, 0.0, ""},            // no digit: 0
        {".E5", true, dsDot, 0.0, ""},
        {"  \t\r\n-2.5e-1 9", true, dsDot, -0.25, "9"},
        {"- 1", true, dsDot, 0.0, "1"},          // blank after the sign fails
        {"1e", true, dsDot, 0.0, ""},            // the data ends after "E": fail
        {"1e+", true, dsDot, 0.0, ""},
        {"1e+x2", true, dsDot, 0.0, "2"},
        {"1e5.5", true, dsDot, 1e5, "5"},        // a separator ends the exponent
        {"1..5", true, dsDot, 0.0, "5"},         // a second separator fails
        {"7-3", true, dsDot, 7.0, "3"},
        {"1e400", true, dsDot, 1.7e308, ""},     // clamped, never INF
        {"-1e400", true, dsDot, -1.7e308, ""},
        {"1.7976931348623157e308", true, dsDot, 1.7e308, ""},
        {"1e-400", true, dsDot, 0.0, ""},
        {"4.9406564584124654e-324", true, dsDot, 4.9406564584124654e-324, ""},
        {"1e99999999999999999999", true, dsDot, 1.7e308, ""},   // exponent digits beyond 4200 ignored
        {"1e-99999999999999999999", true, dsDot, 0.0, ""},
        {"0e99999", true, dsDot, 0.0, ""},
        {"x", true, dsDot, 0.0, ""},
        {"", true, dsDot, 0.0, ""},
        {std::string(80, '0') + "1.5e1;", true, dsDot, 15.0, ""},  // a text longer than the usual
        {"-" + std::string(100, '9') + "e-100 1", true, dsDot, -1.0, "1"},
    };
    for (const Case& c : cases) {
        MemoryStream memory;
        BlockStream block;
        for (MemoryStream* m : {&memory, static_cast<MemoryStream*>(&block)}) {
            const double v = ScanStreamFPNum(Fill(*m, c.Text), c.AllowExponent, c.DecSepMode);
            EXPECT_EQ(v, c.Value) << c.Text;
            EXPECT_EQ(StreamAsByteString(*m), c.Rest) << c.Text;
        }
    }
}

TEST(StreamsScanFPNum, ValuesMatchPythonFloat) {
    const auto rows = LoadFields("streams_fpnum.txt");
    ASSERT_GT(rows.size(), 300u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5u);
        const int mode = std::stoi(row[0]);
        const bool allowExponent = row[1] == "1";
        const std::int64_t consumed = std::stoll(row[2]);
        const std::string text = FromHex(row[3]);
        const std::uint64_t bits = std::stoull(row[4], nullptr, 16);
        MemoryStream m;
        const double v = ScanStreamFPNum(Fill(m, text), allowExponent, mode);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(v), bits) << text;
        EXPECT_EQ(m.Position(), consumed) << text;
    }
}

TEST(StreamsScanFPNum, ValuesAreCorrectlyRoundedAcrossLengthsAndExponents) {
    // Mantissas of 1 to 24 digits (leading zeros too) with exponents around the range where the
    // scanner finds the value in one step (up to 19 digits and 10^22), compared bit for bit with
    // the standard library's correctly rounded reading, in place from a memory stream and through
    // the block reader of other streams: after blanks that move the number across the reader's
    // blocks, ended by a blank or by the end of the data.
    std::uint64_t x = 0x2545F4914F6CDD1Du;
    const auto next = [&x](std::uint64_t N) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x % N;
    };
    for (int i = 0; i < 4000; ++i) {
        std::string mantissa;
        const auto digits = 1 + next(24);
        for (std::uint64_t d = 0; d < digits; ++d) mantissa.push_back(static_cast<char>('0' + next(10)));
        if (next(4) == 0) mantissa.insert(0, std::string(1 + next(6), '0'));
        if (next(2) == 0) mantissa.insert(next(mantissa.size() + 1), ".");
        std::string text = mantissa;
        if (next(3) != 0) text += "E" + std::string(next(2) == 0 ? "-" : "") + std::to_string(next(40));
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const bool negative = next(2) == 0;
        if (negative) {
            text.insert(0, "-");
            expected = -expected;
        }
        const std::string blanks(next(120), ' ');
        const std::string end = next(2) == 0 ? " 7" : "";
        MemoryStream memory;
        BlockStream block;
        for (MemoryStream* m : {&memory, static_cast<MemoryStream*>(&block)}) {
            const double v = ScanStreamFPNum(Fill(*m, blanks + text + end), true, dsDot);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(expected)) << text;
            EXPECT_EQ(m->Position(), static_cast<std::int64_t>(blanks.size() + text.size() + (end.empty() ? 0 : 1)))
                << text;
        }
    }
}

TEST(StreamsScanFPNum, MixedStreamScansFromItsFile) {
    test::ScratchDir dir;
    const std::string name = dir.File("numbers.txt");
    {
        TMixedFStream f(name, fmCreate);
        f.WriteLn("12 -3,5e1 0.125");
    }
    TMixedFStream f(name, fmOpenRead);
    EXPECT_EQ(f.ReadDecimal(), 12);
    EXPECT_EQ(f.ReadFPNum(true, dsBoth), -35.0);
    EXPECT_EQ(f.ReadFPNum(false, dsDot), 0.125);
    EXPECT_EQ(f.Position(), 16);  // the CR that ended the last number is consumed
}

TEST(StreamsAttrib, StateMachineCases) {
    struct Case {
        std::string Attributes;
        std::string Name;
        std::string Value;
    };
    const Case cases[] = {
        {"x=1 name=\"a b\" y=2", "NAME", "a b"},
        {"x==1", "x", ""},                       // malformed
        {"x=1 y==2 z=3", "z", ""},               // the search ends at a malformed attribute
        {"a\"b=1 c=2", "c", ""},
        {"x=1\"y=2", "y", "2"},                  // a quote completes a plain value
        {" x = 1 ", "x", "1"},
        {"x =  \"q=\"\"", "x", "q="},
        {"x=\"unterminated", "x", "unterminated"},
        {"x=", "x", ""},
        {"flag x=5", "x", ""},                   // "flag x" is one name
        {"a=1  b=2", "b", "2"},
        {"t=\"&lt;&gt;&amp;&quot;&apos;&\"", "t", "<>&\"&apos;&"},  // exactly four entities
        {"t=a&amp;b", "t", "a&b"},
        {"id=\"Lbl1\"", "ID", "Lbl1"},
        {"\xC4rger=1", "\xE4RGER", "1"},         // cp1252 case tables
        {"", "x", ""},
        {"x=1", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanForXMLAttrib(c.Attributes, c.Name), c.Value) << c.Attributes << " / " << c.Name;
}

TEST(StreamsAttrib, AgreesWithHtmlParser) {
    const auto rows = LoadFields("streams_xmlattrib.txt");
    ASSERT_GT(rows.size(), 200u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const std::string attributes = FromHex(row[0]);
        EXPECT_EQ(ScanForXMLAttrib(attributes, FromHex(row[1])), FromHex(row[2])) << attributes;
    }
}

TEST(StreamsAttrib, EntitiesRoundTripAndDecodeExactlyFour) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(DecodeXMLEntities(EncodeXMLEntities(all)), all);
    EXPECT_EQ(EncodeXMLEntities("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c'");
    EXPECT_EQ(DecodeXMLEntities("&amp;lt; &LT; &lt &#60; &nbsp; & &quot;"), "&lt; &LT; &lt &#60; &nbsp; & \"");
}
