// The buffered reader under the stream routines of ZEL_streams.
//
// The routines read a Stream byte by byte in their logic, but a virtual Read per byte (a system
// call per byte on a FileStream) would dominate their cost. StreamReader reads blocks instead and,
// when a routine is done, puts the stream's position right after the last byte the routine
// actually consumed, so the position a caller sees is exactly the one the routine documents. A MemoryStream (the exact class, not a derived one that may change what Read returns) is
// read in place without copying.
//
// Every routine calls Finish() on its normal path; the destructor only makes a best effort (it
// must not throw), for the case that an exception leaves the routine.
#pragma once

#include <zel/platform/stream.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zel::detail {

class StreamReader {
public:
    // FirstBlock: the size of the first block read from a stream that is not a MemoryStream; later
    // blocks double up to 64 KiB. Routines that usually consume little (one line, one number)
    // start small, so that giving back the unread rest costs little.
    explicit StreamReader(Stream& Source, std::size_t FirstBlock = 128);
    ~StreamReader();
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // The next byte; false at the end of the stream.
    bool Next(char& C) {
        if (Pos_ == End_ && !Fill()) return false;
        C = *Pos_++;
        return true;
    }
    // The bytes available without another read: [Data(), Data() + Available()).
    const char* Data() const { return Pos_; }
    std::size_t Available() const { return static_cast<std::size_t>(End_ - Pos_); }
    // Consumes N of the available bytes (N <= Available()).
    void Advance(std::size_t N) { Pos_ += N; }
    // Makes more bytes available; false at the end of the stream (nothing available then).
    bool Fill();

    // The number of bytes consumed since the reader was made.
    std::int64_t Offset() const { return WindowOffset_ + (Pos_ - Window_); }
    // Goes back (or forward) to the state after consuming Consumed bytes from the start
    // (0 <= Consumed <= the most ever consumed).
    void Reposition(std::int64_t Consumed);
    // Gives back the last Tail.size() bytes consumed (they must be the bytes just read).
    void PutBack(const std::string& Tail) { Reposition(Offset() - static_cast<std::int64_t>(Tail.size())); }

    // Leaves the stream positioned right after the last byte consumed. Further reading is not
    // allowed afterwards.
    void Finish();

private:
    Stream& Source_;
    bool InPlace_ = false;        // reading a MemoryStream's bytes directly
    std::int64_t Start_ = 0;      // the stream's position when the reader was made
    std::vector<char> Buffer_;    // the current block (not used in place)
    std::size_t NextBlock_;
    const char* Window_ = nullptr;  // the bytes of the current block
    const char* Pos_ = nullptr;     // next byte to consume
    const char* End_ = nullptr;     // end of the current block
    std::int64_t WindowOffset_ = 0;  // bytes consumed before the current block
    bool Finished_ = false;
};

} // namespace zel::detail

namespace zel::detail {

// True when C ends a line in line-end Mode (see <zel/ZEL_streams.h>); Prev is the byte read before
// C in the same call ('\0' when there is none).
inline bool IsLineEnd(int Mode, char C, char Prev) {
    switch (Mode) {
        case 0: return C == '\n';
        case 1: return C == '\r';
        case 2: return C == '\n' || C == '\r';
        case 3: return C == '\r' && Prev == '\n';
        case 4: return C == '\n' && Prev == '\r';
        default: return false;
    }
}

} // namespace zel::detail
