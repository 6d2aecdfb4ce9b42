// ZEL_streams: binary values on streams and the 10-byte extended codec, against the byte images
// of Python's struct and numpy's longdouble (tests/base/text/data/streams_binary.txt, made by
// tools/gen_streams_fixtures.py).
#include <zel/ZEL_streams.h>

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace zel;

namespace {

// One fixture row: the kind letter picks the writer, and Bytes is the exact image that writer must
// produce. Integer rows have no exponent field, so Exponent keeps the 0 given by
// value-initialisation.
struct BinaryCase {
    char Kind;               // i f d x
    std::string Mantissa;    // signed integer, or inf -inf nan -nan
    int Exponent;
    std::vector<std::uint8_t> Bytes;
    int Line;
};

// Reads two hex digits per byte, so "0aff" gives {0x0A, 0xFF}; a trailing odd digit is dropped
// because the loop needs both characters of a pair.
std::vector<std::uint8_t> FromHex(const std::string& Hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < Hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(Hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::vector<BinaryCase> LoadBinaryCases() {
    std::vector<BinaryCase> cases;
    // Each fixture line keeps its number so a failing case can be traced back to its row.
    for (const test::FixtureLine& line : test::ReadFixtureLines("base/text/data/streams_binary.txt")) {
        std::istringstream fields(line.Text);
        BinaryCase c{};
        std::string hex;
        c.Line = line.Number;
        // The first character decides the layout: integer rows are kind, value, hex; the float
        // kinds put the binary exponent before the hex.
        if (line.Text[0] == 'i') {
            fields >> c.Kind >> c.Mantissa >> hex;
        } else {
            fields >> c.Kind >> c.Mantissa >> c.Exponent >> hex;
        }
        c.Bytes = FromHex(hex);
        cases.push_back(c);
    }
    return cases;
}

// m * 2^e, or the special value named.
long double CaseValue(const BinaryCase& c) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    if (c.Mantissa == "inf") return inf;
    if (c.Mantissa == "-inf") return -inf;
    if (c.Mantissa == "nan") return nan;
    if (c.Mantissa == "-nan") return -nan;
    if (c.Mantissa == "-0") return -0.0L;
    // The first character is always taken as the sign and skipped, so mantissas are written with
    // an explicit sign: "+3" with exponent -1 gives 3 * 2^-1 = 1.5.
    const bool negative = c.Mantissa[0] == '-';
    const long double m = static_cast<long double>(std::stoull(c.Mantissa.substr(1)));
    const long double v = std::ldexp(m, c.Exponent);
    return negative ? -v : v;
}

// NaNs match any NaN of the same sign, whatever the payload; other values must be equal and share
// a sign bit, so 0.0 and -0.0 are told apart.
bool SameValue(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

TEST(StreamsBinary, WritersAndReadersMatchTheOracleImages) {
    const std::vector<BinaryCase> cases = LoadBinaryCases();
    ASSERT_GT(cases.size(), 100u);
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE("fixture line " + std::to_string(c.Line));
        MemoryStream m;
        // Starts true, so the EXPECT_FALSE after the switch only passes if the reader clears it.
        bool error = true;
        switch (c.Kind) {
            case 'i': {
                // The 'i' rows go through a 32-bit int, and their expected images are that int's
                // bytes.
                const int v = static_cast<int>(std::stoll(c.Mantissa));
                WriteLongintToStream(m, v);
                EXPECT_EQ(m.Bytes(), c.Bytes);
                m.SetPosition(0);
                EXPECT_EQ(ReadLongintFromStream(m, error), v);
                break;
            }
            case 'f': {
                // The value is built in long double and then narrowed, so the float writer is
                // checked against the narrowed value.
                const float v = static_cast<float>(CaseValue(c));
                WriteSingleToStream(m, v);
                EXPECT_EQ(m.Bytes(), c.Bytes);
                m.SetPosition(0);
                EXPECT_TRUE(SameValue(ReadSingleFromStream(m, error), v));
                break;
            }
            case 'd': {
                const double v = static_cast<double>(CaseValue(c));
                WriteDoubleToStream(m, v);
                EXPECT_EQ(m.Bytes(), c.Bytes);
                m.SetPosition(0);
                EXPECT_TRUE(SameValue(ReadDoubleFromStream(m, error), v));
                break;
            }
            // Every other kind is the 10-byte extended format, checked through the byte codec on
            // its own as well as through the stream writer and reader.
            default: {
                const long double v = CaseValue(c);
                const TExtendedBytes image = ExtendedToBytes(v);
                EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.end()), c.Bytes);
                EXPECT_TRUE(SameValue(BytesToExtended(c.Bytes.data()), v));
                WriteExtendedToStream(m, v);
                EXPECT_EQ(m.Bytes(), c.Bytes);
                m.SetPosition(0);
                EXPECT_TRUE(SameValue(ReadExtendedFromStream(m, error), v));
                break;
            }
        }
        EXPECT_FALSE(error);
        // The reader must consume exactly the image the writer produced, no more and no less.
        EXPECT_EQ(m.Position(), m.Size());
    }
}

