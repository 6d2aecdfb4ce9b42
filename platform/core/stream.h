// Byte streams: the abstract Stream, MemoryStream (bytes held in memory) and FileStream (a file of
// the operating system).
//
// A stream is a sequence of bytes with a current position. Positions and sizes are byte counts as
// 64-bit signed integers; position 0 is the first byte. Reading moves the position past the bytes
// read, writing past the bytes written. Every failure throws EIOError: with the system's errno when
// the operating system refused, with code 0 when the library detected the problem itself.
//
//     zel::MemoryStream Mem;
//     Mem.WriteExactly(Header, sizeof Header);
//     zel::FileStream Out("out.bin", zel::fmCreate);
//     Out.CopyFrom(Mem, 0);                  // the whole memory stream, from its start
#pragma once

#include <zel/platform/component.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zel {

// Where Seek counts its offset from.
enum SeekOrigin : std::uint8_t {
    SeekFromStart,  // from byte 0
    SeekFromCurrent,    // from the current position
    SeekFromEnd,        // from the end (Size); negative offsets go back into the data
};

// The abstract byte stream. Streams own resources (memory, a file handle) and are not copied.
class Stream : public Object {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Reads up to Count bytes into Buffer (which must hold Count bytes) and returns how many were
    // read: fewer than Count only at the end of the stream, 0 at the end. Count <= 0 (or a null
    // Buffer) reads nothing and returns 0.
    virtual std::int64_t Read(void* Buffer, std::int64_t Count) = 0;
    // Writes Count bytes from Buffer and returns how many were written. Writing at a position
    // beyond the end first fills the gap with zero bytes. Count <= 0 (or a null Buffer) writes
    // nothing and returns 0.
    virtual std::int64_t Write(const void* Buffer, std::int64_t Count) = 0;
    // Moves the position to Offset counted from Origin and returns the new position. A position
    // below 0 (or beyond the 64-bit range) throws EIOError and leaves the position unchanged;
    // positions beyond the end are allowed (see Write).
    virtual std::int64_t Seek(std::int64_t Offset, SeekOrigin Origin) = 0;

    // The current position (0 = first byte); asking never moves the stream.
    std::int64_t Position() const { return CurrentPosition(); }
    // Seek(Pos, SeekFromStart): throws EIOError for a negative Pos.
    void SetPosition(std::int64_t Pos) { Seek(Pos, SeekFromStart); }
    // The number of bytes in the stream; asking never moves the stream. Every stream class
    // provides it.
    virtual std::int64_t Size() const = 0;
    // Cuts the stream to NewSize bytes or extends it with zero bytes. The position is kept, or
    // moved to the new end when it lay beyond it. A negative NewSize throws EIOError (code 0).
    virtual void SetSize(std::int64_t NewSize) = 0;

    // Reads exactly Count bytes; throws EIOError "Stream read error" (code 0) when the stream
    // ends first (the bytes before the end are in Buffer and the position is past them).
    void ReadExactly(void* Buffer, std::int64_t Count);
    // Writes exactly Count bytes; throws EIOError "Stream write error" (code 0) when fewer could
    // be written.
    void WriteExactly(const void* Buffer, std::int64_t Count);
    // Copies Count bytes from the current position of Source to the current position of this
    // stream and returns the number of bytes copied. Count <= 0 copies the whole of Source from
    // its start. Throws "Stream read error" when Source holds fewer bytes than asked for.
    std::int64_t CopyFrom(Stream& Source, std::int64_t Count);

protected:
    // The current position, which Position reports. Every stream class provides it as a query
    // that leaves the stream as it is.
    virtual std::int64_t CurrentPosition() const = 0;
};

