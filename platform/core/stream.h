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

    // The current position (0 = first byte).
    std::int64_t Position() { return Seek(0, SeekFromCurrent); }
    // Seek(Pos, SeekFromStart): throws EIOError for a negative Pos.
    void SetPosition(std::int64_t Pos) { Seek(Pos, SeekFromStart); }
    // The number of bytes in the stream. The base seeks to the end and back.
    virtual std::int64_t Size();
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
};

// A stream held in memory, growing as it is written. The bytes are a std::vector<std::uint8_t>.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;

    std::int64_t Read(void* Buffer, std::int64_t Count) override;
    // Throws EIOError (code 0) when the stream would outgrow what a vector can hold.
    std::int64_t Write(const void* Buffer, std::int64_t Count) override;
    std::int64_t Seek(std::int64_t Offset, SeekOrigin Origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(Data_.size()); }
    void SetSize(std::int64_t NewSize) override;

    // The bytes, Size() of them (nullptr or any pointer when empty). Invalidated by every call
    // that changes the size.
    std::uint8_t* Memory() { return Data_.data(); }
    const std::uint8_t* Memory() const { return Data_.data(); }
    // The bytes as a vector, for comparing and copying.
    const std::vector<std::uint8_t>& Bytes() const { return Data_; }
    // Empties the stream: size 0, position 0.
    void Clear();

    // Replaces the content with the whole of Source (read from its start); position 0 afterwards.
    void LoadFromStream(Stream& Source);
    // Replaces the content with the bytes of the file; position 0 afterwards.
    void LoadFromFile(const std::string& FileName);
    // Writes all bytes (whatever the position) to Dest at Dest's position.
    void SaveToStream(Stream& Dest) const;
    // Creates (or truncates) the file and writes all bytes to it.
    void SaveToFile(const std::string& FileName) const;

private:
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
    std::int64_t Size() override;
    void SetSize(std::int64_t NewSize) override;

    // The name the file was opened with.
    const std::string& FileName() const { return FileName_; }

private:
    [[noreturn]] void Fail(const char* What, int ErrorCode) const;

    std::string FileName_;
    int Handle_ = -1;
};

} // namespace zel