TEST(StreamsBinary, ExtendedCodecAgreesWithTheMachineFormatOnRandomImages) {
    // On x86-64 a long double's first 10 bytes are the format itself: every canonical image
    // (integer bit set for normal numbers, clear for denormals) must decode and encode back.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    // An xorshift generator with a fixed seed, so every run tests the same 20000 images.
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        std::uint8_t bytes[10];
        std::uint64_t mantissa = next();
        // The sign is the top bit and the biased exponent the low 15 bits.
        const std::uint16_t signExp = static_cast<std::uint16_t>(next() & 0xFFFF);
        const unsigned exponent = signExp & 0x7FFF;
        if (exponent == 0x7FFF) continue;  // INF and NaN are covered by the fixture
        // Canonical images have the explicit integer bit (bit 63) set exactly when the exponent is
        // nonzero.
        if (exponent == 0) mantissa &= ~(1ULL << 63); else mantissa |= 1ULL << 63;
        std::memcpy(bytes, &mantissa, 8);
        std::memcpy(bytes + 8, &signExp, 2);
        long double machine = 0;
        std::memcpy(&machine, bytes, 10);
        const long double decoded = BytesToExtended(bytes);
        ASSERT_TRUE(SameValue(decoded, machine)) << i;
        const TExtendedBytes again = ExtendedToBytes(decoded);
        // Re-encoding the decoded value must give back all 10 original bytes.
        ASSERT_EQ(std::memcmp(again.data(), bytes, 10), 0) << i;
    }
}

TEST(StreamsBinary, NonCanonicalExtendedImagesReadByTheirValue) {
    struct Case {
        std::uint64_t Mantissa;
        std::uint16_t SignExp;
        long double Value;  // NaN for a NaN
    };
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const Case cases[] = {
        {0x8000000000000000ULL, 0x0000, std::ldexp(1.0L, -16382)},   // pseudo-denormal
        {0x4000000000000000ULL, 0x3FFF, 0.5L},                       // unnormal: 2^62 * 2^-63
        {0x0000000000000000ULL, 0x3FFF, 0.0L},                       // unnormal zero
        {0x0000000000000000ULL, 0xFFFF, -nan},                       // pseudo-infinity
        {0x4000000000000000ULL, 0x7FFF, nan},                        // pseudo-NaN
        {0x8000000000000001ULL, 0x7FFF, nan},                        // signalling NaN
        {0x8000000000000000ULL, 0xFFFF, -std::numeric_limits<long double>::infinity()},
    };
    for (const Case& c : cases) {
        std::uint8_t bytes[10];
        // The image is little-endian: eight mantissa bytes, low byte first, then the sign and
        // exponent; SignExp 0x3FFF becomes bytes 0xFF, 0x3F.
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(c.Mantissa >> (8 * i));
        bytes[8] = static_cast<std::uint8_t>(c.SignExp);
        bytes[9] = static_cast<std::uint8_t>(c.SignExp >> 8);
        EXPECT_TRUE(SameValue(BytesToExtended(bytes), c.Value)) << std::hex << c.Mantissa;
    }
    // A NaN is written as the quiet NaN with its sign; the payload is not kept.
    const TExtendedBytes image = ExtendedToBytes(-nan);
    // Mantissa top byte 0xC0 sets the integer bit and the quiet bit; 0xFF 0xFF is exponent 0x7FFF
    // with the sign bit set.
    const std::vector<std::uint8_t> quiet = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.end()), quiet);
}

