// ZEL_dstruct stream coders beyond the oracle fixture: the documented examples, the decoders on
// damaged and hostile input, and where the ASCII85 decoder leaves its source.
#include <zel/ZEL_dstruct.h>

#include <test_support.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace zel;

// Fills S with Text and moves to its start.
void Fill(MemoryStream& S, const std::string& Text) {
    S.WriteExactly(Text.data(), static_cast<std::int64_t>(Text.size()));
    S.SetPosition(0);
}

std::string TextOf(const MemoryStream& S) {
    return std::string(S.Bytes().begin(), S.Bytes().end());
}

std::string Encoded(void (*Coder)(Stream&, Stream&, bool), const std::string& Plain, bool LineBreaks) {
    MemoryStream source, dest;
    Fill(source, Plain);
    Coder(source, dest, LineBreaks);
    return TextOf(dest);
}

struct DecodeCase {
    std::string Text;
    int Result;
    std::string Plain;  // what Dest holds afterwards
};

void CheckDecoder(int (*Coder)(Stream&, Stream&), const DecodeCase& c) {
    MemoryStream source, dest;
    Fill(source, c.Text);
    EXPECT_EQ(Coder(source, dest), c.Result) << '"' << c.Text << '"';
    EXPECT_EQ(TextOf(dest), c.Plain) << '"' << c.Text << '"';
}

// ---- Base64 -----------------------------------------------------------------------------------------

TEST(Base64Coder, EncodesTheExamples) {
    EXPECT_EQ(Encoded(&EncodeBase64, "Man", false), "TWFu");
    EXPECT_EQ(Encoded(&EncodeBase64, "Ma", false), "TWE=");
    EXPECT_EQ(Encoded(&EncodeBase64, "M", false), "TQ==");
    EXPECT_EQ(Encoded(&EncodeBase64, "M", true), "TQ==\r\n");
    EXPECT_EQ(Encoded(&EncodeBase64, "", true), "");
    // 46 bytes: a full line of 60 characters and a line of 4, each ended.
    const std::string twoLines = Encoded(&EncodeBase64, std::string(46, 'x'), true);
    EXPECT_EQ(twoLines.size(), 60u + 2 + 4 + 2);
    EXPECT_EQ(twoLines.substr(60, 2), "\r\n");
}

TEST(Base64Coder, WritesAtTheDestinationPosition) {
    // Over bytes already there, and beyond the end after a gap of zero bytes, as Stream::Write.
    MemoryStream source, dest;
    Fill(source, "M");
    Fill(dest, "0123456789");
    dest.SetPosition(2);
    EncodeBase64(source, dest, false);
    EXPECT_EQ(TextOf(dest), "01TQ==6789");
    EXPECT_EQ(dest.Position(), 6);
    source.SetPosition(0);
    dest.SetPosition(12);
    EncodeBase64(source, dest, false);
    EXPECT_EQ(TextOf(dest), std::string("01TQ==6789\0\0TQ==", 16));
    EXPECT_EQ(dest.Position(), 16);
    // Partly over the last bytes, partly beyond them.
    source.SetPosition(0);
    dest.SetPosition(14);
    EncodeBase64(source, dest, false);
    EXPECT_EQ(TextOf(dest), std::string("01TQ==6789\0\0TQTQ==", 18));
    EXPECT_EQ(dest.Position(), 18);
}

TEST(StreamCoders, GiveAMemoryStreamTheRoomTheyNeed) {
    // Room is reserved once from the input length; what a coder wrote less than it expected
    // ("z" groups, line ends) is given back when it is more than a little.
    const auto check = [](const std::string& Name, const std::function<void(Stream&, Stream&)>& Coder,
                          const std::string& Input, std::int64_t MostRoom) {
        MemoryStream source, dest;
        Fill(source, Input);
        Coder(source, dest);
        EXPECT_LE(dest.Capacity(), MostRoom) << Name << ", " << dest.Size() << " bytes";
    };
    const std::string twelve = "twelve bytes";
    check("Base64", [](Stream& S, Stream& D) { EncodeBase64(S, D, true); }, twelve, 32);
    check("ASCII85", [](Stream& S, Stream& D) { EncodeASCII85(S, D, true); }, twelve, 32);
    check("Base64 decoding", [](Stream& S, Stream& D) { DecodeBase64(S, D); }, "dHdlbHZlIGJ5dGVz", 32);
    check("ASCII85 decoding", [](Stream& S, Stream& D) { DecodeASCII85(S, D); }, "FE_;4G%De*H$!V=~>", 32);
    // 400,000 zero bytes are 100,000 "z"; and the other way round.
    check("zeros", [](Stream& S, Stream& D) { EncodeASCII85(S, D, false); }, std::string(400000, '\0'),
          100002 + 100002 / 8);
    check("z", [](Stream& S, Stream& D) { DecodeASCII85(S, D); }, std::string(100000, 'z'), 400000 + 400000 / 8);
}

TEST(Base64Coder, DecoderAcceptsValidFormsAndLineEndsAnywhere) {
    const DecodeCase cases[] = {
        {"TWFu", 0, "Man"},          {"TW\r\nFu\r\n", 0, "Man"}, {"TWE=", 0, "Ma"},
        {"TQ==", 0, "M"},            {"TQ=\n=\r\n", 0, "M"},     {"", 0, ""},
        {"\r\n\n", 0, ""},           {"TQ", 0, "M"},              {"TWE", 0, "Ma"},
        {"TQ=", 0, "M"},             {"TWFuTQ==", 0, "ManM"},     {"+/+/", 0, "\xFB\xFF\xBF"},
    };
    for (const DecodeCase& c : cases) CheckDecoder(&DecodeBase64, c);
}

