// ZEL_dstruct: CRC-16, CRC-32 and SHA-1 (the inner loops are in detail/checksum_kernels.cpp).
#include <zel/ZEL_dstruct.h>

#include "detail/checksum_kernels.h"

#include <zel/platform/exception.h>

#include <algorithm>
#include <array>
#include <memory>

namespace zel {
namespace {

// CRC-16 with the polynomial x^16 + x^12 + x^5 + 1 ($1021, ITU-T V.41), most significant bit
// first: Crc16Table[i] is the register after the byte i from 0.
constexpr std::uint16_t Crc16Poly = 0x1021;

// Builds the table at compile time by shifting i << 8 through eight bit steps and XORing the
// polynomial whenever bit 15 falls out; for i = 1 the bit reaches the top on the eighth step, so
// Crc16Table[1] = 0x1021.
constexpr std::array<std::uint16_t, 256> MakeCrc16Table() {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned r = i << 8;
        for (int bit = 0; bit < 8; ++bit) r = ((r & 0x8000u) ? (r << 1) ^ Crc16Poly : r << 1) & 0xFFFFu;
        t[i] = static_cast<std::uint16_t>(r);
    }
    return t;
}

constexpr std::array<std::uint16_t, 256> Crc16Table = MakeCrc16Table();

// Block size of the file and stream readers.
constexpr std::size_t ReadBlock = 64 * 1024;

// A zero or negative Count gives 0 and a Count beyond the data is cut to its size, so Count = 10
// over 4 bytes reads 4.
std::size_t ClampCount(const TBytes& Data, int Count) {
    return Count <= 0 ? 0 : std::min(Data.size(), static_cast<std::size_t>(Count));
}

} // namespace

std::uint16_t CalcNextCRC16(std::uint8_t b, std::uint16_t CRC) {
    // The shift is kept to 16 bits: the promoted int would otherwise carry the high byte along
    // and index past the table in the next step.
    return static_cast<std::uint16_t>(Crc16Table[((CRC >> 8) ^ b) & 0xFFu] ^ ((CRC << 8) & 0xFFFFu));
}

std::uint16_t CRC16ofBuffer(const TBytes& Data, int Count, TCRC16Mode Mode) {
    // Only crcCCITT starts the register at 0xFFFF; every other mode starts at 0.
    std::uint16_t crc = Mode == crcCCITT ? 0xFFFF : 0x0000;
    const std::size_t n = ClampCount(Data, Count);
    for (std::size_t i = 0; i < n; ++i) crc = CalcNextCRC16(Data[i], crc);
    return crc;
}

std::uint32_t CalcNextCRC32(std::uint8_t b, std::uint32_t CRC) {
    // The low byte of the register XOR b picks the entry and the register shifts right, so bits go
    // in least significant first.
    return detail::CRC32Table[(CRC ^ b) & 0xFFu] ^ (CRC >> 8);
}

std::uint32_t UpdateCRC32(std::uint32_t CRC, const void* Data, std::size_t Count) {
    // A zero count returns CRC unchanged without touching Data.
    if (Count == 0) return CRC;
    // The value is inverted before and after the register update, so a result can be passed back
    // in for the next block, as the file reader does.
    return ~detail::CRC32Register(~CRC, static_cast<const std::uint8_t*>(Data), Count);
}

std::uint32_t CRC32ofBuffer(const TBytes& Data, int Count) {
    return UpdateCRC32(0, Data.data(), ClampCount(Data, Count));
}

// Only EIOError turns into false, and CRC is then left as it was; any other exception propagates.
bool TryCalcCRC32ofFile(const std::string& FileName, std::uint32_t& CRC) {
    try {
        FileStream file(FileName, fmOpenRead | fmShareDenyWrite);
        const auto block = std::make_unique<std::uint8_t[]>(ReadBlock);
        std::uint32_t crc = 0;
        for (;;) {
            const std::int64_t got = file.Read(block.get(), static_cast<std::int64_t>(ReadBlock));
            if (got <= 0) break;
            crc = UpdateCRC32(crc, block.get(), static_cast<std::size_t>(got));
        }
        CRC = crc;
        return true;
    } catch (const EIOError&) {
        return false;
    }
}

// A failed read also gives 0, as does an empty file.
std::uint32_t CalcCRC32ofFile(const std::string& FileName) {
    std::uint32_t crc = 0;
    return TryCalcCRC32ofFile(FileName, crc) ? crc : 0;
}

TSHA1Digest SHA1FromString(const std::string& S) {
    detail::SHA1Context context;
    context.Update(S.data(), S.size());
    return context.Final();
}

// Hashes from the current position of Source up to the first read that returns 0 or less.
TSHA1Digest SHA1FromStream(Stream& Source) {
    detail::SHA1Context context;
    const auto block = std::make_unique<std::uint8_t[]>(ReadBlock);
    for (;;) {
        const std::int64_t got = Source.Read(block.get(), static_cast<std::int64_t>(ReadBlock));
        if (got <= 0) break;
        context.Update(block.get(), static_cast<std::size_t>(got));
    }
    return context.Final();
}

// Unlike the CRC reader, a failure to open or read is not caught here.
TSHA1Digest SHA1FromFile(const std::string& FileName) {
    FileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    return SHA1FromStream(file);
}

// Uppercase digits, high nibble first, so the byte 0x3A becomes "3A".
std::string SHA1DigestToHex(const TSHA1Digest& Digest) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * Digest.size());
    for (std::uint8_t b : Digest) {
        hex += Digits[b >> 4];
        hex += Digits[b & 0x0F];
    }
    return hex;
}

} // namespace zel
