// The CRC-32 and SHA-1 kernels of ZEL_dstruct (see checksum_kernels.h).
#include "checksum_kernels.h"

#include <cpuid.h>
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace zel::detail {
namespace {

// ---- CRC-32 tables ---------------------------------------------------------------------------------

// The reflected CRC-32 polynomial x^32 + x^26 + x^23 + ... + 1 with x^0 as the most significant
// bit (ISO 3309 / ITU-T V.42), and the same polynomial in normal order with its x^32 term.
constexpr std::uint32_t ReflectedPoly = 0xEDB88320u;
constexpr std::uint64_t NormalPoly = 0x104C11DB7ull;

// Slice k of the table: Slices[k][b] is the register after the byte b followed by k zero bytes,
// started from 0. Slice 0 is the plain byte table.
using SliceTables = std::array<std::array<std::uint32_t, 256>, 16>;

constexpr SliceTables MakeSlices() {
    SliceTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i;
        for (int bit = 0; bit < 8; ++bit) r = (r & 1u) ? (r >> 1) ^ ReflectedPoly : r >> 1;
        t[0][i] = r;
    }
    for (std::size_t k = 1; k < 16; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
    return t;
}

constexpr SliceTables Slices = MakeSlices();

std::uint32_t Load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;  // little-endian: the first byte is the low byte (x86-64 only, checked by the build)
}

std::uint32_t ByteSteps(std::uint32_t r, const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) r = Slices[0][(r ^ p[i]) & 0xFFu] ^ (r >> 8);
    return r;
}

// ---- CRC-32 by folding -------------------------------------------------------------------------------
//
// A 16-byte block loaded little-endian into a 128-bit lane is the polynomial whose bit j has
// degree 127 - j (the reflected order of the CRC: the first bit of the data is the highest term).
// Moving such a block F bits further along the message multiplies it by x^F, and modulo the
// polynomial P that is a multiplication by x^F mod P: the lane's low 64 bits (degrees 127..64)
// by x^(F+64) mod P and its high 64 bits (degrees 63..0) by x^F mod P, each a 64 x 33 bit
// carry-less product that fits the lane again. The folded lane is added (xor) to the block found
// there. At the end one lane stays; its CRC from a zero register equals the CRC of everything
// folded into it, because congruent polynomials have the same remainder.
//
// A carry-less product of two 64-bit reflected operands comes out one place too low (bit m has
// degree 126 - m instead of 127 - m), so each constant is stored premultiplied by x: the constant
// for x^E holds x^(E-1) mod P in reflected order in its upper 32 bits.

constexpr std::uint32_t XPowModP(unsigned Exponent) {
    std::uint64_t r = 1;
    for (unsigned i = 0; i < Exponent; ++i) {
        r <<= 1;
        if (r & (1ull << 32)) r ^= NormalPoly;
    }
    return static_cast<std::uint32_t>(r);
}

constexpr std::uint32_t Reflect32(std::uint32_t v) {
    std::uint32_t r = 0;
    for (int i = 0; i < 32; ++i)
        if (v & (1u << i)) r |= 1u << (31 - i);
    return r;
}

// The pair of constants moving a lane F bits on: low qword for the lane's low half (x^(F+64)),
// high qword for its high half (x^F).
struct FoldPair {
    std::uint64_t Low;
    std::uint64_t High;
};

constexpr FoldPair FoldConstants(unsigned F) {
    return {static_cast<std::uint64_t>(Reflect32(XPowModP(F + 63))) << 32,
            static_cast<std::uint64_t>(Reflect32(XPowModP(F - 1))) << 32};
}

constexpr FoldPair Fold128 = FoldConstants(128);
constexpr FoldPair Fold256 = FoldConstants(256);
constexpr FoldPair Fold384 = FoldConstants(384);
constexpr FoldPair Fold512 = FoldConstants(512);

// Below this length the set-up of the folding loop costs more than it saves.
constexpr std::size_t ClmulMinLength = 128;

