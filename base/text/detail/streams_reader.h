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

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace zel::detail {

class StreamReader {
public:
    // FirstBlock: the size of the first block read from a stream that is not a MemoryStream; later
    // blocks double up to 64 KiB. Routines that usually consume little (one line, one number)
    // start small, so that giving back the unread rest costs little.
    explicit StreamReader(Stream& Source, std::size_t FirstBlock = 128);
    ~StreamReader() {
        if (!Finished_) FinishQuietly();
    }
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
    // Finish for the destructor: reached only when an exception leaves the routine, so an
    // exception of its own is dropped (that one is reported).
    void FinishQuietly() noexcept;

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

// A scanning loop's view of a StreamReader: the next byte and the end of the current block as two
// pointers of the loop's own, so the compiler keeps them in registers (the reader's members would
// be written back to memory on every byte, since the reader is passed to functions that are not
// inlined). Finish() hands the position back to the reader and finishes it.
class ByteCursor {
public:
    explicit ByteCursor(StreamReader& Reader)
        : Reader_(Reader), Pos_(Reader.Data()), End_(Reader.Data() + Reader.Available()) {}
    ByteCursor(const ByteCursor&) = delete;
    ByteCursor& operator=(const ByteCursor&) = delete;

    // The next byte; false at the end of the stream.
    bool Next(char& C) {
        if (Pos_ == End_ && !Refill()) return false;
        C = *Pos_++;
        return true;
    }
    // The next byte without consuming it; false at the end of the stream.
    bool Peek(char& C) {
        if (Pos_ == End_ && !Refill()) return false;
        C = *Pos_;
        return true;
    }
    // Consumes N (0 or 1) bytes after a Peek that gave one.
    void Skip(std::size_t N) { Pos_ += N; }
    void Finish() {
        Reader_.Advance(static_cast<std::size_t>(Pos_ - Reader_.Data()));
        Reader_.Finish();
    }

private:
    bool Refill() {
        Reader_.Advance(static_cast<std::size_t>(End_ - Reader_.Data()));
        const bool more = Reader_.Fill();
        // Taken over also at the end: a failed Fill may have moved the reader to a new buffer.
        Pos_ = Reader_.Data();
        End_ = Pos_ + Reader_.Available();
        return more;
    }

    StreamReader& Reader_;
    const char* Pos_;
    const char* End_;
};

// The same view (Next, Peek, Skip, Finish) straight over the bytes of a MemoryStream, without a
// StreamReader: for routines that consume a few bytes per call (one number), where setting up and
// finishing a reader costs more than the reading. Only for the exact class (see InPlaceMemory).
// Finish() puts the position right after the bytes consumed; a position at or beyond the end
// stays where it is.
class MemoryCursor {
public:
    explicit MemoryCursor(MemoryStream& Source) : Source_(Source), Start_(Source.Position()) {
        const char* base = reinterpret_cast<const char*>(Source.Memory());
        const std::int64_t size = Source.MemoryStream::Size();  // the exact class: a direct call
        From_ = base + std::min(Start_, size);
        Pos_ = From_;
        End_ = base + size;
    }
    MemoryCursor(const MemoryCursor&) = delete;
    MemoryCursor& operator=(const MemoryCursor&) = delete;

    bool Next(char& C) {
        if (Pos_ == End_) return false;
        C = *Pos_++;
        return true;
    }
    bool Peek(char& C) {
        if (Pos_ == End_) return false;
        C = *Pos_;
        return true;
    }
    void Skip(std::size_t N) { Pos_ += N; }
    void Finish() { Source_.MemoryStream::Seek(Start_ + (Pos_ - From_), SeekFromStart); }

private:
    MemoryStream& Source_;
    std::int64_t Start_;
    const char* From_;
    const char* Pos_;
    const char* End_;
};

// The stream as a MemoryStream when it is exactly one (a derived class may override Read and must
// be read through it), else nullptr.
inline MemoryStream* InPlaceMemory(Stream& Source) {
    return typeid(Source) == typeid(MemoryStream) ? static_cast<MemoryStream*>(&Source) : nullptr;
}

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
