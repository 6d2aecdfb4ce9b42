// ZEL_dstruct: the bit field, the byte matrix, the FIFO, the string accumulator, combinations and
// permutations, and the nearest-value search.
#include <zel/ZEL_dstruct.h>

#include <zel/platform/numutil.h>
#include <zel/platform/random.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

namespace zel {
namespace {

constexpr const char* NoMemoryText = "not enough memory on heap";
constexpr const char* FifoTooLargeText = "FIFO structure too large";

// Draws allowed for one position of RandomFill before the next position in the wanted state is
// taken instead. At most half of the bits are ever drawn for, so a draw hits with probability of
// at least one half and the bound is never reached by a working generator; it only makes sure the
// loop ends.
constexpr int MaxRandomDraws = 1000;

// Applies Op to two 64-bit words; the complemented forms set every bit above the field's used
// width, so callers must mask afterwards. An Op outside the six listed returns a unchanged.
std::uint64_t Combine64(std::uint64_t a, std::uint64_t b, TLogicOp Op) {
    switch (Op) {
    case loAND: return a & b;
    case loOR: return a | b;
    case loXOR: return a ^ b;
    case loANDNot: return a & ~b;
    case loORNot: return a | ~b;
    case loXORNot: return a ^ ~b;
    }
    return a;
}

// Works through the 64-bit routine: ~b also sets bits 8..63, and the cast keeps only the low eight
// bits, so loORNot of 0x0F and 0xF0 gives 0x0F.
std::uint8_t Combine8(std::uint8_t a, std::uint8_t b, TLogicOp Op) {
    return static_cast<std::uint8_t>(Combine64(a, b, Op));
}

} // namespace

// ================================================================================================
// TBitFld
// ================================================================================================

TBitFld::TBitFld(Component* AOwner) : Component(AOwner), Words_(static_cast<std::size_t>(Size_ / 64 + 1)) {}

// Words_ holds Size / 64 + 1 words. For Size 1000 that is 16 words, and bit 1000 is bit 40 of word
// 15, so used is 41 and bits 41..63 of that word are cleared. When Size % 64 is 63 the whole word
// is in use, and the shift by 64 is skipped.
void TBitFld::MaskTail() {
    const int used = Size_ % 64 + 1;  // bits of the last word that belong to the field
    if (used < 64) Words_.back() &= (std::uint64_t{1} << used) - 1;
}

// The new storage is obtained before Size_ changes, so a failed resize leaves the field as it was.
// Growing adds zero words; the old last word was already masked, so every new bit reads clear.
void TBitFld::SetSize(int n) {
    if (n <= 0 || n == Size_) return;
    try {
        Words_.resize(static_cast<std::size_t>(n / 64 + 1));
    } catch (const std::bad_alloc&) {
        throw EZELDStructError(ComponentMessage(NoMemoryText));
    }
    Size_ = n;
    MaskTail();  // a shrunk field forgets the bits beyond its new end
}

void TBitFld::SetBit(int Bit, bool Value) {
    // Bit == Size is valid; only numbers above Size or below 0 are ignored.
    if (Bit < 0 || Bit > Size_) return;
    const std::uint64_t mask = std::uint64_t{1} << (Bit % 64);
    std::uint64_t& word = Words_[static_cast<std::size_t>(Bit / 64)];
    word = Value ? (word | mask) : (word & ~mask);
}

void TBitFld::ToggleBit(int Bit) {
    if (Bit < 0 || Bit > Size_) return;
    Words_[static_cast<std::size_t>(Bit / 64)] ^= std::uint64_t{1} << (Bit % 64);
}

bool TBitFld::GetBit(int Bit) const {
    if (Bit < 0 || Bit > Size_) return false;
    return (Words_[static_cast<std::size_t>(Bit / 64)] >> (Bit % 64)) & 1u;
}

void TBitFld::Clear() {
    std::fill(Words_.begin(), Words_.end(), 0);
}

void TBitFld::Invert() {
    for (std::uint64_t& w : Words_) w = ~w;
    MaskTail();
}

// Copies the word vector first, so an allocation failure leaves both size and bits unchanged.
void TBitFld::Clone(const TBitFld* Source) {
    if (Source == nullptr || Source == this) return;
    try {
        Words_ = Source->Words_;
    } catch (const std::bad_alloc&) {
        throw EZELDStructError(ComponentMessage(NoMemoryText));
    }
    Size_ = Source->Size_;
}

void TBitFld::CombineWith(const TBitFld& Other, TLogicOp Op) {
    if (Other.Size_ != Size_) return;
    // Only the sizes are compared; equal sizes imply equal word counts, so the index stays in
    // range for Other.
    for (std::size_t i = 0; i < Words_.size(); ++i) Words_[i] = Combine64(Words_[i], Other.Words_[i], Op);
    MaskTail();  // the complemented forms would set the bits beyond Size
}

int TBitFld::CountTrueBits() const {
    // With Size INT_MAX the count can reach 2^31, one more than an int holds, so the sum is taken
    // in 64 bits and clamped to INT_MAX on return.
    std::int64_t count = 0;  // a field of Size INT_MAX holds 2^31 bits
    for (std::uint64_t w : Words_) count += std::popcount(w);
    return static_cast<int>(std::min<std::int64_t>(count, INT_MAX));
}

int TBitFld::FirstTrueBit() const {
    for (std::size_t i = 0; i < Words_.size(); ++i)
        if (Words_[i] != 0) return static_cast<int>(i * 64) + std::countr_zero(Words_[i]);
    return -1;
}

void TBitFld::MakeListOfBits(TIntArray& List, bool Value) const {
    // The result's length is known from CountTrueBits, so the list is reserved once.
    const std::int64_t total = static_cast<std::int64_t>(Size_) + 1;
    const std::int64_t count = Value ? CountTrueBits() : total - CountTrueBits();
    List.clear();
    List.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < Words_.size(); ++i) {
        std::uint64_t w = Value ? Words_[i] : ~Words_[i];
        // Searching for clear bits complements the word, which turns on the bits beyond Size in
        // the last word; they are masked off here. For Size 1000 the mask is (1 << 41) - 1.
        if (i + 1 == Words_.size() && Size_ % 64 != 63) w &= (std::uint64_t{1} << (Size_ % 64 + 1)) - 1;
        while (w != 0) {
            List.push_back(static_cast<int>(i * 64) + std::countr_zero(w));
            // Clears the lowest set bit, so each loop pass yields one bit number in ascending
            // order.
            w &= w - 1;
        }
    }
}