__attribute__((target("pclmul,sse4.1"))) inline __m128i Constants(FoldPair K) {
    return _mm_set_epi64x(static_cast<long long>(K.High), static_cast<long long>(K.Low));
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i Lane, __m128i K) {
    return _mm_xor_si128(_mm_clmulepi64_si128(Lane, K, 0x00), _mm_clmulepi64_si128(Lane, K, 0x11));
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Load128(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Requires Count >= 64. Returns the register after all Count bytes.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t FoldAll(std::uint32_t Reg, const std::uint8_t* p,
                                                                 std::size_t Count) {
    __m128i x0 = _mm_xor_si128(Load128(p), _mm_cvtsi32_si128(static_cast<int>(Reg)));
    __m128i x1 = Load128(p + 16);
    __m128i x2 = Load128(p + 32);
    __m128i x3 = Load128(p + 48);
    p += 64;
    Count -= 64;
    const __m128i k512 = Constants(Fold512);
    while (Count >= 64) {
        x0 = _mm_xor_si128(Fold(x0, k512), Load128(p));
        x1 = _mm_xor_si128(Fold(x1, k512), Load128(p + 16));
        x2 = _mm_xor_si128(Fold(x2, k512), Load128(p + 32));
        x3 = _mm_xor_si128(Fold(x3, k512), Load128(p + 48));
        p += 64;
        Count -= 64;
    }
    const __m128i k128 = Constants(Fold128);
    __m128i x = _mm_xor_si128(_mm_xor_si128(Fold(x0, Constants(Fold384)), Fold(x1, Constants(Fold256))),
                              _mm_xor_si128(Fold(x2, k128), x3));
    while (Count >= 16) {
        x = _mm_xor_si128(Fold(x, k128), Load128(p));
        p += 16;
        Count -= 16;
    }
    alignas(16) std::uint8_t lane[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(lane), x);
    return CRC32RegisterPortable(CRC32RegisterPortable(0, lane, 16), p, Count);
}

// ---- SHA-1, portable (FIPS 180-4, section 6.1.2) ---------------------------------------------------

// The initial hash value and round constants of FIPS 180-4, sections 5.3.1 and 4.2.1.
constexpr std::uint32_t K0 = 0x5A827999u, K1 = 0x6ED9EBA1u, K2 = 0x8F1BBCDCu, K3 = 0xCA62C1D6u;

std::uint32_t LoadBE32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return __builtin_bswap32(v);
}

// Round T of the 80, with the working variables renamed from round to round instead of moved:
// the caller passes (a, b, c, d, e) rotated by one place each round. W is the 16-word window of
// the message schedule.
template <int T>
[[gnu::always_inline]] inline void ShaRound(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d,
                                            std::uint32_t& e, std::uint32_t* W) {
    std::uint32_t w;
    if constexpr (T < 16) {
        w = W[T];
    } else {
        w = std::rotl(W[(T + 13) & 15] ^ W[(T + 8) & 15] ^ W[(T + 2) & 15] ^ W[T & 15], 1);
        W[T & 15] = w;
    }
    std::uint32_t f, k;
    if constexpr (T < 20) {
        f = d ^ (b & (c ^ d));  // Ch(b, c, d)
        k = K0;
    } else if constexpr (T < 40) {
        f = b ^ c ^ d;  // Parity
        k = K1;
    } else if constexpr (T < 60) {
        f = (b & c) | (d & (b | c));  // Maj(b, c, d)
        k = K2;
    } else {
        f = b ^ c ^ d;
        k = K3;
    }
    e += std::rotl(a, 5) + f + k + w;
    b = std::rotl(b, 30);
}

template <int T>
[[gnu::always_inline]] inline void ShaFiveRounds(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c,
                                                 std::uint32_t& d, std::uint32_t& e, std::uint32_t* W) {
    ShaRound<T>(a, b, c, d, e, W);
    ShaRound<T + 1>(e, a, b, c, d, W);
    ShaRound<T + 2>(d, e, a, b, c, W);
    ShaRound<T + 3>(c, d, e, a, b, W);
    ShaRound<T + 4>(b, c, d, e, a, W);
}

template <int... T>
[[gnu::always_inline]] inline void ShaAllRounds(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c,
                                                std::uint32_t& d, std::uint32_t& e, std::uint32_t* W,
                                                std::integer_sequence<int, T...>) {
    (ShaFiveRounds<T * 5>(a, b, c, d, e, W), ...);
}

// ---- SHA-1 with the SHA extensions -----------------------------------------------------------------
//
// The register layout of the instructions: the state a, b, c, d sits in one register with a in
// the highest dword; four message words W[t..t+3] sit with W[t] in the highest dword, e added to
// it. SHA1RNDS4 does four rounds (its immediate selects f and K of rounds 20i..20i+19),
// SHA1NEXTE gives e four rounds on (a of four rounds before, rotated by 30) added to the next
// words, and SHA1MSG1 / xor / SHA1MSG2 compute W[t] = rotl1(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16])
// four words at a time.

__attribute__((target("sha,sse4.1"))) void ShaNiBlocks(std::uint32_t H[5], const std::uint8_t* Data,
                                                        std::size_t Blocks) {
    // Reverses the 16 bytes: four big-endian words with the first in the highest dword.
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(H)), 0x1B);
    __m128i e0 = _mm_set_epi32(static_cast<int>(H[4]), 0, 0, 0);

    for (std::size_t block = 0; block < Blocks; ++block, Data += 64) {
        const __m128i abcdSaved = abcd;
        const __m128i eSaved = e0;
        __m128i m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + 16 * i)), byteSwap);

        __m128i e = _mm_add_epi32(e0, m[0]);
        __m128i previous = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
        // Groups of four rounds 1..19; the schedule steps of group g prepare the words of later
        // groups: SHA1MSG1 for group g+3, the xor for g+2, SHA1MSG2 completes group g+1.
