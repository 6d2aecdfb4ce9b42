// ZEL_math1: sorting, insertion into sorted arrays and selection.
//
// SortArray keeps the observable contract of a comb sort (the array ends up sorted, progress is
// reported pass by pass through AddProcStat) but sorts with the pattern-defeating quicksort of
// detail/math1_sort.h: O(n log n) in the worst case, linear on sorted, reversed and few-distinct
// inputs, where the comb sort has no worst-case bound and needs over 50 passes over 10^6
// elements whatever their order. It works in place and allocates nothing. QuickSelect uses the
// introselect of the same header instead of a quickselect with the middle element as pivot, which
// is quadratic on runs of equal values.
//
// What a pass is: the quicksort has no passes over the whole array, so one pass is counted each
// time the partitioning and insertion sorting has handled as many elements as the array holds
// (roughly one level of the recursion), and the remainder counts as a last pass. An array that is
// already sorted takes one pass; every call with 2 or more elements reports at least one.
//
// The order of floating-point values (the same for SortArray and QuickSelect):
//   - ascending: -inf < ... < -0.0 < +0.0 < ... < +inf, then every NaN, in the order the NaNs had
//     in the input; descending: the NaNs first (in their input order), then +inf ... +0.0, -0.0
//     ... -inf. Numbers are thus in exactly reversed order, and the result is one defined array.
//   - NaNs are moved out of the way before the quicksort runs, so its comparisons only ever see
//     numbers, where < is a strict weak order (a NaN would break that and could let a scan run
//     past its range). Signed zeros compare equal to the quicksort; their run is put in order
//     afterwards.
#include <zel/ZEL_math1.h>

#include "detail/math1_sort.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace zel {

namespace {

using detail::QuickSort;
using detail::Select;

// Progress of SortArray: one AddProcStat(1.0) per n elements of work (see the file comment).
class PassCounter {
public:
    explicit PassCounter(std::ptrdiff_t n) : N_(n) {}
    void Work(std::ptrdiff_t m) {
        Done_ += m;
        // m never exceeds N_, so at most one pass completes per call.
        if (Done_ >= N_) {
            Done_ -= N_;
            ++Passes_;
            AddProcStat(1.0);
        }
    }
    void Finish() {
        if (Done_ > 0 || Passes_ == 0) AddProcStat(1.0);
    }

private:
    std::ptrdiff_t N_;
    std::ptrdiff_t Done_ = 0;
    std::ptrdiff_t Passes_ = 0;
};

// Moves the NaNs of [first, last) to its end (toFront: to its front) keeping their input order;
// returns the boundary between numbers and NaNs. The numbers' order is not kept (it does not
// matter: they are sorted or selected next).
template <typename T>
T* SeparateNaNs(T* first, T* last, bool toFront) {
    if (toFront) {
        T* w = first;
        for (T* r = first; r < last; ++r) {
            if (std::isnan(*r)) std::swap(*r, *w++);
        }
        return w;
    }
    T* w = last;
    for (T* r = last; r-- > first;) {
        if (std::isnan(*r)) std::swap(*r, *--w);
    }
    return w;
}

// Puts the run of zeros of a sorted NaN-free segment in order: -0.0 before +0.0 ascending, the
// reverse descending.
template <typename T, typename Less>
void OrderSignedZeros(T* first, T* last, Less less, bool ascending) {
    const auto [zerosBegin, zerosEnd] = std::equal_range(first, last, T(0), less);
    if (zerosEnd - zerosBegin < 2) return;
    std::ptrdiff_t negative = 0;
    for (T* p = zerosBegin; p < zerosEnd; ++p) negative += std::signbit(*p) ? 1 : 0;
    const std::ptrdiff_t firstCount = ascending ? negative : (zerosEnd - zerosBegin) - negative;
    const T firstZero = ascending ? -T(0) : T(0);
    std::fill(zerosBegin, zerosBegin + firstCount, firstZero);
    std::fill(zerosBegin + firstCount, zerosEnd, -firstZero);
}

template <typename T>
void SortFloating(std::span<T> data, bool ascending) {
    if (data.size() < 2) return;
    T* first = data.data();
    T* last = first + data.size();
    PassCounter progress(last - first);
    if (ascending) {
        last = SeparateNaNs(first, last, false);
        const auto less = [](T a, T b) { return a < b; };
        QuickSort(first, last, less, progress);
        OrderSignedZeros(first, last, less, true);
    } else {
        first = SeparateNaNs(first, last, true);
        const auto greater = [](T a, T b) { return a > b; };
        QuickSort(first, last, greater, progress);
        OrderSignedZeros(first, last, greater, false);
    }
    progress.Finish();
}

void SortInt32(std::span<std::int32_t> data, bool ascending) {
    if (data.size() < 2) return;
    std::int32_t* first = data.data();
    std::int32_t* last = first + data.size();
    PassCounter progress(last - first);
    if (ascending) {
        QuickSort(first, last, [](std::int32_t a, std::int32_t b) { return a < b; }, progress);
    } else {
        QuickSort(first, last, [](std::int32_t a, std::int32_t b) { return a > b; }, progress);
    }
    progress.Finish();
}

template <typename T>
void InsertTyped(std::span<T> data, T value, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= data.size()) return;
    std::copy_backward(data.begin() + index, data.end() - 1, data.end());
    data[static_cast<std::size_t>(index)] = value;
}

