// ChunkedStream: bytes in memory behind the interface of a file, for tests and fuzz targets.
//
// The library reads a MemoryStream (the exact class) in place; every other stream is read the way
// files are: in blocks copied into a buffer, with the unread rest given back by seeking. This
// stream is not a MemoryStream, so readers take that second path, and it can cut each Read and
// Write short in a pattern of sizes, which moves the block boundaries to arbitrary places:
//
//     zel::test::ChunkedStream S(Bytes, {1, 7, 300});   // reads return at most 1, 7, 300, 1, ...
//     S.SetPosition(0);
//     Line = zel::ReadLnStream(S, Eos, 0);
//
// Without a pattern every Read returns all it can, as the Stream contract asks ("fewer than Count
// only at the end"); with a pattern a Read may return fewer bytes before the end, as a pipe does.
// Readers built on the library's buffered reader and ReadExactly accept that; routines that rely
// on whole reads (the binary value readers, the Base64 and ASCII85 coders) are given a stream
// without a pattern. Seeking behaves as on a file: any position from 0 up, beyond the end too;
// writing beyond the end fills the gap with zero bytes.
#pragma once

#include <zel/platform/exception.h>
#include <zel/platform/stream.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace zel::test {

class ChunkedStream : public Stream {
public:
    // Bytes: the content, position 0. Chunks: the most bytes each Read (and Write) moves, used in
    // turn and repeated (0 counts as 1); empty: whole reads and writes.
    explicit ChunkedStream(std::string Bytes = {}, std::vector<std::size_t> Chunks = {})
        : Data_(std::move(Bytes)), Chunks_(std::move(Chunks)) {}

    std::int64_t Read(void* Buffer, std::int64_t Count) override {
        const std::int64_t size = static_cast<std::int64_t>(Data_.size());
        if (Buffer == nullptr || Count <= 0 || Position_ >= size) return 0;
        const std::int64_t n = std::min(NextChunk(Count), size - Position_);
        std::memcpy(Buffer, Data_.data() + Position_, static_cast<std::size_t>(n));
        Position_ += n;
        ++Reads_;
        return n;
    }

    std::int64_t Write(const void* Buffer, std::int64_t Count) override {
        if (Buffer == nullptr || Count <= 0) return 0;
        const std::int64_t n = NextChunk(Count);
        if (Position_ > std::numeric_limits<std::int64_t>::max() - n) throw EIOError("Stream too large", 0);
        if (Position_ + n > static_cast<std::int64_t>(Data_.size())) SetSize(Position_ + n);
        std::memcpy(Data_.data() + Position_, Buffer, static_cast<std::size_t>(n));
        Position_ += n;
        return n;
    }

    std::int64_t Seek(std::int64_t Offset, SeekOrigin Origin) override {
        const std::int64_t base = Origin == SeekFromStart     ? 0
                                  : Origin == SeekFromCurrent ? Position_
                                                              : static_cast<std::int64_t>(Data_.size());
        const bool overflows = Offset > 0 ? base > std::numeric_limits<std::int64_t>::max() - Offset
                                          : base < std::numeric_limits<std::int64_t>::min() - Offset;
        if (overflows || base + Offset < 0) throw EIOError("Stream seek error: position out of range", 0);
        if (base + Offset < Position_) ++BackwardSeeks_;
        Position_ = base + Offset;
        return Position_;
    }

    void SetSize(std::int64_t NewSize) override {
        if (NewSize < 0) throw EIOError("Stream size error: negative size", 0);
        Data_.resize(static_cast<std::size_t>(NewSize));
        if (Position_ > NewSize) Position_ = NewSize;
    }

    std::int64_t Size() const override { return static_cast<std::int64_t>(Data_.size()); }

    // The content.
    const std::string& Bytes() const { return Data_; }
    // Reads that returned bytes, and seeks that moved the position back (bytes given back).
    std::int64_t Reads() const { return Reads_; }
    std::int64_t BackwardSeeks() const { return BackwardSeeks_; }

protected:
    std::int64_t CurrentPosition() const override { return Position_; }

private:
    // The most bytes the next transfer of Count may move.
    std::int64_t NextChunk(std::int64_t Count) {
        if (Chunks_.empty()) return Count;
        const std::size_t limit = std::max<std::size_t>(Chunks_[Next_], 1);
        Next_ = (Next_ + 1) % Chunks_.size();
        return static_cast<std::int64_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(Count), limit));
    }

    std::string Data_;
    std::vector<std::size_t> Chunks_;
    std::size_t Next_ = 0;
    std::int64_t Position_ = 0;
    std::int64_t Reads_ = 0;
    std::int64_t BackwardSeeks_ = 0;
};

} // namespace zel::test