void TBitFld::RandomFill(double Percent) {
    if (std::isnan(Percent)) Percent = 0.0;
    Percent = std::clamp(Percent, 0.0, 100.0);
    // Percent applies to Size + 1 bits: 60.0 on a new field gives 600.6 before rounding.
    const double bits = static_cast<double>(Size_) + 1.0;
    RandomFill(RoundToInt(Percent / 100.0 * bits));
}

void TBitFld::RandomFill(int Count) {
    // Example: Count 600 on a new field gives total 1001. Since 2 x 600 exceeds 1001, the field is
    // filled and 401 positions are drawn to be cleared, with wanted false.
    const std::int64_t total = static_cast<std::int64_t>(Size_) + 1;
    const std::int64_t n = std::clamp<std::int64_t>(Count, 0, total);
    // Draw for the smaller of the two sets: the bits to set, or the bits to clear in a full field.
    const bool drawSetBits = 2 * n <= total;
    const std::int64_t draws = drawSetBits ? n : total - n;
    // Filling with all ones sets the tail beyond Size too, which MaskTail then removes.
    std::fill(Words_.begin(), Words_.end(), drawSetBits ? 0 : ~std::uint64_t{0});
    MaskTail();
    const bool wanted = drawSetBits;  // the state a drawn position is put into
    for (std::int64_t k = 0; k < draws; ++k) {
        std::int64_t pos = 0;
        bool found = false;
        for (int attempt = 0; attempt < MaxRandomDraws && !found; ++attempt) {
            // trunc(random * (Size + 1)) gives every bit the same chance
            pos = std::min(TruncToInt64(Random() * static_cast<double>(total)), total - 1);
            found = GetBit(static_cast<int>(pos)) != wanted;
        }
        // After MaxRandomDraws misses, the search steps forward from the last drawn position,
        // wrapping at total. A position in the wrong state exists because fewer than draws have
        // been changed so far.
        for (std::int64_t step = 0; step < total && !found; ++step) {  // bound reached: walk on
            pos = (pos + 1) % total;
            found = GetBit(static_cast<int>(pos)) != wanted;
        }
        SetBit(static_cast<int>(pos), wanted);
    }
}

