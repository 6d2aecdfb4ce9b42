// Shared pieces of the targets that drive the readers down the paths files take: the layout of
// their inputs, a scratch file per process, and the failure check.
//
// Input layout: the first HeaderSize bytes choose the read sizes of the ChunkedStream (one byte
// each, see ChunkSizes) and steer the target; the readers start at position HeaderSize of a stream
// holding the whole input, so they also start away from the stream's beginning. Files get the
// bytes after the header.
#pragma once

#include "chunked_stream.h"

#include <zel/ZEL_streams.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace zel::fuzz {

inline void Check(bool Condition) {
    if (!Condition) std::abort();
}

inline constexpr std::size_t HeaderSize = 4;

// The input split into the header and the data after it.
struct BufferedInput {
    BufferedInput(const std::uint8_t* Data, std::size_t Size)
        : Whole(reinterpret_cast<const char*>(Data), Size),
          Start(static_cast<std::int64_t>(std::min(Size, HeaderSize))),
          Header(Whole.substr(0, static_cast<std::size_t>(Start))),
          Text(Whole.substr(static_cast<std::size_t>(Start))),
          Chunks(ChunkSizes(Header)) {}

    // Header byte I (0 when the input is shorter).
    unsigned Byte(std::size_t I) const { return I < Header.size() ? static_cast<unsigned char>(Header[I]) : 0; }

    // The read sizes of the header bytes: below 128 small reads (1..32 bytes), from 128 on large
    // ones in steps of 601 bytes up to 76,328, so block ends fall anywhere, also beyond 64 KiB.
    static std::vector<std::size_t> ChunkSizes(const std::string& Header) {
        std::vector<std::size_t> sizes;
        for (char c : Header) {
            const unsigned b = static_cast<unsigned char>(c);
            sizes.push_back(b < 128 ? 1 + b % 32 : 1 + (b - 128) * 601);
        }
        return sizes;
    }

    // The whole input in a memory stream, positioned at Start. A ChunkedStream over Whole with
    // Chunks (or none, for whole reads) positioned at Start is the buffered counterpart.
    void Load(MemoryStream& M) const {
        M.Clear();
        WriteStringStream(M, Whole);
        M.SetPosition(Start);
    }

    std::string Whole;
    std::int64_t Start;
    std::string Header;
    std::string Text;  // the data after the header
    std::vector<std::size_t> Chunks;
};

// A file in the temporary folder, named after the process and the target, removed at exit.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& Name)
        : Path_((std::filesystem::temp_directory_path() /
                 ("zel-fuzz-" + std::to_string(::getpid()) + "-" + Name))
                    .string()) {}
    ~ScratchFile() {
        std::error_code ec;
        std::filesystem::remove(Path_, ec);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return Path_; }

    // Replaces the content with Bytes.
    void Write(const std::string& Bytes) const {
        std::FILE* f = std::fopen(Path_.c_str(), "wb");
        Check(f != nullptr);
        Check(std::fwrite(Bytes.data(), 1, Bytes.size(), f) == Bytes.size());
        Check(std::fclose(f) == 0);
    }
    // The content.
    std::string Read() const {
        std::FILE* f = std::fopen(Path_.c_str(), "rb");
        Check(f != nullptr);
        std::string bytes;
        char block[65536];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, n);
        Check(std::fclose(f) == 0);
        return bytes;
    }

private:
    std::string Path_;
};

} // namespace zel::fuzz
