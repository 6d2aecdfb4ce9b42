#include <zel/platform/stream.h>
#include <zel/platform/exception.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zel {

bool IsExistingFile(const std::string& FileName) {
    struct stat Info {};
    return !FileName.empty() && ::stat(FileName.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}

namespace {

constexpr std::int64_t MaxPosition = std::numeric_limits<std::int64_t>::max();

// Block size of CopyFrom.
constexpr std::int64_t CopyBlockSize = 64 * 1024;

// Largest count handed to one read() or write(); Linux moves at most about 2 GiB per call anyway.
constexpr std::int64_t MaxSystemTransfer = std::int64_t{1} << 30;

// Base + Offset, or false when the sum leaves the int64 range.
bool AddPosition(std::int64_t Base, std::int64_t Offset, std::int64_t& Result) {
    if (Offset > 0 && Base > MaxPosition - Offset) return false;
    if (Offset < 0 && Base < std::numeric_limits<std::int64_t>::min() - Offset) return false;
    Result = Base + Offset;
    return true;
}

} // namespace

// ---- Stream ------------------------------------------------------------------------------------

void Stream::ReadExactly(void* Buffer, std::int64_t Count) {
    if (Count <= 0) return;
    auto* out = static_cast<std::uint8_t*>(Buffer);
    std::int64_t done = 0;
    // Each pass reads at least one byte or stops, so the loop ends after at most Count passes.
    while (done < Count) {
        const std::int64_t n = Read(out + done, Count - done);
        if (n <= 0) throw EIOError("Stream read error", 0);
        done += n;
    }
}

void Stream::WriteExactly(const void* Buffer, std::int64_t Count) {
    if (Count <= 0) return;
    const auto* in = static_cast<const std::uint8_t*>(Buffer);
    std::int64_t done = 0;
    while (done < Count) {
        const std::int64_t n = Write(in + done, Count - done);
        if (n <= 0) throw EIOError("Stream write error", 0);
        done += n;
    }
}

std::int64_t Stream::CopyFrom(Stream& Source, std::int64_t Count) {
    if (Count <= 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min(Count, CopyBlockSize)));
    std::int64_t left = Count;
    while (left > 0) {
        const std::int64_t n = std::min(left, CopyBlockSize);
        Source.ReadExactly(block.data(), n);
        WriteExactly(block.data(), n);
        left -= n;
    }
    return Count;
}

// ---- MemoryStream ------------------------------------------------------------------------------

std::int64_t MemoryStream::Read(void* Buffer, std::int64_t Count) {
    const std::int64_t size = Size();
    if (Buffer == nullptr || Count <= 0 || Position_ >= size) return 0;
    const std::int64_t n = std::min(Count, size - Position_);
    std::memcpy(Buffer, Data_.data() + Position_, static_cast<std::size_t>(n));
    Position_ += n;
    return n;
}

std::int64_t MemoryStream::Write(const void* Buffer, std::int64_t Count) {
    if (Buffer == nullptr || Count <= 0) return 0;
    std::int64_t end = 0;
    if (!AddPosition(Position_, Count, end)) throw EIOError("Memory stream too large", 0);
    const auto* in = static_cast<const std::uint8_t*>(Buffer);
    std::int64_t overwritten = Count;  // bytes that replace bytes of the stream
    if (end > Size()) {
        if (static_cast<std::uint64_t>(end) > Data_.max_size()) throw EIOError("Memory stream too large", 0);
        if (Position_ > Size()) SetSize(Position_);  // the gap before the new bytes is zeros
        // The bytes beyond the end are appended in one copy: resizing first would zero-fill what
        // is overwritten at once.
        overwritten = Size() - Position_;
        try {
            Data_.insert(Data_.end(), in + overwritten, in + Count);
        } catch (const std::bad_alloc&) {
            throw EIOError("Out of memory for a memory stream of " + std::to_string(end) + " bytes", 0);
        }
    }
    if (overwritten > 0) std::memcpy(Data_.data() + Position_, in, static_cast<std::size_t>(overwritten));
    Position_ = end;
    return Count;
}

void MemoryStream::SeekOutOfRange() {
    throw EIOError("Stream seek error: position out of range", 0);
}

void MemoryStream::SetSize(std::int64_t NewSize) {
    if (NewSize < 0) throw EIOError("Stream size error: negative size", 0);
    // Checked before resizing: a hostile size must fail as an EIOError, not abort the allocator.
    if (static_cast<std::uint64_t>(NewSize) > Data_.max_size())
        throw EIOError("Memory stream too large", 0);
    try {
        Data_.resize(static_cast<std::size_t>(NewSize));
    } catch (const std::bad_alloc&) {
        throw EIOError("Out of memory for a memory stream of " + std::to_string(NewSize) + " bytes", 0);
    }
    if (Position_ > NewSize) Position_ = NewSize;
}