void TBitFld::Assign(const Persistent& Source) {
    // Only another TBitFld is copied here; every other source goes to the base class.
    if (const auto* bits = dynamic_cast<const TBitFld*>(&Source)) {
        Clone(bits);
        return;
    }
    Component::Assign(Source);
}

// ================================================================================================
// TByteMatrix
// ================================================================================================

TByteMatrix::TByteMatrix(Component* AOwner) : Component(AOwner), Cells_(1, 0) {}

bool TByteMatrix::Inside(int Col, int Row) const {
    return Col >= 1 && Col <= Cols_ && Row >= 1 && Row <= Rows_;
}

std::size_t TByteMatrix::Index(int Col, int Row) const {
    // Row-major with stride Cols_: in a 3-column matrix, (2, 2) is at 1 * 3 + 1 = 4.
    return static_cast<std::size_t>(Row - 1) * static_cast<std::size_t>(Cols_) + static_cast<std::size_t>(Col - 1);
}

// The new cell vector is built before any member changes. A bad_alloc or a length_error, the
// latter when the product exceeds the vector's limit, therefore leaves the matrix and its
// dimensions intact.
bool TByteMatrix::Resize(int Cols, int Rows) {
    if (Cols <= 0 || Rows <= 0 || (Cols == Cols_ && Rows == Rows_)) return false;
    std::vector<std::uint8_t> cells;
    try {
        // 64-bit product: 65536 x 65536 cells would wrap a 32-bit count
        cells.assign(static_cast<std::size_t>(Cols) * static_cast<std::size_t>(Rows), 0);
    } catch (const std::bad_alloc&) {
        throw EZELDStructError(ComponentMessage(NoMemoryText));
    } catch (const std::length_error&) {
        throw EZELDStructError(ComponentMessage(NoMemoryText));
    }
    const int keepCols = std::min(Cols, Cols_);
    const int keepRows = std::min(Rows, Rows_);
    // Copies the overlapping block row by row, reading with the old stride Cols_ and writing with
    // the new stride Cols. Going from 3 x 2 to 2 x 4 keeps 2 columns of 2 rows, and the two new
    // rows stay 0.
    for (int r = 0; r < keepRows; ++r)
        std::copy_n(Cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * static_cast<std::size_t>(Cols_)),
                    keepCols, cells.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * static_cast<std::size_t>(Cols)));
    Cells_.swap(cells);
    Cols_ = Cols;
    Rows_ = Rows;
    Changed();
    return true;
}

void TByteMatrix::SetNrCols(int n) {
    // Resize returns false without raising OnChange when the clamped size equals the current one.
    Resize(std::max(n, 1), Rows_);
}

void TByteMatrix::SetNrRows(int n) {
    Resize(Cols_, std::max(n, 1));
}

void TByteMatrix::SetByte(int Col, int Row, std::uint8_t Value) {
    if (!Inside(Col, Row)) return;
    Cells_[Index(Col, Row)] = Value;
    Changed();
}

std::uint8_t TByteMatrix::GetByte(int Col, int Row) const {
    return Inside(Col, Row) ? Cells_[Index(Col, Row)] : DefaultValue_;
}

