// ZEL_dstruct against Python's libraries: CRC-32 (zlib), CRC-16 (binascii.crc_hqx), SHA-1
// (hashlib), Base64 (binascii), ASCII85 and the run-length form, on generated data of many
// lengths and kinds. data/dstruct_oracle.txt is written by tools/gen_dstruct_fixtures.py, which
// also describes the data generator repeated here.
#include <zel/ZEL_dstruct.h>

#include "../../../base/datastruct/detail/checksum_kernels.h"

#include <test_support.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zel;

// One fixture "case" line: kind, length, and the seed for MakeData, then key=value fields such as
// crc32 or sha1, split at the first '='. Name labels failure messages.
struct OracleCase {
    std::string Kind;
    std::size_t Length = 0;
    std::uint64_t Seed = 0;
    std::map<std::string, std::string> Values;

    std::string Name() const { return Kind + " " + std::to_string(Length); }
    bool Has(const std::string& Key) const { return Values.count(Key) != 0; }
    const std::string& Get(const std::string& Key) const { return Values.at(Key); }
};

struct Oracle {
    std::vector<OracleCase> Cases;
    // sha1text texts are read with >>, so they hold no whitespace.
    std::vector<std::pair<std::string, std::string>> ShaTexts;  // text, digest
    struct Repeat {
        int Byte;
        std::size_t Count;
        std::string Digest;
    };
    // A sha1repeat line hashes Byte repeated Count times.
    std::vector<Repeat> ShaRepeats;
};

const Oracle& TheOracle() {
    // The fixture is parsed once, on the first call, into a function-local static. Lines whose
    // first word is none of the three kinds are skipped.
    static const Oracle oracle = [] {
        Oracle o;
        for (const test::FixtureLine& line : test::ReadFixtureLines("base/datastruct/data/dstruct_oracle.txt")) {
            std::istringstream fields(line.Text);
            std::string kind;
            fields >> kind;
            if (kind == "case") {
                OracleCase c;
                fields >> c.Kind >> c.Length >> c.Seed;
                std::string field;
                while (fields >> field) {
                    const std::size_t eq = field.find('=');
                    c.Values[field.substr(0, eq)] = field.substr(eq + 1);
                }
                o.Cases.push_back(c);
            } else if (kind == "sha1text") {
                std::string text, digest;
                fields >> text >> digest;
                o.ShaTexts.emplace_back(text, digest);
            } else if (kind == "sha1repeat") {
                Oracle::Repeat r;
                fields >> r.Byte >> r.Count >> r.Digest;
                o.ShaRepeats.push_back(r);
            }
        }
        return o;
    }();
    return oracle;
}

// The generator of the fixture script: 64-bit LCG with Knuth's MMIX constants.
TBytes MakeData(const OracleCase& c) {
    // The state is advanced before each use, so the first value drawn is already one step past the
    // seed.
    std::uint64_t state = c.Seed;
    auto next = [&state] { return state = state * 6364136223846793005ull + 1442695040888963407ull; };
    TBytes data;
    data.reserve(c.Length);
    while (data.size() < c.Length) {
        const std::uint64_t r = next();
        if (c.Kind == "random") {
            // "random" takes the top 8 bits of each state.
            data.push_back(static_cast<std::uint8_t>(r >> 56));
        } else if (c.Kind == "sparse") {
            // In "sparse", only 48 of the 256 values of bits 40..47, about 19%, keep a random
            // byte; the rest become zero.
            data.push_back(((r >> 40) & 0xFF) < 48 ? static_cast<std::uint8_t>(r >> 56) : 0);
        } else {
            const std::uint8_t values[4] = {0x00, 0x41, 0xA5, static_cast<std::uint8_t>(r >> 16)};
            // Any other kind writes runs of 1..300 bytes. Each run is cut to what is left, so the
            // data ends exactly at Length. The top two bits pick one of three fixed bytes or bits
            // 16..23.
            const std::size_t run = std::min<std::size_t>(1 + (r >> 32) % 300, c.Length - data.size());
            data.insert(data.end(), run, values[r >> 62]);
        }
    }
    return data;
}

