// Byte sources of the tag algorithm (detail/tag_core.h) over an open text file.
#pragma once

#include <zel/platform/textfile.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace zel::detail {

// Reads a TextFile open for reading, after the bytes of Pending (when given): a TextFile cannot
// give bytes back, so a reader that must keep some holds them in Pending between its calls.
// Sync() (also run by the destructor) removes the consumed bytes from Pending.
class TextFileSource {
public:
    explicit TextFileSource(TextFile& File, std::string* Pending = nullptr)
        : File_(File), Pending_(Pending) {}
    ~TextFileSource() { Sync(); }
    TextFileSource(const TextFileSource&) = delete;
    TextFileSource& operator=(const TextFileSource&) = delete;

    bool Next(char& C) {
        if (Pending_ && PendingPos_ < Pending_->size()) {
            C = (*Pending_)[PendingPos_++];
        } else {
            if (File_.AtEnd()) return false;
            C = File_.ReadChar();
        }
        ++Offset_;
        return true;
    }
    std::int64_t Offset() const { return Offset_; }
    // Gives back the last Tail.size() bytes consumed (only with a Pending string).
    void PutBack(const std::string& Tail) {
        Sync();
        Pending_->insert(0, Tail);
        Offset_ -= static_cast<std::int64_t>(Tail.size());
    }
    void Sync() {
        if (Pending_ && PendingPos_ > 0) Pending_->erase(0, PendingPos_);
        PendingPos_ = 0;
    }

private:
    TextFile& File_;
    std::string* Pending_;
    std::size_t PendingPos_ = 0;
    std::int64_t Offset_ = 0;
};

} // namespace zel::detail