template <typename T>
int SortIntoTyped(std::span<T> data, T value, bool ascending, bool allowDuplicates) {
    // Written with >= and <= as the rule states, so a NaN value or element never matches.
    std::size_t i = 0;
    if (ascending) {
        while (i < data.size() && !(data[i] >= value)) ++i;
    } else {
        while (i < data.size() && !(data[i] <= value)) ++i;
    }
    if (i == data.size()) return -1;
    if (!allowDuplicates && data[i] == value) return -1;
    const int index = static_cast<int>(i);
    InsertTyped(data, value, index);
    return index;
}

// The span of the untyped overloads: lastIndex + 1 elements at data (none for a null address or
// a negative lastIndex).
template <typename T>
std::span<T> UntypedSpan(void* data, int lastIndex) {
    if (data == nullptr || lastIndex < 0) return {};
    return {static_cast<T*>(data), static_cast<std::size_t>(lastIndex) + 1};
}

} // namespace

// ------------------------------------------------------------------------------------------------
// SortArray
// ------------------------------------------------------------------------------------------------

void SortArray(std::span<double> data, bool ascending) { SortFloating(data, ascending); }

void SortArray(std::span<float> data, bool ascending) { SortFloating(data, ascending); }

void SortArray(std::span<std::int32_t> data, bool ascending) { SortInt32(data, ascending); }

void SortArray(void* data, int count, TVarKind kind, bool ascending) {
    if (data == nullptr || count < 2) return;
    const auto n = static_cast<std::size_t>(count);
    switch (kind) {
    case rnum:
    case dnum:
        SortFloating(std::span<double>(static_cast<double*>(data), n), ascending);
        break;
    case snum:
        SortFloating(std::span<float>(static_cast<float*>(data), n), ascending);
        break;
    case inum:
    case lnum:
        SortInt32(std::span<std::int32_t>(static_cast<std::int32_t*>(data), n), ascending);
        break;
    case Bool:
    case strg:
        break;
    }
}

// ------------------------------------------------------------------------------------------------
// SortIntoArray, InsertIntoArray
// ------------------------------------------------------------------------------------------------

int SortIntoArray(std::span<double> data, double value, bool ascending, bool allowDuplicates) {
    return SortIntoTyped(data, value, ascending, allowDuplicates);
}

int SortIntoArray(std::span<float> data, float value, bool ascending, bool allowDuplicates) {
    return SortIntoTyped(data, value, ascending, allowDuplicates);
}

int SortIntoArray(std::span<std::int32_t> data, std::int32_t value, bool ascending,
                  bool allowDuplicates) {
    return SortIntoTyped(data, value, ascending, allowDuplicates);
}