std::string Hex(std::uint32_t Value, int Digits) {
    std::string s(static_cast<std::size_t>(Digits), '0');
    // Upper-case digits are filled from the right, and any higher digits beyond Digits are
    // dropped; for example, Hex(0xABC, 2) gives "BC".
    for (int i = Digits - 1; i >= 0; --i, Value >>= 4) s[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[Value & 15];
    return s;
}

std::string HexBytes(const TBytes& Bytes) {
    std::string s;
    for (std::uint8_t b : Bytes) s += Hex(b, 2);
    return s;
}

std::string Text(const TBytes& Bytes) {
    return std::string(Bytes.begin(), Bytes.end());
}

// Checks Produced against the text under Key ("|" standing for CR LF) or against the CRC-32 of
// the text under Key + "crc".
void ExpectText(const OracleCase& c, const std::string& Key, const std::string& Produced) {
    if (c.Has(Key)) {
        std::string expected;
        // Fixture fields are whitespace-separated, so '|' stands in the field where the coder
        // wrote CR LF.
        for (char ch : c.Get(Key)) expected += ch == '|' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_EQ(Produced, expected) << Key << " of " << c.Name();
    } else {
        // Without a literal text, the CRC-32 of the produced text is compared. at() throws
        // std::out_of_range if the case has neither key.
        EXPECT_EQ(Hex(UpdateCRC32(0, Produced.data(), Produced.size()), 8), c.Get(Key + "crc"))
            << Key << " of " << c.Name();
    }
}

using Encoder = void (*)(Stream&, Stream&, bool);
using Decoder = int (*)(Stream&, Stream&);

std::string Encode(Encoder Coder, const TBytes& Data, bool LineBreaks) {
    MemoryStream source, dest;
    source.WriteExactly(Data.data(), static_cast<std::int64_t>(Data.size()));
    // The source is rewound after writing; otherwise the coder would start at its end and read
    // nothing.
    source.SetPosition(0);
    Coder(source, dest, LineBreaks);
    return Text(dest.Bytes());
}

TBytes Decode(Decoder Coder, const std::string& Text, int& Result) {
    MemoryStream source, dest;
    source.WriteExactly(Text.data(), static_cast<std::int64_t>(Text.size()));
    source.SetPosition(0);
    Result = Coder(source, dest);
    return dest.Bytes();
}

// The same through files: the coders read and write other streams through their own buffers
// (memory streams are read and written in place).
std::string ThroughFiles(const test::ScratchDir& Dir, const std::string& Input,
                         const std::function<void(Stream&, Stream&)>& Coder) {
    {
        // Each FileStream is closed at the end of its scope. The input must be closed before it is
        // reopened for reading, and the output before LoadFromFile reads it back.
        FileStream in(Dir.File("in"), fmCreate);
        in.WriteExactly(Input.data(), static_cast<std::int64_t>(Input.size()));
    }
    FileStream in(Dir.File("in"), fmOpenRead);
    {
        FileStream out(Dir.File("out"), fmCreate);
        Coder(in, out);
    }
    MemoryStream result;
    result.LoadFromFile(Dir.File("out"));
    return Text(result.Bytes());
}

TEST(DstructCodersOnFiles, GiveWhatTheyGiveOnMemoryStreams) {
    test::ScratchDir dir;
    for (const OracleCase& c : TheOracle().Cases) {
        // Lengths over 140000 are skipped.
        if (c.Length > 140000) continue;  // two read blocks and a bit are enough here
        const TBytes data = MakeData(c);
        const std::string plain = Text(data);
        for (bool lineBreaks : {false, true}) {
            for (Encoder encoder : {&EncodeBase64, &EncodeASCII85}) {
                const std::string text = Encode(encoder, data, lineBreaks);
                EXPECT_EQ(ThroughFiles(dir, plain, [&](Stream& In, Stream& Out) { encoder(In, Out, lineBreaks); }), text)
                    << c.Name();
                const Decoder decoder = encoder == &EncodeBase64 ? &DecodeBase64 : &DecodeASCII85;
                // result starts at 1, so a decoder that never ran fails the check for 0.
                int result = 1;
                EXPECT_EQ(ThroughFiles(dir, text, [&](Stream& In, Stream& Out) { result = decoder(In, Out); }), plain)
                    << c.Name();
                EXPECT_EQ(result, 0);
            }
        }
    }
}

// ---- CRC ------------------------------------------------------------------------------------------

TEST(CRCOracle, CRC32MatchesZlibThroughEveryEntryPoint) {
    for (const OracleCase& c : TheOracle().Cases) {
        const TBytes data = MakeData(c);
        const std::string expected = c.Get("crc32");
        const int n = static_cast<int>(data.size());
        EXPECT_EQ(Hex(CRC32ofBuffer(data, n), 8), expected) << c.Name();
        // Uneven pieces continue one another.
        const std::size_t cut = data.size() / 3 + 1;
        const std::uint32_t head = UpdateCRC32(0, data.data(), std::min(cut, data.size()));
        const std::uint32_t whole = cut < data.size() ? UpdateCRC32(head, data.data() + cut, data.size() - cut) : head;
        EXPECT_EQ(Hex(whole, 8), expected) << c.Name();
        // The one-byte step with the standard start value and complement.
        std::uint32_t reg = 0xFFFFFFFFu;
        for (std::uint8_t b : data) reg = CalcNextCRC32(b, reg);
        EXPECT_EQ(Hex(~reg, 8), expected) << c.Name();
        // Each kernel on its own.
        EXPECT_EQ(Hex(~detail::CRC32RegisterPortable(~0u, data.data(), data.size()), 8), expected) << c.Name();
        // The CLMUL kernel is only tested on processors that report support for it.
        if (detail::CpuHasClmul()) {
            EXPECT_EQ(Hex(~detail::CRC32RegisterClmul(~0u, data.data(), data.size()), 8), expected) << c.Name();
        }
    }
}

TEST(CRCOracle, CRC16MatchesBinasciiInBothModes) {
    for (const OracleCase& c : TheOracle().Cases) {
        const TBytes data = MakeData(c);
        const int n = static_cast<int>(data.size());
        // crc16x holds the crcZModem value and crc16c the crcCCITT value, each as 4 hex digits.
        EXPECT_EQ(Hex(CRC16ofBuffer(data, n, crcZModem), 4), c.Get("crc16x")) << c.Name();
        EXPECT_EQ(Hex(CRC16ofBuffer(data, n, crcCCITT), 4), c.Get("crc16c")) << c.Name();
    }
}

// ---- SHA-1 ----------------------------------------------------------------------------------------

TEST(SHA1Oracle, MatchesHashlibFromStringsStreamsAndEachKernel) {
    for (const OracleCase& c : TheOracle().Cases) {
        const TBytes data = MakeData(c);
        const std::string expected = c.Get("sha1");
        EXPECT_EQ(SHA1DigestToHex(SHA1FromString(Text(data))), expected) << c.Name();

        // From the middle of a stream: the bytes before the position are not hashed.
        MemoryStream stream;
        const std::string prefix = "not hashed";
        stream.WriteExactly(prefix.data(), static_cast<std::int64_t>(prefix.size()));
        stream.WriteExactly(data.data(), static_cast<std::int64_t>(data.size()));
        // SHA1FromStream hashes from the current position to the end, so the prefix stays out of
        // the digest, and it leaves the position at the end.
        stream.SetPosition(static_cast<std::int64_t>(prefix.size()));
        EXPECT_EQ(SHA1DigestToHex(SHA1FromStream(stream)), expected) << c.Name();
        EXPECT_EQ(stream.Position(), stream.Size());

        // The kernels agree block by block (the padding is the same code for both).
        if (data.size() >= 64 && detail::CpuHasShaNi()) {
            // Both kernels start from the same state and get only whole 64-byte blocks, so their
            // raw states must match without any padding.
            std::uint32_t a[5] = {1, 2, 3, 4, 5}, b[5] = {1, 2, 3, 4, 5};
            detail::SHA1BlocksPortable(a, data.data(), data.size() / 64);
            detail::SHA1BlocksShaNi(b, data.data(), data.size() / 64);
            EXPECT_EQ(std::vector<std::uint32_t>(a, a + 5), std::vector<std::uint32_t>(b, b + 5)) << c.Name();
        }
    }
}

TEST(SHA1Oracle, FipsExamples) {
    for (const auto& [text, digest] : TheOracle().ShaTexts) EXPECT_EQ(SHA1DigestToHex(SHA1FromString(text)), digest);
    for (const auto& r : TheOracle().ShaRepeats)
        EXPECT_EQ(SHA1DigestToHex(SHA1FromString(std::string(r.Count, static_cast<char>(r.Byte)))), r.Digest);
    // Guards against an empty sha1text section, which would let the loop above pass without
    // checking anything.
    EXPECT_FALSE(TheOracle().ShaTexts.empty());
}

// ---- Coders ---------------------------------------------------------------------------------------

TEST(Base64Oracle, EncodesLikeBinasciiAndDecodesBack) {
    for (const OracleCase& c : TheOracle().Cases) {
        const TBytes data = MakeData(c);
        for (bool lineBreaks : {false, true}) {
            // Each line-break mode has its own fixture key, and decoding the text must give back
            // the data with result 0.
            const std::string text = Encode(&EncodeBase64, data, lineBreaks);
            ExpectText(c, lineBreaks ? "b64lb" : "b64", text);
            int result = 1;
            EXPECT_EQ(Decode(&DecodeBase64, text, result), data) << c.Name();
            EXPECT_EQ(result, 0) << c.Name();
        }
    }
}

TEST(ASCII85Oracle, EncodesTheLibraryFormAndDecodesBack) {
    for (const OracleCase& c : TheOracle().Cases) {
        const TBytes data = MakeData(c);
        for (bool lineBreaks : {false, true}) {
            const std::string text = Encode(&EncodeASCII85, data, lineBreaks);
            ExpectText(c, lineBreaks ? "a85lb" : "a85", text);
            int result = 1;
            EXPECT_EQ(Decode(&DecodeASCII85, text, result), data) << c.Name();
            // The decoder must report ASCII85Ok and return the original bytes.
            EXPECT_EQ(result, ASCII85Ok) << c.Name();
        }
    }
}

// Encodes Data handing it over in pieces of Piece bytes, collecting blocks as the header shows.
TBytes RunLengthEncode(const TBytes& Data, int BufLeng, std::size_t Piece) {
    TRLEncoder coder;
    coder.SetBufLeng(BufLeng);
    TBytes out, block;
    // At least one Encode call, also for no data: an encoding of nothing is its end triple.
    for (std::size_t i = 0; i < Data.size() || i == 0; i += Piece) {
        const TBytes piece(Data.begin() + static_cast<std::ptrdiff_t>(i),
                           Data.begin() + static_cast<std::ptrdiff_t>(std::min(Data.size(), i + Piece)));
        // Blocks are taken only after Encode returns true, and only while a full BufLeng is
        // waiting. Each GetResult then yields exactly BufLeng bytes.
        if (coder.Encode(piece, static_cast<int>(piece.size()))) {
            while (coder.CountWaiting() >= coder.BufLeng()) {
                coder.GetResult(block);
                EXPECT_EQ(block.size(), static_cast<std::size_t>(BufLeng));
                out.insert(out.end(), block.begin(), block.end());
            }
        }
    }
    // Finish returns the length of the block it hands out. It is called again only while that
    // block was full, and the first short block, possibly empty, ends the output.
    for (int n = BufLeng; n == BufLeng;) {
        n = coder.Finish(block);
        EXPECT_EQ(block.size(), static_cast<std::size_t>(n));
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

TBytes RunLengthDecode(const TBytes& Encoded, int BufLeng) {
    TRLEncoder coder;
    coder.SetBufLeng(BufLeng);
    TBytes out, block;
    for (std::uint8_t b : Encoded) {
        // Decode takes one byte at a time and returns true when a block is ready.
        if (coder.Decode(b)) {
            coder.GetResult(block);
            out.insert(out.end(), block.begin(), block.end());
        }
    }
    while (coder.Finish(block) > 0) out.insert(out.end(), block.begin(), block.end());
    // After the last byte the decoder must be back in rlData, the state between runs, so the
    // encoded data ended at a run boundary.
    EXPECT_EQ(coder.DecodeState(), rlData);
    return out;
}

TEST(RLEOracle, EncodesAsTheReferenceWhateverTheBlockRhythmAndDecodesBack) {
    for (const OracleCase& c : TheOracle().Cases) {
        if (c.Length > 5000) continue;  // the byte-at-a-time decoder loop is slow under the sanitizers
        const TBytes data = MakeData(c);
        // Block and piece lengths of 256 give the reference bytes, compared as hex or by CRC-32.
        const TBytes encoded = RunLengthEncode(data, 256, 256);
        if (c.Has("rle"))
            EXPECT_EQ(HexBytes(encoded), c.Get("rle")) << c.Name();
        else
            EXPECT_EQ(Hex(CRC32ofBuffer(encoded, static_cast<int>(encoded.size())), 8), c.Get("rlecrc")) << c.Name();
        // Other block lengths and pieces larger than a block give the same bytes.
        EXPECT_EQ(RunLengthEncode(data, 7, 100), encoded) << c.Name();
        EXPECT_EQ(RunLengthEncode(data, 1000, 1), encoded) << c.Name();
        EXPECT_EQ(RunLengthDecode(encoded, 3), data) << c.Name();
        EXPECT_EQ(RunLengthDecode(encoded, 256), data) << c.Name();
    }
}

} // namespace
