/*
 * Implements TextFile as one buffer over a FileStream that serves either reading or writing,
 * chosen by Mode_. OpenRead and OpenForOutput close first, create the stream and reset BufferPos_
 * and BufferEnd_. Reads refill the buffer through FillBuffer once BufferPos_ reaches BufferEnd_;
 * writes append at BufferEnd_ and reach the stream through FlushBuffer. Each public read or write
 * checks the mode first through RequireInput, RequireOutput or RequireOpen. Close flushes a write
 * buffer and then returns the object to the closed state even when that flush throws.
 */
#include <zel/platform/textfile.h>
#include <zel/platform/exception.h>
#include <zel/platform/stream.h>

#include <cerrno>
#include <cstring>

namespace zel {
namespace {

// Size of the read and write buffer: large enough that line-by-line access costs few system calls.
constexpr std::size_t BufferSize = 64 * 1024;

} // namespace

TextFile::TextFile() = default;

TextFile::TextFile(const std::string& FileName) : FileName_(FileName) {}

TextFile::~TextFile() {
    try {
        // Close flushes pending output; an EIOError from that write is dropped here.
        Close();
    } catch (...) {
        // A destructor must not throw; Close() released the file before the error left it.
    }
}

void TextFile::SetFileName(const std::string& FileName) {
    // Renaming while open would leave File_ on one file while messages name another.
    if (IsOpen())
        throw EIOError("Text file \"" + FileName_ + "\" is open; close it before assigning a name", 0);
    FileName_ = FileName;
}

void TextFile::OpenRead() {
    // Closing first flushes and drops any earlier stream, so reopening an open file in another
    // mode is allowed.
    Close();
    File_ = std::make_unique<FileStream>(FileName_, fmOpenRead | fmShareDenyWrite);
    // Both counters at 0 mean nothing is held, so the first AtEnd or ReadLine calls FillBuffer.
    Buffer_.resize(BufferSize);
    BufferPos_ = 0;
    BufferEnd_ = 0;
    Mode_ = FileMode::Input;
}

void TextFile::OpenWrite() {
    OpenForOutput(true);
}

void TextFile::OpenAppend() {
    OpenForOutput(false);
}

void TextFile::OpenForOutput(bool Truncate) {
    Close();
    if (Truncate) {
        File_ = std::make_unique<FileStream>(FileName_, fmCreate | fmShareDenyWrite);
    } else {
        try {
            File_ = std::make_unique<FileStream>(FileName_, fmOpenWrite | fmShareDenyWrite);
        } catch (const EIOError& e) {
            // Only a missing file (ENOENT) falls back to creating it; every other opening error
            // propagates.
            if (e.ErrorCode() != ENOENT) throw;
            File_ = std::make_unique<FileStream>(FileName_, fmCreate | fmShareDenyWrite);
        }
        // Appended bytes go after the existing content.
        File_->Seek(0, SeekFromEnd);
    }
    Buffer_.resize(BufferSize);
    BufferPos_ = 0;
    BufferEnd_ = 0;
    Mode_ = FileMode::Output;
}

void TextFile::Close() {
    if (Mode_ == FileMode::Closed) return;
    // Read before Release exists, because its destructor resets Mode_.
    const bool output = Mode_ == FileMode::Output;
    // Released before any error leaves, so a failed Close still leaves the file closed.
    struct Release {
        TextFile& F;
        ~Release() {
            F.File_.reset();
            F.Mode_ = FileMode::Closed;
            F.BufferPos_ = 0;
            F.BufferEnd_ = 0;
        }
    } release{*this};
    // If FlushBuffer throws, release's destructor still runs during unwinding.
    if (output) FlushBuffer();
}

bool TextFile::IsOpen() const {
    return Mode_ != FileMode::Closed;
}

void TextFile::RequireOpen() const {
    if (Mode_ == FileMode::Closed) throw EIOError("Text file \"" + FileName_ + "\" is not open", 0);
}

void TextFile::RequireInput() const {
    RequireOpen();
    if (Mode_ != FileMode::Input)
        throw EIOError("Text file \"" + FileName_ + "\" is open for writing, not for reading", 0);
}

void TextFile::RequireOutput() const {
    RequireOpen();
    if (Mode_ != FileMode::Output)
        throw EIOError("Text file \"" + FileName_ + "\" is open for reading, not for writing", 0);
}

bool TextFile::FillBuffer() {
    BufferPos_ = 0;
    // Read may deliver fewer bytes than asked; BufferEnd_ counts only what arrived, and 0 means
    // end of file.
    BufferEnd_ = static_cast<std::size_t>(File_->Read(Buffer_.data(), static_cast<std::int64_t>(Buffer_.size())));
    return BufferEnd_ > 0;
}

void TextFile::FlushBuffer() {
    const std::size_t n = BufferEnd_;
    // Cleared before the write, so after a failed write Close has nothing left to write a second
    // time.
    BufferEnd_ = 0;
    File_->WriteExactly(Buffer_.data(), static_cast<std::int64_t>(n));
}

bool TextFile::AtEnd() {
    RequireInput();
    // Refills only when the buffer is used up; a false result guarantees Buffer_[BufferPos_] is a
    // valid byte, which AtLineEnd and ReadChar rely on.
    return BufferPos_ >= BufferEnd_ && !FillBuffer();
}

bool TextFile::AtLineEnd() {
    if (AtEnd()) return true;
    const char c = Buffer_[BufferPos_];
    return c == '\r' || c == '\n';
}

char TextFile::ReadChar() {
    if (AtEnd()) return '\x1A';
    return Buffer_[BufferPos_++];
}

std::string TextFile::ReadLine() {
    RequireInput();
    std::string line;
    // Every pass consumes the rest of the buffer or returns, so the loop ends with the file.
    for (;;) {
        if (BufferPos_ >= BufferEnd_ && !FillBuffer()) return line;
        const char* start = Buffer_.data() + BufferPos_;
        const std::size_t avail = BufferEnd_ - BufferPos_;
        // Example: buffer "ab\r\ncd" at BufferPos_ 0 finds LF at offset 3, appends "ab\r", moves
        // BufferPos_ to 4, and the CR is then dropped.
        const void* lf = std::memchr(start, '\n', avail);
        if (lf == nullptr) {
            line.append(start, avail);
            BufferPos_ = BufferEnd_;
            continue;
        }
        const auto n = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
        line.append(start, n);
        BufferPos_ += n + 1;
        // The CR may have come from the previous buffer, so it is checked on the assembled line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
}

void TextFile::Write(const std::string& Text) {
    RequireOutput();
    // Flushes first when Text does not fit the space left; e.g. 65,000 of 65,536 bytes held and
    // 1,000 to add: flush, then copy.
    if (Text.size() > Buffer_.size() - BufferEnd_) FlushBuffer();
    // Text at least as large as the buffer goes straight to the stream, after the flush above so
    // byte order is kept.
    if (Text.size() >= Buffer_.size()) {
        File_->WriteExactly(Text.data(), static_cast<std::int64_t>(Text.size()));
        return;
    }
    std::memcpy(Buffer_.data() + BufferEnd_, Text.data(), Text.size());
    BufferEnd_ += Text.size();
}

void TextFile::Write(char C) {
    RequireOutput();
    // A full buffer is written first, so BufferEnd_ is 0 before the store.
    if (BufferEnd_ == Buffer_.size()) FlushBuffer();
    Buffer_[BufferEnd_++] = C;
}

void TextFile::WriteLine(const std::string& Text) {
    Write(Text);
    // Goes through Write, so CR LF follows Text in the same buffer.
    Write(std::string("\r\n"));
}

void TextFile::Flush() {
    RequireOpen();
    // A read-mode file has nothing to write; a closed one still throws from RequireOpen.
    if (Mode_ == FileMode::Output) FlushBuffer();
}

} // namespace zel
