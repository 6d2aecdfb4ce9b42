#include "streams_reader.h"

#include <algorithm>

namespace zel::detail {
namespace {

constexpr std::size_t MaxBlock = 64 * 1024;

} // namespace

StreamReader::StreamReader(Stream& Source, std::size_t FirstBlock)
    : Source_(Source), NextBlock_(std::clamp<std::size_t>(FirstBlock, 16, MaxBlock)) {
    Start_ = Source_.Position();
    if (MemoryStream* memory = InPlaceMemory(Source_)) {
        InPlace_ = true;
        const std::int64_t size = memory->MemoryStream::Size();  // the exact class: a direct call
        const char* base = reinterpret_cast<const char*>(memory->Memory());
        const std::int64_t from = std::min(Start_, size);
        Window_ = base + from;
        Pos_ = Window_;
        End_ = base + size;
    }
}

void StreamReader::FinishQuietly() noexcept {
    try {
        Finish();
    } catch (...) {
    }
}

bool StreamReader::Fill() {
    if (Pos_ != End_) return true;
    if (InPlace_ || Finished_) return false;
    WindowOffset_ += End_ - Window_;
    Buffer_.resize(NextBlock_);
    const std::int64_t n = Source_.Read(Buffer_.data(), static_cast<std::int64_t>(Buffer_.size()));
    NextBlock_ = std::min(NextBlock_ * 2, MaxBlock);
    Window_ = Buffer_.data();
    Pos_ = Window_;
    End_ = Window_ + std::max<std::int64_t>(n, 0);
    return n > 0;
}

void StreamReader::Reposition(std::int64_t Consumed) {
    if (Consumed >= WindowOffset_ && Consumed <= WindowOffset_ + (End_ - Window_)) {
        Pos_ = Window_ + (Consumed - WindowOffset_);
        return;
    }
    // Outside the current block (only for read streams; in place the window holds everything):
    // drop the block and read again from the stream at that place.
    Source_.SetPosition(Start_ + Consumed);
    WindowOffset_ = Consumed;
    Buffer_.clear();
    Window_ = Buffer_.data();
    Pos_ = Window_;
    End_ = Window_;
}

void StreamReader::Finish() {
    Finished_ = true;
    Source_.SetPosition(Start_ + Offset());
}

} // namespace zel::detail
