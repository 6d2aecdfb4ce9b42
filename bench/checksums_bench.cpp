// Checksums and encodings of ZEL_dstruct beside the libraries users would otherwise pick: CRC-32
// against zlib's crc32, SHA-1 against OpenSSL (EVP), Base64 encoding against OpenSSL's
// EVP_EncodeBlock, on buffers of 1 MiB and 64 MiB.
//
// Cases (each "<case>/zel" and "<case>/<peer>"):
//   crc32_<size>           CRC32ofBuffer (the fastest kernel of the processor) / zlib
//   crc32_slicing_<size>   the portable slicing-by-16 kernel alone / zlib
//   sha1_<size>            SHA1FromString (SHA extensions where present) / OpenSSL as it runs
//   sha1_portable_<size>   the portable compression loop alone; its OpenSSL peer is registered
//                          only when the environment variable OPENSSL_ia32cap is set, so that
//                          OpenSSL runs a masked code path too, e.g.
//                          OPENSSL_ia32cap="~0x20000000000:~0x20000000" (no SSSE3, no SHA: its
//                          integer-only x86-64 code)
//   base64_<size>          EncodeBase64 between memory streams, no line breaks / EVP_EncodeBlock
//                          (both into a destination allocated before the timing)
#include <zel/ZEL_dstruct.h>
#include <zel/platform/random.h>

#include "../base/datastruct/detail/checksum_kernels.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MiB = 1024 * 1024;

const std::string& Data(std::size_t Size) {
    static std::string small, large;
    std::string& d = Size == MiB ? small : large;
    if (d.size() != Size) {
        zel::RandomGenerator rng(2024);
        d.resize(Size);
        for (std::size_t i = 0; i < Size; i += 8) {
            const std::uint64_t r = rng.Next();
            for (std::size_t k = 0; k < 8 && i + k < Size; ++k) d[i + k] = static_cast<char>(r >> (8 * k));
        }
    }
    return d;
}

const zel::TBytes& Bytes(std::size_t Size) {
    static zel::TBytes small, large;
    zel::TBytes& b = Size == MiB ? small : large;
    if (b.size() != Size) b.assign(Data(Size).begin(), Data(Size).end());
    return b;
}

void Crc32Zel(benchmark::State& State, std::size_t Size) {
    const zel::TBytes& data = Bytes(Size);
    for (auto _ : State) benchmark::DoNotOptimize(zel::CRC32ofBuffer(data, static_cast<int>(data.size())));
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Size));
}

void Crc32Slicing(benchmark::State& State, std::size_t Size) {
    const zel::TBytes& data = Bytes(Size);
    for (auto _ : State) benchmark::DoNotOptimize(~zel::detail::CRC32RegisterPortable(~0u, data.data(), data.size()));
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Size));
}

void Crc32Zlib(benchmark::State& State, std::size_t Size) {
    const zel::TBytes& data = Bytes(Size);
    for (auto _ : State) benchmark::DoNotOptimize(crc32(0L, data.data(), static_cast<uInt>(data.size())));
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Size));
}

void Sha1Zel(benchmark::State& State, std::size_t Size) {
    const std::string& data = Data(Size);
    for (auto _ : State) benchmark::DoNotOptimize(zel::SHA1FromString(data));
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Size));
}

void Sha1Portable(benchmark::State& State, std::size_t Size) {
    const std::string& data = Data(Size);
    for (auto _ : State) {
        std::uint32_t h[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
        zel::detail::SHA1BlocksPortable(h, reinterpret_cast<const std::uint8_t*>(data.data()), data.size() / 64);
        benchmark::DoNotOptimize(h);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Size));
}

void Sha1OpenSSL(benchmark::State& State, std::size_t Size) {
    const std::string& data = Data(Size);
    for (auto _ : State) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Size));
}

// Both sides write into a destination of the output's size made before the timing, so the rows
// time the coders, not the allocator: a memory stream (written over in place) and a buffer.
std::size_t Base64Size(std::size_t Size) {
    return (Size + 2) / 3 * 4;
}

void Base64Zel(benchmark::State& State, std::size_t Size) {
    const std::string& data = Data(Size);
    zel::MemoryStream source, dest;
    source.WriteExactly(data.data(), static_cast<std::int64_t>(data.size()));
    dest.SetSize(static_cast<std::int64_t>(Base64Size(Size)));
    for (auto _ : State) {
        source.SetPosition(0);
        dest.SetPosition(0);
        zel::EncodeBase64(source, dest, false);
        benchmark::DoNotOptimize(dest.Memory());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Size));
}

void Base64OpenSSL(benchmark::State& State, std::size_t Size) {
    const std::string& data = Data(Size);
    std::vector<unsigned char> out(Base64Size(Size) + 1);  // EVP_EncodeBlock adds a NUL
    for (auto _ : State) {
        benchmark::DoNotOptimize(EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(data.data()),
                                                 static_cast<int>(data.size())));
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Size));
}

const bool Registered = [] {
    const bool opensslMasked = std::getenv("OPENSSL_ia32cap") != nullptr;
    for (std::size_t size : {MiB, 64 * MiB}) {
        const std::string s = size == MiB ? "1MiB" : "64MiB";
        benchmark::RegisterBenchmark(("crc32_" + s + "/zel").c_str(), Crc32Zel, size);
        benchmark::RegisterBenchmark(("crc32_" + s + "/zlib").c_str(), Crc32Zlib, size);
        benchmark::RegisterBenchmark(("crc32_slicing_" + s + "/zel").c_str(), Crc32Slicing, size);
        benchmark::RegisterBenchmark(("crc32_slicing_" + s + "/zlib").c_str(), Crc32Zlib, size);
        benchmark::RegisterBenchmark(("sha1_" + s + "/zel").c_str(), Sha1Zel, size);
        benchmark::RegisterBenchmark(("sha1_" + s + "/openssl").c_str(), Sha1OpenSSL, size);
        benchmark::RegisterBenchmark(("sha1_portable_" + s + "/zel").c_str(), Sha1Portable, size);
        if (opensslMasked) benchmark::RegisterBenchmark(("sha1_portable_" + s + "/openssl").c_str(), Sha1OpenSSL, size);
        benchmark::RegisterBenchmark(("base64_" + s + "/zel").c_str(), Base64Zel, size);
        benchmark::RegisterBenchmark(("base64_" + s + "/openssl").c_str(), Base64OpenSSL, size);
    }
    return true;
}();

} // namespace
