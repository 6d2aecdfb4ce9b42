// ZEL_dstruct checksums beyond the oracle fixture: the check values, counts outside the buffer,
// files (and telling an unreadable file from an empty one), SHA-1 of files.
#include <zel/ZEL_dstruct.h>

#include <test_support.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace zel;

TBytes Bytes(const std::string& S) {
    return TBytes(S.begin(), S.end());
}

void WriteFile(const std::string& Name, const std::string& Content) {
    std::ofstream f(Name, std::ios::binary);
    f << Content;
}

TEST(CRCChecks, CheckValuesOfTheStandardString) {
    const TBytes check = Bytes("123456789");
    EXPECT_EQ(CRC32ofBuffer(check, 9), 0xCBF43926u);
    EXPECT_EQ(CRC16ofBuffer(check, 9, crcZModem), 0x31C3);
    EXPECT_EQ(CRC16ofBuffer(check, 9, crcCCITT), 0x29B1);
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t b : check) crc = CalcNextCRC16(b, crc);
    EXPECT_EQ(crc, 0x29B1);
}

TEST(CRCChecks, CountIsClampedToTheBuffer) {
    // "The first Count bytes" of a shorter buffer would read past its end.
    const TBytes check = Bytes("123456789");
    struct Case {
        int Count;
        std::size_t Used;
    };
    const Case cases[] = {{9, 9}, {1000, 9}, {4, 4}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        const TBytes used(check.begin(), check.begin() + static_cast<std::ptrdiff_t>(c.Used));
        EXPECT_EQ(CRC32ofBuffer(check, c.Count), CRC32ofBuffer(used, static_cast<int>(c.Used))) << c.Count;
        EXPECT_EQ(CRC16ofBuffer(check, c.Count, crcCCITT), CRC16ofBuffer(used, static_cast<int>(c.Used), crcCCITT));
    }
    EXPECT_EQ(CRC32ofBuffer(TBytes{}, 10), 0u);
    EXPECT_EQ(CRC16ofBuffer(TBytes{}, 10, crcCCITT), 0xFFFF);
    EXPECT_EQ(UpdateCRC32(0x12345678u, nullptr, 0), 0x12345678u);
}

TEST(CRCFiles, FileChecksumsAndUnreadableFiles) {
    test::ScratchDir dir;
    std::string content;
    for (int i = 0; i < 150000; ++i) content += static_cast<char>((i * 7919) >> 3);  // several read blocks
    const std::string name = dir.File("data.bin");
    WriteFile(name, content);
    const std::uint32_t expected = UpdateCRC32(0, content.data(), content.size());
    EXPECT_EQ(CalcCRC32ofFile(name), expected);
    std::uint32_t crc = 1;
    EXPECT_TRUE(TryCalcCRC32ofFile(name, crc));
    EXPECT_EQ(crc, expected);

    // An empty file and a missing one both give 0; only the Try form tells them apart.
    const std::string empty = dir.File("empty.bin");
    WriteFile(empty, "");
    crc = 1;
    EXPECT_TRUE(TryCalcCRC32ofFile(empty, crc));
    EXPECT_EQ(crc, 0u);
    crc = 1;
    EXPECT_FALSE(TryCalcCRC32ofFile(dir.File("missing.bin"), crc));
    EXPECT_EQ(crc, 1u);
    EXPECT_EQ(CalcCRC32ofFile(dir.File("missing.bin")), 0u);
    EXPECT_FALSE(TryCalcCRC32ofFile(dir.Path().string(), crc));  // a folder cannot be read

    EXPECT_EQ(SHA1FromFile(name), SHA1FromString(content));
    EXPECT_EQ(SHA1DigestToHex(SHA1FromFile(empty)), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_THROW(SHA1FromFile(dir.File("missing.bin")), EIOError);
}

TEST(SHA1Digest, HexIsUpperCaseInByteOrder) {
    TSHA1Digest digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<std::uint8_t>(i * 13 + 0x0A);
    EXPECT_EQ(SHA1DigestToHex(digest), "0A1724313E4B5865727F8C99A6B3C0CDDAE7F401");
}

} // namespace