void TByteMatrix::SetBit(int Col, int Row, int BitNr, bool Value) {
    if (!Inside(Col, Row) || BitNr < 0 || BitNr > 7) return;
    std::uint8_t& cell = Cells_[Index(Col, Row)];
    const auto mask = static_cast<std::uint8_t>(1u << BitNr);
    cell = static_cast<std::uint8_t>(Value ? (cell | mask) : (cell & ~mask));
    Changed();
}

void TByteMatrix::ToggleBit(int Col, int Row, int BitNr) {
    if (!Inside(Col, Row) || BitNr < 0 || BitNr > 7) return;
    std::uint8_t& cell = Cells_[Index(Col, Row)];
    cell = static_cast<std::uint8_t>(cell ^ (1u << BitNr));
    Changed();
}

bool TByteMatrix::GetBit(int Col, int Row, int BitNr) const {
    if (BitNr < 0 || BitNr > 7) return false;
    // Reads through GetByte, so outside the matrix it reports the bits of DefaultValue.
    return (GetByte(Col, Row) >> BitNr) & 1u;
}

void TByteMatrix::Fill(std::uint8_t Value) {
    std::fill(Cells_.begin(), Cells_.end(), Value);
    Changed();
}

void TByteMatrix::MirrorColumns() {
    for (int r = 1; r <= Rows_; ++r) {
        const auto first = Cells_.begin() + static_cast<std::ptrdiff_t>(Index(1, r));
        std::reverse(first, first + Cols_);
    }
    Changed();
}

void TByteMatrix::MirrorRows() {
    // Swaps whole rows from the two ends inward; with an odd row count the middle row meets itself
    // and stays in place.
    for (int top = 1, bottom = Rows_; top < bottom; ++top, --bottom)
        std::swap_ranges(Cells_.begin() + static_cast<std::ptrdiff_t>(Index(1, top)),
                         Cells_.begin() + static_cast<std::ptrdiff_t>(Index(1, top)) + Cols_,
                         Cells_.begin() + static_cast<std::ptrdiff_t>(Index(1, bottom)));
    Changed();
}

void TByteMatrix::CombineWith(const TByteMatrix& Other, TLogicOp Op) {
    if (Other.Cols_ != Cols_ || Other.Rows_ != Rows_) return;
    // Equal dimensions give equal cell counts. No Changed call is made here.
    for (std::size_t i = 0; i < Cells_.size(); ++i) Cells_[i] = Combine8(Cells_[i], Other.Cells_[i], Op);
}

void TByteMatrix::Assign(const Persistent& Source) {
    const auto* other = dynamic_cast<const TByteMatrix*>(&Source);
    if (other == nullptr) {
        Component::Assign(Source);
        return;
    }
    // Self-assignment returns before Changed, so it raises no event.
    if (other == this) return;
    try {
        Cells_ = other->Cells_;
    } catch (const std::bad_alloc&) {
        throw EZELDStructError(ComponentMessage(NoMemoryText));
    }
    Cols_ = other->Cols_;
    Rows_ = other->Rows_;
    DefaultValue_ = other->DefaultValue_;
    // The handler is copied before Changed, so the event that follows goes to Source's handler.
    OnChange = other->OnChange;
    Changed();
}

// ================================================================================================
// TFifo
// ================================================================================================

TFifo::TFifo(Component* AOwner) : Component(AOwner), Ring_(static_cast<std::size_t>(Size_), 0) {}

int TFifo::CountBytes() const {
    // The ring wraps: with Size 256, Out_ 250 and In_ 4, the count is 4 + 6 = 10. In_ == Out_
    // means empty.
    return In_ >= Out_ ? In_ - Out_ : In_ + (Size_ - Out_);
}

bool TFifo::PutByte(std::uint8_t b) {
    // One slot always stays unused, so a full ring never makes In_ equal to Out_.
    if (CountBytes() == Size_ - 1) return false;
    Ring_[static_cast<std::size_t>(In_)] = b;
    In_ = In_ + 1 == Size_ ? 0 : In_ + 1;
    return true;
}

