// ZEL_dstruct: the run-length coder TRLEncoder.
#include <zel/ZEL_dstruct.h>

#include <algorithm>
#include <new>

namespace zel {

namespace {
constexpr int InitialBufLeng = 256;
// The working buffer starts with room for this many blocks.
constexpr std::size_t BlocksReserved = 4;
} // namespace

TRLEncoder::TRLEncoder(Component* AOwner) : Component(AOwner), BufLeng_(InitialBufLeng) {
    Work_.reserve(BlocksReserved * static_cast<std::size_t>(BufLeng_));
}

void TRLEncoder::OutOfMemory() const {
    throw EZELDStructError(ComponentMessage("not enough memory on heap"));
}

void TRLEncoder::SetBufLeng(int n) {
    if (n <= 0) return;
    std::vector<std::uint8_t> work;
    try {
        work.reserve(BlocksReserved * static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    } catch (const std::length_error&) {
        OutOfMemory();
    }
    Work_.swap(work);
    Head_ = 0;
    BufLeng_ = n;
}

int TRLEncoder::CountWaiting() const {
    // The buffer grows by at most 255 bytes per decoded byte, so it stays far below 2^31 for any
    // input a caller could hold; the clamp keeps the int result defined regardless.
    return static_cast<int>(std::min<std::size_t>(Work_.size() - Head_, INT32_MAX));
}

// The working buffer grows when a caller lets output wait (the block rhythm cannot bound it:
// input alternating the lead-in with other bytes doubles in size, and one triple decodes to 255
// bytes), so nothing is ever written beyond it.
void TRLEncoder::Put(std::uint8_t b) {
    try {
        Work_.push_back(b);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
}

void TRLEncoder::PutRepeated(std::uint8_t b, int Count) {
    try {
        Work_.insert(Work_.end(), static_cast<std::size_t>(Count), b);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
}

void TRLEncoder::FlushRun() {
    if (RunCount_ == 0) return;  // nothing pending: no empty triple in the middle of the data
    if (RunCount_ <= 2 && RunValue_ != LeadIn) {
        PutRepeated(RunValue_, RunCount_);
    } else {
        Put(LeadIn);
        Put(static_cast<std::uint8_t>(RunCount_));
        Put(RunValue_);
    }
    RunCount_ = 0;
}

bool TRLEncoder::Encode(const TBytes& Buffer, int Count) {
    const std::size_t n = std::min<std::size_t>(Buffer.size(), static_cast<std::size_t>(std::max(Count, 0)));
    Encoding_ = true;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = Buffer[i];
        if (b == RunValue_) {
            if (++RunCount_ == 255) {
                Put(LeadIn);
                Put(255);
                Put(b);
                RunCount_ = 0;
            }
        } else {
            FlushRun();
            RunValue_ = b;
            RunCount_ = 1;
        }
    }
    return Full();
}

bool TRLEncoder::Decode(std::uint8_t b) {
    Encoding_ = false;
    switch (State_) {
    case rlData:
        if (b == LeadIn)
            State_ = rlLeadin;
        else
            Put(b);
        break;
    case rlLeadin:
        DecodeCount_ = b;
        State_ = rlCnt;
        break;
    case rlCnt:
        PutRepeated(b, DecodeCount_);
        State_ = rlData;
        break;
    }
    return Full();
}

void TRLEncoder::TakeOut(TBytes& Dest, std::size_t Count) {
    const auto first = Work_.begin() + static_cast<std::ptrdiff_t>(Head_);
    Dest.assign(first, first + static_cast<std::ptrdiff_t>(Count));
    Head_ += Count;
    // Move the rest to the front once the collected part is the larger one: each byte is moved
    // a bounded number of times, however the caller collects.
    if (Head_ == Work_.size()) {
        Work_.clear();
        Head_ = 0;
    } else if (Head_ >= Work_.size() - Head_) {
        Work_.erase(Work_.begin(), Work_.begin() + static_cast<std::ptrdiff_t>(Head_));
        Head_ = 0;
    }
}

void TRLEncoder::GetResult(TBytes& Dest) {
    if (!Full()) return;
    TakeOut(Dest, static_cast<std::size_t>(BufLeng_));
}

int TRLEncoder::Finish(TBytes& Dest) {
    if (Encoding_) {
        Put(LeadIn);
        Put(static_cast<std::uint8_t>(RunCount_));
        Put(RunValue_);
        RunCount_ = 0;
        Encoding_ = false;
    }
    const std::size_t count = std::min(Work_.size() - Head_, static_cast<std::size_t>(BufLeng_));
    TakeOut(Dest, count);
    return static_cast<int>(count);
}

void TRLEncoder::Reset() {
    Work_.clear();
    Head_ = 0;
    RunCount_ = 0;
    RunValue_ = 0;
    Encoding_ = false;
    State_ = rlData;
    DecodeCount_ = 0;
}

} // namespace zel