TEST(StreamsBinary, ShortReadsGiveZeroAndErrorAndConsumeTheRest) {
    const std::uint8_t three[] = {0x11, 0x22, 0x33};
    struct Reader {
        const char* Name;
        std::int64_t Bytes;
        bool (*Read)(MemoryStream&);  // true when the value read is 0 and Error is set
    };
    const Reader readers[] = {
        {"longint", 4, [](MemoryStream& m) { bool e = false; return ReadLongintFromStream(m, e) == 0 && e; }},
        {"single", 4, [](MemoryStream& m) { bool e = false; return ReadSingleFromStream(m, e) == 0 && e; }},
        {"double", 8, [](MemoryStream& m) { bool e = false; return ReadDoubleFromStream(m, e) == 0 && e; }},
        {"extended", 10, [](MemoryStream& m) { bool e = false; return ReadExtendedFromStream(m, e) == 0 && e; }},
    };
    for (const Reader& r : readers) {
        // Tries every multiple of three below the needed size: 0 and 3 bytes for the 4-byte
        // readers, up to 6 for double and 9 for extended.
        for (std::int64_t have = 0; have < r.Bytes; have = have + 3) {
            MemoryStream m;
            // The available bytes cycle 0x11, 0x22, 0x33.
            for (std::int64_t i = 0; i < have; ++i) m.WriteExactly(&three[i % 3], 1);
            m.SetPosition(0);
            EXPECT_TRUE(r.Read(m)) << r.Name << " with " << have << " bytes";
            // A short read still uses up the bytes that were there, leaving the position at the
            // end of the data.
            EXPECT_EQ(m.Position(), have);
        }
    }
}

TEST(StreamsBinary, MixedFileStreamWritesAndReadsItsValues) {
    test::ScratchDir dir;
    const std::string name = dir.File("mixed.bin");
    {
        TMixedFStream f(name, fmCreate);
        f.Write("Head");
        f.WriteLn("er");
        f.WriteByte(0xFE);
        f.WriteInteger(-7);
        f.WriteDouble(2.5);
        f.WriteExtended(-0.1L);
    }
    std::ifstream raw(name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    // "Header\r\n" (Write plus WriteLn, which ends the line with CR LF), one byte, a 4-byte
    // integer, an 8-byte double and a 10-byte extended: 31 bytes.
    ASSERT_EQ(bytes.size(), 8u + 1 + 4 + 8 + 10);
    EXPECT_EQ(bytes.substr(0, 8), "Header\r\n");

    TMixedFStream f(name, fmOpenRead | fmShareDenyWrite);
    bool error = true;
    EXPECT_EQ(f.ReadLn(0), "Header");
    EXPECT_EQ(f.ReadByte(error), 0xFE);
    EXPECT_FALSE(error);
    EXPECT_EQ(f.ReadInteger(error), -7);
    EXPECT_EQ(f.ReadDouble(error), 2.5);
    // Exact equality shows that the 10-byte image keeps all of -0.1L's bits.
    EXPECT_EQ(f.ReadExtended(error), -0.1L);
    EXPECT_FALSE(error);
    EXPECT_TRUE(f.Eos());
    // Reading past the end gives 0 and sets the error flag.
    EXPECT_EQ(f.ReadByte(error), 0);
    EXPECT_TRUE(error);
    // Opening a missing file for reading throws EIOError instead of giving an empty stream.
    EXPECT_THROW(TMixedFStream(dir.File("missing.bin"), fmOpenRead), EIOError);
}