bool TFifo::ForceByte(std::uint8_t b) {
    const bool full = CountBytes() == Size_ - 1;
    // Dropping the oldest byte frees a slot, so the PutByte that follows cannot fail.
    if (full) Out_ = Out_ + 1 == Size_ ? 0 : Out_ + 1;
    PutByte(b);
    return full;
}

bool TFifo::GetByte(std::uint8_t& b) {
    if (In_ == Out_) return false;
    b = Ring_[static_cast<std::size_t>(Out_)];
    Out_ = Out_ + 1 == Size_ ? 0 : Out_ + 1;
    return true;
}

bool TFifo::SenseByte(int Offset, std::uint8_t& b) const {
    if (Offset < 0 || Offset >= CountBytes()) return false;  // a negative offset would read before the ring
    // Out_ + Offset can exceed INT_MAX for a very large ring, so the sum is formed in 64 bits
    // before the modulo.
    const std::int64_t at = (static_cast<std::int64_t>(Out_) + Offset) % Size_;
    b = Ring_[static_cast<std::size_t>(at)];
    return true;
}

bool TFifo::LoadBack(std::uint8_t b) {
    // On a full FIFO the output index would meet the input index, and the FIFO would read as empty.
    if (CountBytes() == Size_ - 1) return false;
    // Steps Out_ back one place, wrapping from 0 to Size - 1.
    Out_ = Out_ == 0 ? Size_ - 1 : Out_ - 1;
    Ring_[static_cast<std::size_t>(Out_)] = b;
    return true;
}

void TFifo::Clear() {
    In_ = 0;
    Out_ = 0;
}