#define ZEL_SHA1_GROUP(g, f)                                                        \
    e = _mm_sha1nexte_epu32(previous, m[(g) % 4]);                                  \
    previous = abcd;                                                                \
    abcd = _mm_sha1rnds4_epu32(abcd, e, f);                                         \
    if ((g) <= 16) m[((g) + 3) % 4] = _mm_sha1msg1_epu32(m[((g) + 3) % 4], m[(g) % 4]); \
    if ((g) >= 2 && (g) <= 17) m[((g) + 2) % 4] = _mm_xor_si128(m[((g) + 2) % 4], m[(g) % 4]); \
    if ((g) >= 3 && (g) <= 18) m[((g) + 1) % 4] = _mm_sha1msg2_epu32(m[((g) + 1) % 4], m[(g) % 4]);
        // Group 0's schedule steps (only SHA1MSG1 would apply, and it needs group 1's words).
        ZEL_SHA1_GROUP(1, 0)
        ZEL_SHA1_GROUP(2, 0)
        ZEL_SHA1_GROUP(3, 0)
        ZEL_SHA1_GROUP(4, 0)
        ZEL_SHA1_GROUP(5, 1)
        ZEL_SHA1_GROUP(6, 1)
        ZEL_SHA1_GROUP(7, 1)
        ZEL_SHA1_GROUP(8, 1)
        ZEL_SHA1_GROUP(9, 1)
        ZEL_SHA1_GROUP(10, 2)
        ZEL_SHA1_GROUP(11, 2)
        ZEL_SHA1_GROUP(12, 2)
        ZEL_SHA1_GROUP(13, 2)
        ZEL_SHA1_GROUP(14, 2)
        ZEL_SHA1_GROUP(15, 3)
        ZEL_SHA1_GROUP(16, 3)
        ZEL_SHA1_GROUP(17, 3)
        ZEL_SHA1_GROUP(18, 3)
        ZEL_SHA1_GROUP(19, 3)
#undef ZEL_SHA1_GROUP
        // e after the last round, plus the chaining value.
        e0 = _mm_sha1nexte_epu32(previous, eSaved);
        abcd = _mm_add_epi32(abcd, abcdSaved);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(H), _mm_shuffle_epi32(abcd, 0x1B));
    H[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e0, 3));
}

// ---- Processor features ----------------------------------------------------------------------------

struct CpuFeatures {
    bool Clmul = false;
    bool ShaNi = false;
};

CpuFeatures ReadCpuFeatures() {
    CpuFeatures f;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return f;
    const bool sse41 = (ecx & (1u << 19)) != 0;
    const bool ssse3 = (ecx & (1u << 9)) != 0;
    f.Clmul = sse41 && (ecx & (1u << 1)) != 0;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) f.ShaNi = sse41 && ssse3 && (ebx & (1u << 29)) != 0;
    return f;
}

const CpuFeatures& Features() {
    static const CpuFeatures f = ReadCpuFeatures();
    return f;
}

} // namespace

const std::array<std::uint32_t, 256> CRC32Table = Slices[0];