void MemoryStream::Reserve(std::int64_t NewCapacity) {
    if (NewCapacity <= Capacity()) return;
    if (static_cast<std::uint64_t>(NewCapacity) > Data_.max_size()) throw EIOError("Memory stream too large", 0);
    try {
        Data_.reserve(static_cast<std::size_t>(NewCapacity));
    } catch (const std::bad_alloc&) {
        throw EIOError("Out of memory for a memory stream of " + std::to_string(NewCapacity) + " bytes", 0);
    }
}

void MemoryStream::ShrinkToSize() {
    // libstdc++ grants the request by copying into a vector of the exact size; when that
    // allocation fails the bytes stay where they are.
    Data_.shrink_to_fit();
}

void MemoryStream::Clear() {
    Data_.clear();
    Position_ = 0;
}

void MemoryStream::LoadFromStream(Stream& Source) {
    Source.SetPosition(0);
    if (&Source == this) return;  // already holds itself
    const std::int64_t size = Source.Size();
    // Read into a buffer of its own first: a source that fails part way leaves this stream as it was.
    MemoryStream loaded;
    loaded.SetSize(size);
    Source.ReadExactly(loaded.Data_.data(), size);
    Data_.swap(loaded.Data_);
    Position_ = 0;
}

void MemoryStream::LoadFromFile(const std::string& FileName) {
    FileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void MemoryStream::SaveToStream(Stream& Dest) const {
    Dest.WriteExactly(Data_.data(), static_cast<std::int64_t>(Data_.size()));
}

void MemoryStream::SaveToFile(const std::string& FileName) const {
    FileStream file(FileName, fmCreate);
    SaveToStream(file);
}

// ---- FileStream --------------------------------------------------------------------------------

FileStream::FileStream(const std::string& FileName, std::uint16_t Mode) : FileName_(FileName) {
    int flags = O_CLOEXEC;
    const bool create = (Mode & fmCreate) == fmCreate;
    if (create) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    } else {
        switch (Mode & 0x3) {
        case fmOpenRead: flags |= O_RDONLY; break;
        case fmOpenWrite: flags |= O_WRONLY; break;
        case fmOpenReadWrite: flags |= O_RDWR; break;
        default: Fail("open", EINVAL);
        }
    }
    do {
        Handle_ = ::open(FileName_.c_str(), flags, 0666);
    } while (Handle_ < 0 && errno == EINTR);
    if (Handle_ < 0) Fail(create ? "create" : "open", errno);
}

FileStream::~FileStream() {
    // close() is not retried on EINTR: on Linux the descriptor is gone either way.
    if (Handle_ >= 0) ::close(Handle_);
}

void FileStream::Fail(const char* What, int ErrorCode) const {
    throw EIOError(std::string("Cannot ") + What + " file \"" + FileName_ + "\": " +
                       std::generic_category().message(ErrorCode),
                   ErrorCode);
}

std::int64_t FileStream::Read(void* Buffer, std::int64_t Count) {
    if (Buffer == nullptr || Count <= 0) return 0;
    auto* out = static_cast<std::uint8_t*>(Buffer);
    std::int64_t done = 0;
    // Every pass moves at least one byte, stops at the end of the file, or retries after a signal.
    while (done < Count) {
        const auto chunk = static_cast<std::size_t>(std::min(Count - done, MaxSystemTransfer));
        const ssize_t n = ::read(Handle_, out + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("read", errno);
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

std::int64_t FileStream::Write(const void* Buffer, std::int64_t Count) {
    if (Buffer == nullptr || Count <= 0) return 0;
    const auto* in = static_cast<const std::uint8_t*>(Buffer);
    std::int64_t done = 0;
    while (done < Count) {
        const auto chunk = static_cast<std::size_t>(std::min(Count - done, MaxSystemTransfer));
        const ssize_t n = ::write(Handle_, in + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", errno);
        }
        // A write of 0 bytes makes no progress; report the short count instead of spinning.
        if (n == 0) break;
        done += n;
    }
    return done;
}

std::int64_t FileStream::Seek(std::int64_t Offset, SeekOrigin Origin) {
    const int whence = Origin == SeekFromStart ? SEEK_SET : Origin == SeekFromCurrent ? SEEK_CUR : SEEK_END;
    const off_t result = ::lseek(Handle_, static_cast<off_t>(Offset), whence);
    if (result < 0) Fail("seek in", errno);
    return static_cast<std::int64_t>(result);
}

std::int64_t FileStream::CurrentPosition() const {
    const off_t result = ::lseek(Handle_, 0, SEEK_CUR);
    if (result < 0) Fail("seek in", errno);
    return static_cast<std::int64_t>(result);
}

std::int64_t FileStream::Size() const {
    struct stat st {};
    if (::fstat(Handle_, &st) != 0) Fail("query the size of", errno);
    return static_cast<std::int64_t>(st.st_size);
}

void FileStream::SetSize(std::int64_t NewSize) {
    if (NewSize < 0) throw EIOError("Stream size error: negative size", 0);
    const std::int64_t position = Position();
    int rc = 0;
    do {
        rc = ::ftruncate(Handle_, static_cast<off_t>(NewSize));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) Fail("resize", errno);
    if (position > NewSize) Seek(NewSize, SeekFromStart);
}

} // namespace zel