void TFifo::SetSize(int n) {
    if (n < 2 || n == Size_) return;
    std::vector<std::uint8_t> ring;
    try {
        ring.assign(static_cast<std::size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        throw EZELDStructError(ComponentMessage(FifoTooLargeText));
    }
    // Re-pack the bytes held from the start of the new ring: the old indices may lie beyond it.
    const int keep = std::min(CountBytes(), n - 1);
    for (int i = 0; i < keep; ++i) {
        std::uint8_t b = 0;
        SenseByte(i, b);
        ring[static_cast<std::size_t>(i)] = b;
    }
    Ring_.swap(ring);
    Size_ = n;
    // The kept bytes now lie at 0..keep-1, with In_ at the first free slot; keep is at most n - 1,
    // so the new ring is not over-full.
    Out_ = 0;
    In_ = keep;
}

// ================================================================================================
// TStringAccu
// ================================================================================================

TStringAccu::TStringAccu(Component* AOwner) : Component(AOwner) {}

void TStringAccu::Add(const std::string& S) {
    const auto found = Index_.find(S);
    if (found != Index_.end()) {
        // found->second is the 0-based position shared by Strings_ and Counts_.
        int& count = Counts_[static_cast<std::size_t>(found->second)];
        if (count < INT_MAX) ++count;  // saturates instead of overflowing
        return;
    }
    const std::size_t before = Strings_.size();
    try {
        Strings_.push_back(S);
        Counts_.push_back(1);
        Index_.emplace(S, static_cast<int>(before));
    } catch (const std::bad_alloc&) {
        // the three lists stay in step: the string is not added at all
        Strings_.resize(before);
        Counts_.resize(before);
        throw EZELDStructError(ComponentMessage(NoMemoryText));
    }
}

std::string TStringAccu::GetString(int Index) const {
    // Indexes count from 1; the vectors count from 0.
    if (Index < 1 || Index > NrOfStrings()) return "";
    return Strings_[static_cast<std::size_t>(Index - 1)];
}

int TStringAccu::GetCount(int Index) const {
    if (Index < 1 || Index > NrOfStrings()) return 0;
    return Counts_[static_cast<std::size_t>(Index - 1)];
}

void TStringAccu::Clear() {
    Strings_.clear();
    Counts_.clear();
    Index_.clear();
}

// ================================================================================================
// Combinations and permutations
// ================================================================================================

bool NextCombination(TBytes& Combi, int N) {
    // N is limited to 255 so that every value N - k + i fits in a byte.
    if (Combi.empty() || N < 1 || N > 255) return false;
    const int k = Combi[0];
    if (k == 0 || k > N || Combi.size() < static_cast<std::size_t>(k) + 1) return false;
    for (int i = k; i >= 1; --i) {
        // Finds the rightmost position that can still grow; position i can reach at most N - k +
        // i. For k = 2, N = 3 and (1,3), position 2 is at its limit 3, so position 1 becomes 2 and
        // position 2 becomes 3, giving (2,3).
        if (Combi[static_cast<std::size_t>(i)] < N - k + i) {
            ++Combi[static_cast<std::size_t>(i)];
            // Values stay <= N - k + j <= 255, so the bytes never wrap.
            for (int j = i + 1; j <= k; ++j)
                Combi[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(Combi[static_cast<std::size_t>(j - 1)] + 1);
            return true;
        }
    }
    // Every position is at its maximum: this is the last combination, and nothing was written.
    return false;
}

namespace {

// The step of NextPermutation for level a (2 <= a <= n). Changes Perm only when it returns true.
bool PermutationStep(TBytes& Perm, int n, int a) {
    // Level 1 has no step, so the recursion ends here once every level has run out.
    if (a <= 1) return false;
    const int v = n - a + 1;
    int q = 0;
    for (int i = 1; i <= a && q == 0; ++i)
        if (Perm[static_cast<std::size_t>(i)] == v) q = i;
    // Only positions 1..a are searched, because positions beyond a hold values of lower levels.
    if (q == 0) return false;  // not a permutation this order reaches
    if (q != a) {
        std::swap(Perm[static_cast<std::size_t>(q)], Perm[static_cast<std::size_t>(q + 1)]);
        return true;
    }
    // Trace for n = 3 from 2 3 1: v = 1 is at position 3 = a, so level 2 first moves 2 right,
    // giving 3 2 1. Positions 1..2 then shift right and 1 goes first, giving 1 3 2. If the lower
    // level fails, Perm is still unchanged.
    if (!PermutationStep(Perm, n, a - 1)) return false;  // depth <= n <= 255
    for (int i = a; i >= 2; --i) Perm[static_cast<std::size_t>(i)] = Perm[static_cast<std::size_t>(i - 1)];
    Perm[1] = static_cast<std::uint8_t>(v);
    return true;
}

} // namespace

bool NextPermutation(TBytes& Perm) {
    if (Perm.empty()) return false;
    // Perm[0] holds n; the bytes at 1..n are the permutation.
    const int n = Perm[0];
    // n <= 1 has no further permutation; the recursion must not go below level 1.
    if (n <= 1 || Perm.size() < static_cast<std::size_t>(n) + 1) return false;
    return PermutationStep(Perm, n, n);
}

// ================================================================================================
// Searching
// ================================================================================================

int IndexOfNearestArrayValue(double x, const TDoubleArray& Values) {
    // A NaN x makes every difference NaN, so the result is -1 without a scan.
    if (std::isnan(x)) return -1;
    int best = -1;
    double bestDistance = 0.0;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        const double d = std::fabs(x - Values[i]);
        if (std::isnan(d)) continue;  // a NaN element, or two equal infinities
        // Strict less-than keeps the first of equally near elements: for 2.5 and {1, 2, 3}, index
        // 1 and index 2 tie at 0.5, and 1 is kept.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

int IndexOfNearestArrayValue(int x, const TIntArray& Values) {
    int best = -1;
    std::int64_t bestDistance = 0;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        // For x INT_MAX and element INT_MIN the difference is 2^32 - 1, which needs 64 bits.
        const std::int64_t diff = static_cast<std::int64_t>(x) - Values[i];  // no 32-bit overflow
        const std::int64_t d = diff < 0 ? -diff : diff;
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

} // namespace zel