std::uint32_t CRC32RegisterPortable(std::uint32_t Reg, const std::uint8_t* Data, std::size_t Count) {
    const std::uint8_t* p = Data;
    std::uint32_t r = Reg;
    // Slicing by 16: the register is added to the first four bytes, and each of the 16 bytes is
    // looked up in the slice that carries it past the bytes after it.
    while (Count >= 16) {
        const std::uint32_t a = Load32(p) ^ r;
        const std::uint32_t b = Load32(p + 4);
        const std::uint32_t c = Load32(p + 8);
        const std::uint32_t d = Load32(p + 12);
        r = Slices[15][a & 0xFF] ^ Slices[14][(a >> 8) & 0xFF] ^ Slices[13][(a >> 16) & 0xFF] ^
            Slices[12][a >> 24] ^ Slices[11][b & 0xFF] ^ Slices[10][(b >> 8) & 0xFF] ^
            Slices[9][(b >> 16) & 0xFF] ^ Slices[8][b >> 24] ^ Slices[7][c & 0xFF] ^
            Slices[6][(c >> 8) & 0xFF] ^ Slices[5][(c >> 16) & 0xFF] ^ Slices[4][c >> 24] ^
            Slices[3][d & 0xFF] ^ Slices[2][(d >> 8) & 0xFF] ^ Slices[1][(d >> 16) & 0xFF] ^
            Slices[0][d >> 24];
        p += 16;
        Count -= 16;
    }
    return ByteSteps(r, p, Count);
}

std::uint32_t CRC32RegisterClmul(std::uint32_t Reg, const std::uint8_t* Data, std::size_t Count) {
    if (Count < ClmulMinLength) return CRC32RegisterPortable(Reg, Data, Count);
    return FoldAll(Reg, Data, Count);
}

std::uint32_t CRC32Register(std::uint32_t Reg, const std::uint8_t* Data, std::size_t Count) {
    return Features().Clmul ? CRC32RegisterClmul(Reg, Data, Count) : CRC32RegisterPortable(Reg, Data, Count);
}

void SHA1BlocksPortable(std::uint32_t H[5], const std::uint8_t* Data, std::size_t Blocks) {
    std::uint32_t W[16];
    for (std::size_t block = 0; block < Blocks; ++block, Data += 64) {
        for (int t = 0; t < 16; ++t) W[t] = LoadBE32(Data + 4 * t);
        std::uint32_t a = H[0], b = H[1], c = H[2], d = H[3], e = H[4];
        ShaAllRounds(a, b, c, d, e, W, std::make_integer_sequence<int, 16>{});
        H[0] += a;
        H[1] += b;
        H[2] += c;
        H[3] += d;
        H[4] += e;
    }
}

void SHA1BlocksShaNi(std::uint32_t H[5], const std::uint8_t* Data, std::size_t Blocks) {
    ShaNiBlocks(H, Data, Blocks);
}

void SHA1Blocks(std::uint32_t H[5], const std::uint8_t* Data, std::size_t Blocks) {
    if (Features().ShaNi)
        ShaNiBlocks(H, Data, Blocks);
    else
        SHA1BlocksPortable(H, Data, Blocks);
}

bool CpuHasClmul() {
    return Features().Clmul;
}

bool CpuHasShaNi() {
    return Features().ShaNi;
}

// ---- SHA1Context -----------------------------------------------------------------------------------

SHA1Context::SHA1Context() : H_{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u} {}

void SHA1Context::Update(const void* Data, std::size_t Count) {
    if (Count == 0) return;
    auto p = static_cast<const std::uint8_t*>(Data);
    Length_ += Count;
    if (PartialCount_ > 0) {
        const std::size_t take = std::min(Count, 64 - PartialCount_);
        std::memcpy(Partial_ + PartialCount_, p, take);
        PartialCount_ += take;
        p += take;
        Count -= take;
        if (PartialCount_ < 64) return;
        SHA1Blocks(H_, Partial_, 1);
        PartialCount_ = 0;
    }
    const std::size_t blocks = Count / 64;
    if (blocks > 0) SHA1Blocks(H_, p, blocks);
    p += blocks * 64;
    Count -= blocks * 64;
    std::memcpy(Partial_, p, Count);
    PartialCount_ = Count;
}

std::array<std::uint8_t, 20> SHA1Context::Final() {
    // Padding of FIPS 180-4, section 5.1.1: a one bit, zeros, and the 64-bit big-endian length
    // in bits, so that the message ends on a block boundary.
    const std::uint64_t bits = Length_ * 8;
    std::uint8_t tail[128] = {};
    std::memcpy(tail, Partial_, PartialCount_);
    tail[PartialCount_] = 0x80;
    const std::size_t total = PartialCount_ + 9 <= 64 ? 64 : 128;
    for (int i = 0; i < 8; ++i) tail[total - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    SHA1Blocks(H_, tail, total / 64);
    std::array<std::uint8_t, 20> digest{};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            digest[static_cast<std::size_t>(4 * i + j)] = static_cast<std::uint8_t>(H_[i] >> (24 - 8 * j));
    return digest;
}

} // namespace zel::detail
