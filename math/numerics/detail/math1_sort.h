// Internal: the in-place quicksort and quickselect behind SortArray and QuickSelect
// (ZEL_math1_sort.cpp), kept in a header so that the tests can drive them with comparison
// functions of their own (an adversary that builds inputs defeating the pivot choice).
//
// QuickSort is a pattern-defeating quicksort written from the paper by O. Peters,
// "Pattern-defeating Quicksort" (2021): ninther pivots, a partial insertion sort that finishes
// sorted and reversed runs in linear time, a left partition that gathers the copies of a repeated
// pivot (linear on few distinct values), a heapsort fallback after log2(n) unbalanced partitions.
// The partition classifies elements in blocks without branches (BlockQuicksort). Select is an
// introselect on the same partitions, with QuickSort for what is left after 2 log2(n) rounds.
// Both are O(n log n) in the worst case and allocate nothing. Less must be a strict weak order on
// the values of the range.
//
// Progress: QuickSort calls progress.Work(m) for every segment of m elements it partitions or
// finishes by insertion sort (m never exceeds the size of the whole range).
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>

namespace zel::detail {

// Segments below this size are finished by insertion sort.
inline constexpr std::ptrdiff_t kInsertionSortLimit = 24;
// Segments above this size take the pivot as the median of three medians of three (Tukey's
// ninther) instead of the median of three.
inline constexpr std::ptrdiff_t kNintherLimit = 128;
// The partial insertion sort gives up after this many element moves.
inline constexpr std::ptrdiff_t kPartialInsertionMoves = 8;
// Selection finishes segments of at most this size by insertion sort.
inline constexpr std::ptrdiff_t kSelectInsertionLimit = 12;

// A progress receiver that ignores the reports (Select's fallback sort, the tests).
struct NoProgress {
    void Work(std::ptrdiff_t) {}
};

inline int Log2Floor(std::ptrdiff_t n) {
    int log = 0;
    while (n > 1) {
        n >>= 1;
        ++log;
    }
    return log;
}

template <typename T, typename Less>
void InsertionSort(T* first, T* last, Less less) {
    if (first == last) return;
    for (T* i = first + 1; i < last; ++i) {
        if (!less(*i, *(i - 1))) continue;
        const T v = *i;
        T* j = i;
        do {
            *j = *(j - 1);
            --j;
        } while (j > first && less(v, *(j - 1)));
        *j = v;
    }
}

// Insertion sort for a segment with an element at first[-1] that is not greater than any
// element of the segment: that element stops every inner scan, so no bound test is needed.
template <typename T, typename Less>
void UnguardedInsertionSort(T* first, T* last, Less less) {
    if (first == last) return;
    for (T* i = first + 1; i < last; ++i) {
        if (!less(*i, *(i - 1))) continue;
        const T v = *i;
        T* j = i;
        do {
            *j = *(j - 1);
            --j;
        } while (less(v, *(j - 1)));
        *j = v;
    }
}

// Insertion sort that gives up once it has moved more than kPartialInsertionMoves elements;
// true when the segment is sorted. A given-up segment is still a permutation of the input.
template <typename T, typename Less>
bool PartialInsertionSort(T* first, T* last, Less less) {
    if (first == last) return true;
    std::ptrdiff_t moves = 0;
    for (T* i = first + 1; i < last; ++i) {
        if (!less(*i, *(i - 1))) continue;
        const T v = *i;
        T* j = i;
        do {
            *j = *(j - 1);
            --j;
        } while (j > first && less(v, *(j - 1)));
        *j = v;
        moves += i - j;
        if (moves > kPartialInsertionMoves) return false;
    }
    return true;
}

// Puts *a <= *b <= *c.
template <typename T, typename Less>
void Sort3(T* a, T* b, T* c, Less less) {
    if (less(*b, *a)) std::swap(*a, *b);
    if (less(*c, *b)) {
        std::swap(*b, *c);
        if (less(*b, *a)) std::swap(*a, *b);
    }
}

// Moves the pivot to *first. Afterwards the segment holds an element >= the pivot behind first
// (the partitions rely on it as a sentinel).
template <typename T, typename Less>
void ChoosePivot(T* first, T* last, Less less) {
    const std::ptrdiff_t size = last - first;
    const std::ptrdiff_t half = size / 2;
    if (size > kNintherLimit) {
        Sort3(first, first + half, last - 1, less);
        Sort3(first + 1, first + (half - 1), last - 2, less);
        Sort3(first + 2, first + (half + 1), last - 3, less);
        Sort3(first + (half - 1), first + half, first + (half + 1), less);
        std::swap(*first, *(first + half));
    } else {
        Sort3(first + half, first, last - 1, less);
    }
}

// Partitions around the pivot *first: elements < pivot to its left, elements >= pivot to its
// right. Returns the pivot's final place and whether no element had to move.
//
// The unknown middle is classified in blocks (after Edelkamp and Weiss, "BlockQuicksort: how
// branch mispredictions don't affect quicksort", 2016): the offsets of up to kBlock misplaced
// elements on the left (>= pivot) and on the right (< pivot) are gathered without branches, then
// swapped pairwise. On random data this avoids the mispredicted branch of every comparison.
template <typename T, typename Less>
std::pair<T*, bool> PartitionRight(T* first, T* last, Less less) {
    constexpr std::ptrdiff_t kBlock = 64;
    const T pivot = *first;
    T* lo = first;
    T* hi = last;
    // ChoosePivot left an element >= pivot in the segment: this scan stops on it.
    while (less(*++lo, pivot)) {
    }
    // Without an element < pivot before lo nothing stops the scan from the right, hence the bound.
    if (lo - 1 == first) {
        while (lo < hi && !less(*--hi, pivot)) {
        }
    } else {
        while (!less(*--hi, pivot)) {
        }
    }
    const bool alreadyPartitioned = lo >= hi;
    if (!alreadyPartitioned) {
        std::swap(*lo, *hi);
        ++lo;
        // Now [first + 1, lo) < pivot, [hi, last) >= pivot, [lo, hi) unknown. A left block
        // starts at leftBase and holds leftCount pending offsets from leftOffsets[leftStart]; a
        // right block ends at rightBase, its offsets counting down from there.
        unsigned char leftOffsets[kBlock];
        unsigned char rightOffsets[kBlock];
        std::ptrdiff_t leftCount = 0, leftStart = 0, rightCount = 0, rightStart = 0;
        T* leftBase = lo;
        T* rightBase = hi;
        while (lo < hi) {
            const std::ptrdiff_t unknown = hi - lo;
            std::ptrdiff_t leftSize = 0;
            std::ptrdiff_t rightSize = 0;
            if (leftCount == 0 && rightCount == 0) {
                leftSize = unknown / 2;
                rightSize = unknown - leftSize;
            } else if (leftCount == 0) {
                leftSize = unknown;
            } else {
                rightSize = unknown;
            }
            leftSize = std::min(leftSize, kBlock);
            rightSize = std::min(rightSize, kBlock);
            if (leftSize > 0) {
                leftStart = 0;
                leftBase = lo;
                for (std::ptrdiff_t i = 0; i < leftSize; ++i) {
                    leftOffsets[leftCount] = static_cast<unsigned char>(i);
                    leftCount += less(lo[i], pivot) ? 0 : 1;
                }
                lo += leftSize;
            }
            if (rightSize > 0) {
                rightStart = 0;
                rightBase = hi;
                for (std::ptrdiff_t i = 1; i <= rightSize; ++i) {
                    rightOffsets[rightCount] = static_cast<unsigned char>(i);
                    rightCount += less(hi[-i], pivot) ? 1 : 0;
                }
                hi -= rightSize;
            }
            const std::ptrdiff_t pairs = std::min(leftCount, rightCount);
            for (std::ptrdiff_t j = 0; j < pairs; ++j) {
                std::swap(leftBase[leftOffsets[leftStart + j]],
                          rightBase[-static_cast<std::ptrdiff_t>(rightOffsets[rightStart + j])]);
            }
            leftCount -= pairs;
            rightCount -= pairs;
            leftStart += pairs;
            rightStart += pairs;
        }
        // Everything is classified; misplaced elements of at most one block remain. They move
        // to the boundary, the one nearest to it first.
        while (leftCount > 0) {
            --leftCount;
            std::swap(leftBase[leftOffsets[leftStart + leftCount]], *--hi);
            lo = hi;
        }
        while (rightCount > 0) {
            --rightCount;
            const auto offset = static_cast<std::ptrdiff_t>(rightOffsets[rightStart + rightCount]);
            std::swap(rightBase[-offset], *lo);
            ++lo;
        }
    }
    T* pivotPos = lo - 1;
    *first = *pivotPos;
    *pivotPos = pivot;
    return {pivotPos, alreadyPartitioned};
}

// Partitions around the pivot *first when the element before the segment equals it (so no
// element is smaller): elements equal to the pivot go left, greater ones right. The left part is
// then finished. Returns the pivot's final place.
template <typename T, typename Less>
T* PartitionLeft(T* first, T* last, Less less) {
    const T pivot = *first;
    T* lo = first;
    T* hi = last;
    // The pivot itself at *first stops this scan.
    while (less(pivot, *--hi)) {
    }
    // Without an element > pivot behind hi nothing stops the scan from the left, hence the bound.
    if (hi + 1 == last) {
        while (lo < hi && !less(pivot, *++lo)) {
        }
    } else {
        while (!less(pivot, *++lo)) {
        }
    }
    while (lo < hi) {
        std::swap(*lo, *hi);
        while (less(pivot, *--hi)) {
        }
        while (!less(pivot, *++lo)) {
        }
    }
    *first = *hi;
    *hi = pivot;
    return hi;
}

template <typename T, typename Less>
void SiftDown(T* heap, std::ptrdiff_t size, std::ptrdiff_t i, Less less) {
    const T v = heap[i];
    for (;;) {
        std::ptrdiff_t child = 2 * i + 1;
        if (child >= size) break;
        if (child + 1 < size && less(heap[child], heap[child + 1])) ++child;
        if (!less(v, heap[child])) break;
        heap[i] = heap[child];
        i = child;
    }
    heap[i] = v;
}

// O(n log n) in every case; the quicksort's way out of inputs that defeat its pivots.
template <typename T, typename Less>
void HeapSort(T* first, T* last, Less less) {
    const std::ptrdiff_t size = last - first;
    for (std::ptrdiff_t i = size / 2; i-- > 0;) SiftDown(first, size, i, less);
    for (std::ptrdiff_t end = size - 1; end > 0; --end) {
        std::swap(first[0], first[end]);
        SiftDown(first, end, 0, less);
    }
}

// Swaps a few elements of a segment that came out of an unbalanced partition, so that the
// next pivot choice sees a different sample.
template <typename T>
void BreakPatterns(T* first, T* last) {
    const std::ptrdiff_t size = last - first;
    if (size < kInsertionSortLimit) return;
    const std::ptrdiff_t q = size / 4;
    std::swap(first[0], first[q]);
    std::swap(last[-1], last[-q]);
    if (size > kNintherLimit) {
        std::swap(first[1], first[q + 1]);
        std::swap(first[2], first[q + 2]);
        std::swap(last[-2], last[-(q + 1)]);
        std::swap(last[-3], last[-(q + 2)]);
    }
}

// The quicksort on [first, last). leftmost: no element precedes the segment (otherwise
// first[-1] is not greater than any element of it). badAllowed: unbalanced partitions left
// before the heapsort takes over. Recurses into the smaller part, so the depth is O(log n).
template <typename T, typename Less, typename Progress>
void QuickSortLoop(T* first, T* last, Less less, int badAllowed, bool leftmost,
                   Progress& progress) {
    for (;;) {
        const std::ptrdiff_t size = last - first;
        if (size < kInsertionSortLimit) {
            if (leftmost) {
                InsertionSort(first, last, less);
            } else {
                UnguardedInsertionSort(first, last, less);
            }
            progress.Work(size);
            return;
        }
        ChoosePivot(first, last, less);
        // A pivot equal to the element before the segment is the smallest value in it: gather
        // all its copies at once instead of splitting them further.
        if (!leftmost && !less(first[-1], *first)) {
            first = PartitionLeft(first, last, less) + 1;
            progress.Work(size);
            continue;
        }
        const auto [pivotPos, alreadyPartitioned] = PartitionRight(first, last, less);
        progress.Work(size);
        const std::ptrdiff_t leftSize = pivotPos - first;
        const std::ptrdiff_t rightSize = last - (pivotPos + 1);
        if (leftSize < size / 8 || rightSize < size / 8) {
            if (--badAllowed == 0) {
                HeapSort(first, last, less);
                return;
            }
            BreakPatterns(first, pivotPos);
            BreakPatterns(pivotPos + 1, last);
        } else if (alreadyPartitioned && PartialInsertionSort(first, pivotPos, less) &&
                   PartialInsertionSort(pivotPos + 1, last, less)) {
            return;
        }
        if (leftSize < rightSize) {
            QuickSortLoop(first, pivotPos, less, badAllowed, leftmost, progress);
            first = pivotPos + 1;
            leftmost = false;
        } else {
            QuickSortLoop(pivotPos + 1, last, less, badAllowed, false, progress);
            last = pivotPos;
        }
    }
}

template <typename T, typename Less, typename Progress>
void QuickSort(T* first, T* last, Less less, Progress& progress) {
    if (last - first < 2) return;
    QuickSortLoop(first, last, less, Log2Floor(last - first) + 1, true, progress);
}

// Introselect: quickselect with ninther or median-of-three pivots and PartitionRight; a pivot
// equal to the element before the segment (the segment's smallest value) gathers all its copies
// at once, so runs of equal values cost one partition each. After 2 log2(n) + 2 rounds that did
// not finish (an input that defeats the pivots) the rest is sorted, which bounds the worst case
// by O(n log n). Afterwards *nth holds the value that sorting [first, last) would put there.
template <typename T, typename Less>
void Select(T* first, T* last, T* nth, Less less) {
    T* const begin = first;
    int rounds = 2 * Log2Floor(last - first) + 2;
    while (last - first > kSelectInsertionLimit) {
        if (rounds-- == 0) {
            NoProgress none;
            QuickSort(first, last, less, none);
            return;
        }
        ChoosePivot(first, last, less);
        if (first != begin && !less(first[-1], *first)) {
            T* pivotPos = PartitionLeft(first, last, less);
            if (nth <= pivotPos) return;  // [first, pivotPos] all equal the pivot
            first = pivotPos + 1;
            continue;
        }
        T* pivotPos = PartitionRight(first, last, less).first;
        if (pivotPos == nth) return;
        if (nth < pivotPos) {
            last = pivotPos;
        } else {
            first = pivotPos + 1;
        }
    }
    InsertionSort(first, last, less);
}

} // namespace zel::detail