int SortIntoArray(void* data, int lastIndex, TVarKind kind, const void* value, bool ascending,
                  bool allowDuplicates) {
    if (value == nullptr) return -1;
    switch (kind) {
    case rnum:
    case dnum:
        return SortIntoTyped(UntypedSpan<double>(data, lastIndex),
                             *static_cast<const double*>(value), ascending, allowDuplicates);
    case snum:
        return SortIntoTyped(UntypedSpan<float>(data, lastIndex),
                             *static_cast<const float*>(value), ascending, allowDuplicates);
    case inum:
    case lnum:
        return SortIntoTyped(UntypedSpan<std::int32_t>(data, lastIndex),
                             *static_cast<const std::int32_t*>(value), ascending,
                             allowDuplicates);
    case Bool:
    case strg:
        break;
    }
    return -1;
}

void InsertIntoArray(std::span<double> data, double value, int index) {
    InsertTyped(data, value, index);
}

void InsertIntoArray(std::span<float> data, float value, int index) {
    InsertTyped(data, value, index);
}

void InsertIntoArray(std::span<std::int32_t> data, std::int32_t value, int index) {
    InsertTyped(data, value, index);
}

void InsertIntoArray(void* data, int lastIndex, TVarKind kind, const void* value, int index) {
    if (value == nullptr) return;
    switch (kind) {
    case rnum:
    case dnum:
        InsertTyped(UntypedSpan<double>(data, lastIndex), *static_cast<const double*>(value),
                    index);
        break;
    case snum:
        InsertTyped(UntypedSpan<float>(data, lastIndex), *static_cast<const float*>(value),
                    index);
        break;
    case inum:
    case lnum:
        InsertTyped(UntypedSpan<std::int32_t>(data, lastIndex),
                    *static_cast<const std::int32_t*>(value), index);
        break;
    case Bool:
    case strg:
        break;
    }
}

// ------------------------------------------------------------------------------------------------
// QuickSelect, SortSwap, ExChange
// ------------------------------------------------------------------------------------------------

double QuickSelect(std::span<double> data, int k, int lo, int hi) {
    // Bounds mended: lo and hi clamped to the array and k to lo..hi, so nothing outside the
    // array is read or moved.
    const auto size = static_cast<std::ptrdiff_t>(data.size());
    const std::ptrdiff_t from = std::max<std::ptrdiff_t>(lo, 0);
    const std::ptrdiff_t to = std::min<std::ptrdiff_t>(hi, size - 1);
    if (to < from) return 0.0;
    const std::ptrdiff_t kth = std::clamp<std::ptrdiff_t>(k, from, to);
    double* first = data.data() + from;
    double* nth = data.data() + kth;
    // The order of SortArray ascending: NaNs after every number, in their input order.
    double* numbersEnd = SeparateNaNs(first, data.data() + to + 1, false);
    if (nth >= numbersEnd) return *nth;
    const auto less = [](double a, double b) { return a < b; };
    Select(first, numbersEnd, nth, less);
    const double v = *nth;
    if (v != 0.0) return v;
    // Zeros compared equal: decide the sign of the k-th by where -0.0 ends in sorted order.
    std::ptrdiff_t below = 0;
    std::ptrdiff_t negativeZeros = 0;
    for (const double* p = first; p < numbersEnd; ++p) {
        if (*p < 0.0) ++below;
        else if (*p == 0.0 && std::signbit(*p)) ++negativeZeros;
    }
    return (nth - first) - below < negativeZeros ? -0.0 : 0.0;
}

bool SortSwap(double& a, double& b, bool ascending) {
    const bool inOrder = ascending ? a < b : a >= b;
    if (inOrder) return false;
    ExChange(a, b);
    return true;
}

void ExChange(void* a, void* b, int count) {
    if (a == nullptr || b == nullptr) return;
    auto* pa = static_cast<unsigned char*>(a);
    auto* pb = static_cast<unsigned char*>(b);
    // Byte by byte, in address order: the result is defined even for overlapping blocks.
    for (int i = 0; i < count; ++i) {
        const unsigned char t = pa[i];
        pa[i] = pb[i];
        pb[i] = t;
    }
}

} // namespace zel