TEST(Base64Coder, DecoderRejectsWhatIsNotBase64) {
    // Characters between "+" and "z" that are not in the alphabet were once decoded as garbage.
    for (char bad : std::string(",-.:;<>?@[\\]^_`") + std::string("\0 \t{~\x80\xFF", 7)) {
        CheckDecoder(&DecodeBase64, {std::string("TWFu") + bad + "TWFu", -1, "Man"});
        CheckDecoder(&DecodeBase64, {std::string("TW") + bad + "Fu", -1, ""});
    }
    const DecodeCase cases[] = {
        {"=QQQ", -1, ""},    {"T=QQ", -1, ""},          {"TQ=A", -1, ""},   {"TQ==TWFu", -1, "M"},
        {"T", -1, ""},       {"TWFuT", -1, "Man"},      {"TQ===", -1, "M"}, {"TWE==", -1, "Ma"},
        {"TWE=\r\nx", -1, "Ma"},
    };
    for (const DecodeCase& c : cases) CheckDecoder(&DecodeBase64, c);
}

// ---- ASCII85 ----------------------------------------------------------------------------------------

TEST(ASCII85Coder, EncodesTheExamples) {
    EXPECT_EQ(Encoded(&EncodeASCII85, std::string(4, '\0'), false), "z~>");
    EXPECT_EQ(Encoded(&EncodeASCII85, std::string("\0\1", 2), false), "!!\"~>");  // not padded
    EXPECT_EQ(Encoded(&EncodeASCII85, "", true), "~>");
    EXPECT_EQ(Encoded(&EncodeASCII85, "\xFF\xFF\xFF\xFF", false), "s8W-!~>");
    // Line ends after every 12th group written in digits; "z" groups do not count.
    std::string plain;
    for (int g = 0; g < 13; ++g) plain += g == 5 ? std::string(4, '\0') + "abcd" : std::string("abcd");
    const std::string text = Encoded(&EncodeASCII85, plain, true);
    const std::string group = Encoded(&EncodeASCII85, "abcd", false).substr(0, 5);
    std::string expected;
    for (int g = 0; g < 13; ++g) {
        if (g == 5) expected += "z";
        expected += group;
        if (g == 11) expected += "\r\n";
    }
    EXPECT_EQ(text, expected + "~>");
}

TEST(ASCII85Coder, DecoderReportsBadCharactersZInGroupsAndOverflowingGroups) {
    const DecodeCase cases[] = {
        {"z~>", 0, std::string(4, '\0')},
        {"!!\"~>", 0, std::string("\0\1", 2)},
        {"!!\"", 0, std::string("\0\1", 2)},           // the end of the source ends the data too
        {"\r\n!!\r\n\"~>", 0, std::string("\0\1", 2)},
        {"s8W-!~>", 0, "\xFF\xFF\xFF\xFF"},
        {"$!~>", 0, "\xFF"},                           // 3 * 85 + 0 = 255: the largest 2-digit group
        {"~>", 0, ""},
        {"", 0, ""},
        {"!!\" ~>", ASCII85BadChar, ""},
        {"z!v", ASCII85BadChar, std::string(4, '\0')},
        {"!z~>", ASCII85ZInGroup, ""},
        // Groups too large for their bytes used to wrap silently and report success.
        {"uuuuu~>", ASCII85BadGroup, ""},
        {"s8W-\"~>", ASCII85BadGroup, ""},             // 2^32
        {"z$\"~>", ASCII85BadGroup, std::string(4, '\0')},  // 256 in one byte
        {"!~>", ASCII85BadGroup, ""},                 // a lone digit carries no byte
        {"s8W-!s", ASCII85BadGroup, "\xFF\xFF\xFF\xFF"},
    };
    for (const DecodeCase& c : cases) CheckDecoder(&DecodeASCII85, c);
}

TEST(ASCII85Coder, DecoderLeavesTheSourceAfterTheTerminator) {
    struct Case {
        std::string Text;
        std::string Rest;
    };
    const Case cases[] = {
        {"!!\"~>tail", "tail"},
        {"!!\"~tail", "tail"},
        {"!!\"~", ""},
        // "~" as the last byte of a read block, ">" in the next
        {std::string(65519, 'z') + "~>tail", "tail"},
        {std::string(65519, 'z') + "~tail", "tail"},
    };
    auto restOf = [](Stream& Source) {
        std::string rest(static_cast<std::size_t>(Source.Size() - Source.Position()), '\0');
        Source.ReadExactly(rest.data(), static_cast<std::int64_t>(rest.size()));
        return rest;
    };
    test::ScratchDir dir;
    for (const Case& c : cases) {
        MemoryStream source, dest;
        Fill(source, c.Text);
        EXPECT_EQ(DecodeASCII85(source, dest), 0);
        EXPECT_EQ(restOf(source), c.Rest) << c.Text.size();
        // A file is read through the decoder's own buffer, which it gives back.
        {
            FileStream file(dir.File("a85"), fmCreate);
            file.WriteExactly(c.Text.data(), static_cast<std::int64_t>(c.Text.size()));
        }
        FileStream file(dir.File("a85"), fmOpenRead);
        MemoryStream fileDest;
        EXPECT_EQ(DecodeASCII85(file, fileDest), 0);
        EXPECT_EQ(restOf(file), c.Rest) << c.Text.size();
        EXPECT_EQ(fileDest.Bytes(), dest.Bytes());
    }
}

} // namespace
