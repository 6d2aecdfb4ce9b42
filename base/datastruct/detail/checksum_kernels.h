// The inner loops of ZEL_dstruct's checksums: the CRC-32 register update (slicing by 16 and, on
// processors with carry-less multiplication, folding with PCLMULQDQ) and the SHA-1 compression
// function (portable, and with the SHA extensions where the processor has them).
//
// The public routines pick the fastest kernel the processor supports; the kernels are declared
// here so that tests and benchmarks can run each of them on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zel::detail {

// ---- CRC-32 -------------------------------------------------------------------------------------
// Reg is the raw reflected register ($EDB88320): no start value and no final complement are
// applied here. The result is the register after Count more bytes.

// The 256-entry table of one byte step: CRC32Table[i] is the register after the byte i from 0.
extern const std::array<std::uint32_t, 256> CRC32Table;

// Table-driven, 16 bytes per step (slicing by 16); any processor.
std::uint32_t CRC32RegisterPortable(std::uint32_t Reg, const std::uint8_t* Data, std::size_t Count);
// Folding with carry-less multiplication; call only when CpuHasClmul().
std::uint32_t CRC32RegisterClmul(std::uint32_t Reg, const std::uint8_t* Data, std::size_t Count);
// The fastest of the two on this processor.
std::uint32_t CRC32Register(std::uint32_t Reg, const std::uint8_t* Data, std::size_t Count);

// ---- SHA-1 --------------------------------------------------------------------------------------
// H holds the five chaining words h0..h4; Data holds Blocks blocks of 64 bytes.

void SHA1BlocksPortable(std::uint32_t H[5], const std::uint8_t* Data, std::size_t Blocks);
// With the SHA extensions; call only when CpuHasShaNi().
void SHA1BlocksShaNi(std::uint32_t H[5], const std::uint8_t* Data, std::size_t Blocks);
// The fastest of the two on this processor.
void SHA1Blocks(std::uint32_t H[5], const std::uint8_t* Data, std::size_t Blocks);

// An incremental SHA-1: Update with any pieces, then Final once.
class SHA1Context {
public:
    SHA1Context();
    void Update(const void* Data, std::size_t Count);
    // The digest of all bytes given; the context must not be used afterwards.
    std::array<std::uint8_t, 20> Final();

private:
    std::uint32_t H_[5];
    std::uint64_t Length_ = 0;   // bytes so far (the bit length is taken modulo 2^64)
    std::uint8_t Partial_[64];
    std::size_t PartialCount_ = 0;
};

// ---- Processor features (read once) ------------------------------------------------------------

bool CpuHasClmul();  // PCLMULQDQ and SSE4.1
bool CpuHasShaNi();  // the SHA extensions and SSE4.1

} // namespace zel::detail