// A stream held in memory, growing as it is written. The bytes are a std::vector<std::uint8_t>.
//
// Beside its size the stream has a capacity: the bytes it can hold before it must allocate again.
// Writing beyond the capacity enlarges it geometrically (so appending byte by byte costs amortised
// constant time). A writer that knows how much it will write calls Reserve first, so the memory is
// allocated once, and ShrinkToSize afterwards when it reserved more than it used.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;

    std::int64_t Read(void* Buffer, std::int64_t Count) override;
    // Bytes written beyond the end are copied in once (they are not zero-filled first). Throws
    // EIOError (code 0) when the stream would outgrow what a vector can hold, or when the memory
    // cannot be had ("Out of memory for a memory stream of N bytes").
    std::int64_t Write(const void* Buffer, std::int64_t Count) override;
    // Defined here, so that code that knows the exact class (a scanner setting the position after
    // each number it reads in place) calls it without an indirect call.
    std::int64_t Seek(std::int64_t Offset, SeekOrigin Origin) override {
        const std::int64_t base = Origin == SeekFromStart ? 0 : Origin == SeekFromCurrent ? Position_ : Size();
        // base >= 0: only a positive Offset can leave the int64 range.
        if (Offset > std::numeric_limits<std::int64_t>::max() - base || base + Offset < 0) SeekOutOfRange();
        Position_ = base + Offset;
        return Position_;
    }
    std::int64_t Size() const override { return static_cast<std::int64_t>(Data_.size()); }
    void SetSize(std::int64_t NewSize) override;

    // The number of bytes the stream can hold without allocating again (>= Size()).
    std::int64_t Capacity() const { return static_cast<std::int64_t>(Data_.capacity()); }
    // Makes the capacity at least NewCapacity bytes; size, position and bytes stay as they are,
    // and the new room is not filled (nothing is written there). Never lowers the capacity; a
    // NewCapacity not above Capacity() does nothing. Throws EIOError (code 0) as Write does.
    void Reserve(std::int64_t NewCapacity);
    // Gives back the capacity beyond Size() (the bytes are moved into a block of their size).
    void ShrinkToSize();

    // The bytes, Size() of them (nullptr or any pointer when empty). Invalidated by every call
    // that changes the size or the capacity.
    std::uint8_t* Memory() { return Data_.data(); }
    const std::uint8_t* Memory() const { return Data_.data(); }
    // The bytes as a vector, for comparing and copying.
    const std::vector<std::uint8_t>& Bytes() const { return Data_; }
    // Empties the stream: size 0, position 0. The capacity is kept (ShrinkToSize gives it back).
    void Clear();

    // Replaces the content with the whole of Source (read from its start); position 0 afterwards.
    // When the source cannot be read to its end (EIOError), the content stays as it was.
    void LoadFromStream(Stream& Source);
    // Replaces the content with the bytes of the file; position 0 afterwards (a missing or
    // unreadable file throws EIOError and leaves the content as it was).
    void LoadFromFile(const std::string& FileName);
    // Writes all bytes (whatever the position) to Dest at Dest's position.
    void SaveToStream(Stream& Dest) const;
    // Creates (or truncates) the file and writes all bytes to it.
    void SaveToFile(const std::string& FileName) const;

protected:
    std::int64_t CurrentPosition() const override { return Position_; }

private:
    [[noreturn]] static void SeekOutOfRange();

    std::vector<std::uint8_t> Data_;
    std::int64_t Position_ = 0;
};

// Open modes of FileStream: one access mode, or fmCreate, combined (|) with one share mode.
inline constexpr std::uint16_t fmOpenRead = 0x0000;       // existing file, read only
inline constexpr std::uint16_t fmOpenWrite = 0x0001;      // existing file, write only
inline constexpr std::uint16_t fmOpenReadWrite = 0x0002;  // existing file, read and write
inline constexpr std::uint16_t fmCreate = 0xFF00;         // create or truncate, read and write
// Share modes describe what other processes may do with the file. POSIX has no mandatory file
// sharing, so they are accepted and ignored here.
inline constexpr std::uint16_t fmShareCompat = 0x0000;
inline constexpr std::uint16_t fmShareExclusive = 0x0010;
inline constexpr std::uint16_t fmShareDenyWrite = 0x0020;
inline constexpr std::uint16_t fmShareDenyRead = 0x0030;
inline constexpr std::uint16_t fmShareDenyNone = 0x0040;

// Whether FileName names an existing file (not a folder) that the process can see.
bool IsExistingFile(const std::string& FileName);

// A stream over a file of the operating system, unbuffered: every Read and Write goes to the
// system (use large blocks, or MemoryStream, for small pieces).
class FileStream : public Stream {
public:
    // Opens FileName (passed to the system unchanged, relative to the working folder) in Mode.
    // Throws EIOError with errno: "Cannot open file \"name\": No such file or directory", or
    // "Cannot create file ..." for fmCreate. An access mode other than the three above throws
    // EIOError with EINVAL.
    FileStream(const std::string& FileName, std::uint16_t Mode);
    // Closes the file; errors of closing are ignored.
    ~FileStream() override;

    // Read and Write retry interrupted and partial system calls; a system error throws EIOError
    // "Cannot read file \"name\": ..." or "Cannot write file \"name\": ..." with errno.
    std::int64_t Read(void* Buffer, std::int64_t Count) override;
    std::int64_t Write(const void* Buffer, std::int64_t Count) override;
    std::int64_t Seek(std::int64_t Offset, SeekOrigin Origin) override;
    std::int64_t Size() const override;
    void SetSize(std::int64_t NewSize) override;

    // The name the file was opened with.
    const std::string& FileName() const { return FileName_; }

protected:
    std::int64_t CurrentPosition() const override;

private:
    [[noreturn]] void Fail(const char* What, int ErrorCode) const;

    std::string FileName_;
    int Handle_ = -1;
};

} // namespace zel
