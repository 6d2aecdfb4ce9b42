// ZEL_math1: SortArray, SortIntoArray, InsertIntoArray, QuickSelect, SortSwap and ExChange.
// Oracle: tests/math/numerics/data/math1_sort_cases.txt, written by
// tools/gen_math1_sort_fixtures.py (numpy.sort and numpy.partition on fixed pseudo-random arrays).
#include <zel/ZEL_math1.h>
#include <zel/platform/random.h>

#include <gtest/gtest.h>

#include "test_support.h"
// The sorting engine itself, to run it against an adversary.
#include "../../../math/numerics/detail/math1_sort.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace zel;

namespace {

// One parsed "select k lo hi value" fixture line: QuickSelect over data[lo..hi] at rank k must
// return value exactly.
struct SelectCase {
    int k, lo, hi;
    double value;
};

// One "case" block from the fixture. kind chooses which element type the SortArray test converts
// to, and any kind other than "double" or "float" falls to the int32 path.
struct OracleCase {
    std::string name, kind;
    std::vector<double> input, sorted;  // int32 and float values are exact in a double
    std::vector<SelectCase> selects;
};

// from_chars must consume the whole token, so trailing characters also count as bad. ADD_FAILURE
// does not abort, so loading goes on with whatever v holds.
double ParseDouble(const std::string& token) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (ec != std::errc() || end != token.data() + token.size()) {
        ADD_FAILURE() << "bad number in fixture: " << token;
    }
    return v;
}

// Reads every remaining whitespace-separated token after the tag that the caller already took out
// of the stream.
std::vector<double> ParseValues(std::istringstream& line) {
    std::vector<double> values;
    std::string token;
    while (line >> token) values.push_back(ParseDouble(token));
    return values;
}

// Input, sorted and select lines attach to cases.back(), so the fixture must have a "case" line
// before any of them. Lines with any other tag are skipped.
std::vector<OracleCase> LoadOracle() {
    std::vector<OracleCase> cases;
    for (const test::FixtureLine& fixture : test::ReadFixtureLines("math/numerics/data/math1_sort_cases.txt")) {
        std::istringstream line(fixture.Text);
        std::string tag;
        line >> tag;
        if (tag == "case") {
            cases.emplace_back();
            // The count on the case line is read only to move past it; array sizes come from the
            // input and sorted lines themselves.
            std::size_t n = 0;
            line >> cases.back().name >> cases.back().kind >> n;
        } else if (tag == "input") {
            cases.back().input = ParseValues(line);
        } else if (tag == "sorted") {
            cases.back().sorted = ParseValues(line);
        } else if (tag == "select") {
            SelectCase s{};
            std::string value;
            line >> s.k >> s.lo >> s.hi >> value;
            s.value = ParseDouble(value);
            cases.back().selects.push_back(s);
        }
    }
    // A wrong count is a non-fatal failure, so the calling test still runs over the cases that did
    // load.
    EXPECT_EQ(cases.size(), 6u);
    return cases;
}

template <typename T>
std::vector<T> Convert(const std::vector<double>& values) {
    std::vector<T> out;
    // Plain static_cast per element. The int32 and float paths depend on the fixture values
    // converting exactly.
    for (double v : values) out.push_back(static_cast<T>(v));
    return out;
}

// Bit patterns, so that -0.0 and +0.0 and the payloads of NaNs count as different.
std::vector<std::uint64_t> Bits(const std::vector<double>& values) {
    std::vector<std::uint64_t> out;
    for (double v : values) out.push_back(std::bit_cast<std::uint64_t>(v));
    return out;
}

double NaNWithPayload(std::uint64_t payload) {
    // The payload is ORed into the low bits of a fixed NaN pattern, so each distinct small payload
    // gives a distinct NaN bit pattern; payload 0 gives the pattern itself.
    return std::bit_cast<double>(std::uint64_t{0x7FF8000000000000} | payload);
}

std::vector<double> RandomDoubles(std::size_t n, int distinct, std::uint64_t seed) {
    RandomGenerator rng(seed);
    std::vector<double> v(n);
    // A positive distinct gives whole numbers from NextInt(distinct), so small counts give
    // duplicate-heavy data; otherwise fractional values from NextDouble() shifted by -0.5.
    for (double& x : v) x = distinct > 0 ? rng.NextInt(distinct) : rng.NextDouble() - 0.5;
    return v;
}

std::vector<double> Reference(std::vector<double> v) {
    // Uses operator<, so callers pass only NaN-free data; the NaN test filters NaNs out before
    // calling it.
    std::sort(v.begin(), v.end());
    return v;
}

// McIlroy's adversary ("A killer adversary for quicksort", Software: Practice and Experience
// 29, 1999): all values start undecided ("gas"); when two undecided values meet, one is frozen
// to the next smallest value, preferring the one that looks like the pivot candidate. It drives
// a pivot-choosing sort towards its worst case and leaves the input that does so in Value.
struct Adversary {
    // Gas is n, and frozen values count up from 0 and never pass n-1, so any undecided value
    // compares greater than every frozen one.
    explicit Adversary(int n) : Gas(n), Value(static_cast<std::size_t>(n), n) {}
    bool Less(int x, int y) {
        ++Comparisons;
        int& vx = Value[static_cast<std::size_t>(x)];
        int& vy = Value[static_cast<std::size_t>(y)];
        // When both are undecided, x is frozen only if it is the current candidate, otherwise y.
        // Example with Candidate 0: Less(3, 5) freezes Value[5] to 0, makes 3 the candidate, and
        // returns false because n < 0 fails.
        if (vx == Gas && vy == Gas) (x == Candidate ? vx : vy) = Solid++;
        if (vx == Gas) {
            Candidate = x;
        } else if (vy == Gas) {
            Candidate = y;
        }
        // The frozen values are fixed at the moment of comparison, so every answer given stays
        // consistent with the final input.
        return vx < vy;
    }
    // The input the adversary built, as doubles (values still undecided frozen in index order).
    std::vector<double> Input() {
        std::vector<double> v;
        // Freezing continues from Solid, so the result is a permutation of 0..n-1 that agrees with
        // every comparison already answered.
        for (int& x : Value) v.push_back(x == Gas ? Solid++ : x);
        return v;
    }
    // Comparisons is the cost measure checked by both adversary tests.
    int Gas, Solid = 0, Candidate = 0;
    std::vector<int> Value;
    std::int64_t Comparisons = 0;
};

std::vector<int> Indexes(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    // The sort runs over indexes rather than values, so the adversary sees which element each
    // comparison involves.
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

// Global because MathFeedBackProc takes a plain function that cannot capture state. Each user
// clears it first.
std::vector<double> FeedBackValues;
void RecordFeedBack(double value) { FeedBackValues.push_back(value); }

} // namespace

// ------------------------------------------------------------------------------------------------
// SortArray
// ------------------------------------------------------------------------------------------------

TEST(Math1SortArray, MatchesNumpySortBothWaysForEveryElementType) {
    for (const OracleCase& c : LoadOracle()) {
        SCOPED_TRACE(c.name);
        // The descending expectation is the reverse of the ascending oracle.
        std::vector<double> descending(c.sorted.rbegin(), c.sorted.rend());
        if (c.kind == "double") {
            std::vector<double> v = c.input;
            // The typed double form is checked ascending and then descending on the already-sorted
            // vector. The untyped dnum form then starts again from the original input.
            SortArray(v, true);
            EXPECT_EQ(v, c.sorted);
            SortArray(v, false);
            EXPECT_EQ(v, descending);
            v = c.input;
            SortArray(v.data(), static_cast<int>(v.size()), dnum, false);
            EXPECT_EQ(v, descending);
        } else if (c.kind == "float") {
            std::vector<float> v = Convert<float>(c.input);
            SortArray(v, true);
            EXPECT_EQ(v, Convert<float>(c.sorted));
            v = Convert<float>(c.input);
            SortArray(v.data(), static_cast<int>(v.size()), snum, false);
            EXPECT_EQ(v, Convert<float>(descending));
        } else {
            std::vector<std::int32_t> v = Convert<std::int32_t>(c.input);
            // On the int32 path the typed form is checked descending and the untyped lnum form
            // ascending.
            SortArray(v, false);
            EXPECT_EQ(v, Convert<std::int32_t>(descending));
            v = Convert<std::int32_t>(c.input);
            SortArray(v.data(), static_cast<int>(v.size()), lnum, true);
            EXPECT_EQ(v, Convert<std::int32_t>(c.sorted));
        }
    }
}

TEST(Math1SortArray, LargeInputsOfEveryShapeEndSorted) {
    const std::size_t n = 100000;
    // The inputs are continuous random values, ten distinct values, two distinct values, and
    // all-equal data.
    std::vector<std::vector<double>> inputs = {RandomDoubles(n, 0, 1), RandomDoubles(n, 10, 2),
                                               RandomDoubles(n, 2, 3), std::vector<double>(n, 7.0)};
    std::vector<double> ramp(n);
    for (std::size_t i = 0; i < n; ++i) ramp[i] = static_cast<double>(i);
    inputs.push_back(ramp);                                  // sorted
    inputs.emplace_back(ramp.rbegin(), ramp.rend());         // reversed
    std::vector<double> organ(n), saw(n), shuffledTail = ramp;
    for (std::size_t i = 0; i < n; ++i) {
        // The values rise to n/2 and fall again: i = 0 gives 0, i = 50000 gives 50000, i = 99999
        // gives 1.
        organ[i] = static_cast<double>(std::min(i, n - i));  // organ pipe
        saw[i] = static_cast<double>(i % 1000);              // sawtooth
    }
    // A sorted ramp whose last 50 values run backwards.
    std::reverse(shuffledTail.end() - 50, shuffledTail.end());
    inputs.push_back(organ);
    inputs.push_back(saw);
    inputs.push_back(shuffledTail);
    for (std::size_t c = 0; c < inputs.size(); ++c) {
        SCOPED_TRACE(c);
        std::vector<double> v = inputs[c];
        SortArray(v, true);
        EXPECT_EQ(v, Reference(inputs[c]));
        std::vector<std::int32_t> w = Convert<std::int32_t>(inputs[c]);
        SortArray(w, false);
        // For int32 only the order is checked; the truncated values are not compared with a
        // reference.
        EXPECT_TRUE(std::is_sorted(w.rbegin(), w.rend()));
    }
}

TEST(Math1SortArray, NaNsGoLastAscendingFirstDescendingAndNegativeZeroBeforePositive) {
    const double inf = std::numeric_limits<double>::infinity();
    // nan2 has its sign bit set. Both expectations below still keep nan1, nan2, nan3 in input
    // order, so a NaN's sign does not change where it goes.
    const double nan1 = NaNWithPayload(1), nan2 = -NaNWithPayload(2), nan3 = NaNWithPayload(3);
    const std::vector<double> input = {3.0,  nan1, -0.0, -1.0, nan2, 0.0,
                                       inf,  -0.0, -inf, nan3, 0.0};
    std::vector<double> v = input;
    SortArray(v, true);
    // Comparing bits makes every -0.0 come before every 0.0, which == alone could not show.
    EXPECT_EQ(Bits(v), Bits({-inf, -1.0, -0.0, -0.0, 0.0, 0.0, 3.0, inf, nan1, nan2, nan3}));
    v = input;
    SortArray(v, false);
    // Descending puts NaNs first but does not reverse them; zeros come 0.0 then -0.0.
    EXPECT_EQ(Bits(v), Bits({nan1, nan2, nan3, inf, 3.0, 0.0, 0.0, -0.0, -0.0, -1.0, -inf}));

    std::vector<float> f = {0.0f, std::nanf(""), -0.0f, -2.0f};
    SortArray(f, true);
    // Ascending {0, NaN, -0, -2} becomes {-2, -0, 0, NaN}.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f[1]), std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f[2]), std::bit_cast<std::uint32_t>(0.0f));
    EXPECT_TRUE(std::isnan(f[3]));
}

TEST(Math1SortArray, NaNsScatteredThroughALargeArrayCannotDisturbTheSort) {
    std::vector<double> v = RandomDoubles(50000, 0, 4);
    // Index i gets payload i, so the j-th NaN in input order carries payload 7j.
    for (std::size_t i = 0; i < v.size(); i += 7) v[i] = NaNWithPayload(i);
    // Rounds up to count indexes 0, 7, …, 49994: (50000 + 6) / 7 = 7143.
    const std::ptrdiff_t nans = (static_cast<std::ptrdiff_t>(v.size()) + 6) / 7;
    std::vector<double> numbers;
    for (double x : v) {
        if (!std::isnan(x)) numbers.push_back(x);
    }
    for (bool ascending : {true, false}) {
        std::vector<double> w = v;
        SortArray(w, ascending);
        // The NaN block is at the end when ascending and at the front when descending; the loop
        // below checks it keeps input order both ways.
        const auto nanBegin = ascending ? w.end() - nans : w.begin();
        for (std::ptrdiff_t i = 0; i < nans; ++i) {  // every NaN, in input order
            const double expected = NaNWithPayload(7 * static_cast<std::uint64_t>(i));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(nanBegin[i]),
                      std::bit_cast<std::uint64_t>(expected));
        }
        const auto numbersBegin = ascending ? w.begin() : w.begin() + nans;
        // The numbers lie between the NaN block and the other end. The descending run is reversed
        // so it can match the ascending reference.
        std::vector<double> rest(numbersBegin, ascending ? nanBegin : w.end());
        if (!ascending) std::reverse(rest.begin(), rest.end());
        EXPECT_EQ(rest, Reference(numbers));
    }
}

TEST(Math1SortArray, AnAdversaryCannotPushTheSortBeyondNLogN) {
    // A quicksort without its heapsort fallback needs about n^2/4 comparisons against this
    // adversary; the bound below is 6 n log2 n.
    const int n = 20000;
    Adversary adversary(n);
    std::vector<int> idx = Indexes(n);
    // detail::QuickSort takes a progress argument as its fourth parameter; none is passed for it
    // here.
    detail::NoProgress none;
    detail::QuickSort(
        idx.data(), idx.data() + n, [&](int x, int y) { return adversary.Less(x, y); }, none);
    // 15 is log2(20000) ≈ 14.3 rounded up, so the bound is 6 × 20000 × 15 = 1,800,000 comparisons,
    // against about 100,000,000 for n²/4.
    EXPECT_LT(adversary.Comparisons, 6 * n * 15);
    // The input it built takes the same path through SortArray, which sorts it correctly.
    const std::vector<double> killer = adversary.Input();
    std::vector<double> v = killer;
    SortArray(v, true);
    EXPECT_EQ(v, Reference(killer));
}

TEST(Math1SortArray, ReportsProgressInWholePassesThroughTheFeedbackProc) {
    // Sets the global callback. ProcStat is reset before each run, so each run's values can be
    // checked on their own.
    MathFeedBackProc = RecordFeedBack;
    std::vector<double> one = {1.0};
    ProcStat = 10.0;
    FeedBackValues.clear();
    SortArray(one, true);
    SortArray(std::span<double>(), false);
    // Neither the one-element nor the empty call touches ProcStat or calls the callback.
    EXPECT_EQ(ProcStat, 10.0);  // fewer than 2 elements are left alone
    EXPECT_TRUE(FeedBackValues.empty());

    const std::vector<std::vector<double>> inputs = {
        RandomDoubles(20000, 0, 5), {2.0, 1.0}, Reference(RandomDoubles(20000, 0, 6))};
    for (const std::vector<double>& input : inputs) {
        ProcStat = 10.0;
        FeedBackValues.clear();
        std::vector<double> v = input;
        SortArray(v, true);
        ASSERT_FALSE(FeedBackValues.empty());
        for (std::size_t i = 0; i < FeedBackValues.size(); ++i) {
            // Starting from 10, reports must be 11, 12, … with no gaps, so each report adds
            // exactly one to ProcStat.
            EXPECT_EQ(FeedBackValues[i], 11.0 + static_cast<double>(i));
        }
        EXPECT_EQ(ProcStat, FeedBackValues.back());
    }
}

TEST(Math1SortArray, UntypedFormDispatchesOnTheKindAndLeavesOtherKindsAlone) {
    std::vector<double> d = {3, 1, 2};
    // rnum and inum are also accepted for double and int32 data. The count here is the number of
    // elements, not a last index.
    SortArray(d.data(), 3, rnum, true);
    EXPECT_EQ(d, (std::vector<double>{1, 2, 3}));
    std::vector<float> f = {3, 1, 2};
    SortArray(f.data(), 3, snum, false);
    EXPECT_EQ(f, (std::vector<float>{3, 2, 1}));
    std::vector<std::int32_t> i = {3, -1, 2};
    SortArray(i.data(), 3, inum, true);
    EXPECT_EQ(i, (std::vector<std::int32_t>{-1, 2, 3}));
    SortArray(i.data(), 2, lnum, false);  // only the first two
    // Sorting only the first two elements descending turns {-1, 2} into {2, -1}; the 3 is
    // untouched.
    EXPECT_EQ(i, (std::vector<std::int32_t>{2, -1, 3}));
    std::uint8_t bytes[] = {3, 1, 2};
    SortArray(bytes, 3, Bool, true);
    SortArray(bytes, 3, strg, true);
    // Bool and strg kinds, and a null pointer, must leave the data as it was.
    SortArray(nullptr, 3, dnum, true);
    // The bytes stay unsorted, showing that neither non-numeric call reordered them.
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 1);
}

// ------------------------------------------------------------------------------------------------
// QuickSelect
// ------------------------------------------------------------------------------------------------

TEST(Math1SortQuickSelect, MatchesNumpyPartitionOnWholeAndPartialRanges) {
    for (const OracleCase& c : LoadOracle()) {
        SCOPED_TRACE(c.name);
        for (const SelectCase& s : c.selects) {
            std::vector<double> v = c.input;
            // The value is compared exactly, since the oracle values are exact doubles.
            EXPECT_EQ(QuickSelect(v, s.k, s.lo, s.hi), s.value)
                << s.k << " " << s.lo << " " << s.hi;
            // Only data[lo..hi] is reordered.
            EXPECT_TRUE(std::equal(v.begin(), v.begin() + s.lo, c.input.begin()));
            // lo and hi are used directly as iterator offsets here, so fixture bounds must lie
            // inside the array.
            EXPECT_TRUE(std::equal(v.begin() + s.hi + 1, v.end(), c.input.begin() + s.hi + 1));
        }
    }
}

TEST(Math1SortQuickSelect, EdgeCasesAndClampedBounds) {
    struct Case {
        std::vector<double> data;
        int k, lo, hi;
        double expected;
    };
    // k is an absolute index, not an offset from lo. In {5, 4, 3, 2, 1} with lo 1 and hi 3, the
    // range holds {4, 3, 2}; k = 1 gives its smallest, 2, and k = 2 gives 3. An empty array or hi
    // < lo returns 0.
    const std::vector<Case> cases = {
        {{2, 3, 1}, 2, 0, 2, 3},
        {{2, 3, 1}, 0, 0, 2, 1},
        {{2, 3, 1}, 1, 2, 0, 0},     // hi < lo
        {{}, 0, 0, 0, 0},            // empty array
        {{2, 3, 1}, 9, 0, 2, 3},     // k above hi: clamped to hi
        {{2, 3, 1}, -4, 0, 2, 1},    // k below lo: clamped to lo
        {{2, 3, 1}, 1, -5, 99, 2},   // lo and hi clamped to the array
        {{5, 4, 3, 2, 1}, 1, 1, 3, 2},
        {{5, 4, 3, 2, 1}, 2, 1, 3, 3},
        {{7, 7, 7, 7}, 2, 0, 3, 7},
    };
    for (const Case& c : cases) {
        std::vector<double> v = c.data;
        EXPECT_EQ(QuickSelect(v, c.k, c.lo, c.hi), c.expected) << c.k << " " << c.lo << " " << c.hi;
    }
}

TEST(Math1SortQuickSelect, AnAdversaryCannotPushSelectionBeyondNLogN) {
    const int n = 20000;
    Adversary adversary(n);
    std::vector<int> idx = Indexes(n);
    // The nth pointer is the middle element, so selection has to split the whole range.
    detail::Select(idx.data(), idx.data() + n, idx.data() + n / 2,
                   [&](int x, int y) { return adversary.Less(x, y); });
    EXPECT_LT(adversary.Comparisons, 6 * n * 15);
    const std::vector<double> killer = adversary.Input();
    std::vector<double> v = killer;
    // The adversary's input must give the same median as the sorted reference, at index 10000.
    EXPECT_EQ(QuickSelect(v, n / 2, 0, n - 1), Reference(killer)[n / 2]);
}

TEST(Math1SortQuickSelect, AgreesWithSortArrayOnNaNsAndSignedZeros) {
    const double nan1 = NaNWithPayload(11), nan2 = NaNWithPayload(12);
    const std::vector<double> input = {nan1, 0.0, -0.0, 1.0, nan2, -0.0, -1.0};
    std::vector<double> sorted = input;
    SortArray(sorted, true);
    for (int k = 0; k < static_cast<int>(input.size()); ++k) {
        std::vector<double> v = input;
        // Bits are compared at every rank, so QuickSelect must order NaNs and signed zeros exactly
        // as SortArray does.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(QuickSelect(v, k, 0, 6)),
                  std::bit_cast<std::uint64_t>(sorted[static_cast<std::size_t>(k)]))
            << k;
    }
}

TEST(Math1SortQuickSelect, StaysCorrectOnLargeDuplicateHeavyAndPatternedInputs) {
    // The middle-pivot partition of the plain method is quadratic on runs of equal values; these
    // inputs would take minutes with it.
    const std::size_t n = 200000;
    std::vector<double> ramp(n), organ(n);
    for (std::size_t i = 0; i < n; ++i) {
        ramp[i] = static_cast<double>(i);
        organ[i] = static_cast<double>(std::min(i, n - i));
    }
    const std::vector<std::vector<double>> inputs = {
        std::vector<double>(n, 1.5), RandomDoubles(n, 2, 7), RandomDoubles(n, 10, 8),
        RandomDoubles(n, 0, 9), ramp, std::vector<double>(ramp.rbegin(), ramp.rend()), organ};
    for (std::size_t c = 0; c < inputs.size(); ++c) {
        const std::vector<double> sorted = Reference(inputs[c]);
        // The ranks cover both ends, a point early in the array, and the middle.
        for (int k : {0, 1234, static_cast<int>(n / 2), static_cast<int>(n - 1)}) {
            std::vector<double> v = inputs[c];
            EXPECT_EQ(QuickSelect(v, k, 0, static_cast<int>(n - 1)),
                      sorted[static_cast<std::size_t>(k)])
                << c << " " << k;
        }
    }
}

// ------------------------------------------------------------------------------------------------
// SortIntoArray, InsertIntoArray
// ------------------------------------------------------------------------------------------------

TEST(Math1SortIntoArray, InsertsBeforeTheFirstElementNotInOrderAndDropsTheLast) {
    struct Case {
        std::vector<double> data;
        double value;
        bool ascending, allowDuplicates;
        int expectedIndex;
        std::vector<double> expected;
    };
    // Example: with {1, 3, 5} and 4 ascending, the first element out of order with 4 is 5 at index
    // 2. 4 goes there, the last element drops, and 2 is returned. With duplicates allowed,
    // inserting 5 replaces the dropped 5 at index 2. -1 means nothing was inserted.
    const std::vector<Case> cases = {
        {{1, 3, 5}, 4, true, false, 2, {1, 3, 4}},
        {{1, 3, 5}, 6, true, false, -1, {1, 3, 5}},  // beyond every element
        {{1, 3, 5}, 3, true, false, -1, {1, 3, 5}},  // duplicate refused
        {{1, 3, 5}, 3, true, true, 1, {1, 3, 3}},
        {{1, 3, 5}, 0, true, false, 0, {0, 1, 3}},
        {{1, 3, 5}, 5, true, true, 2, {1, 3, 5}},
        {{5, 3, 1}, 4, false, false, 1, {5, 4, 3}},
        {{5, 3, 1}, 0, false, false, -1, {5, 3, 1}},
        {{5, 3, 1}, 3, false, false, -1, {5, 3, 1}},
        {{5, 3, 1}, 9, false, true, 0, {9, 5, 3}},
        {{}, 1, true, true, -1, {}},
        {{1, 3, 5}, std::nan(""), true, true, -1, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<double> d = c.data;
        EXPECT_EQ(SortIntoArray(d, c.value, c.ascending, c.allowDuplicates), c.expectedIndex);
        EXPECT_EQ(d, c.expected);
        std::vector<float> f = Convert<float>(c.data);
        EXPECT_EQ(SortIntoArray(f, static_cast<float>(c.value), c.ascending, c.allowDuplicates),
                  c.expectedIndex);
        EXPECT_EQ(f, Convert<float>(c.expected));
        // The untyped form takes the last index and the value's address.
        d = c.data;
        // For an empty array this is -1.
        const int lastIndex = static_cast<int>(d.size()) - 1;
        EXPECT_EQ(SortIntoArray(d.data(), lastIndex, rnum, &c.value, c.ascending,
                                c.allowDuplicates),
                  c.expectedIndex);
        EXPECT_EQ(d, c.expected);
        // Converting a NaN to int32 is not defined by the language, so the NaN case stops here.
        if (std::isnan(c.value)) continue;
        std::vector<std::int32_t> i = Convert<std::int32_t>(c.data);
        const auto iv = static_cast<std::int32_t>(c.value);
        EXPECT_EQ(SortIntoArray(i, iv, c.ascending, c.allowDuplicates), c.expectedIndex);
        EXPECT_EQ(i, Convert<std::int32_t>(c.expected));
        i = Convert<std::int32_t>(c.data);
        EXPECT_EQ(SortIntoArray(i.data(), static_cast<int>(i.size()) - 1, inum, &iv, c.ascending,
                                c.allowDuplicates),
                  c.expectedIndex);
        EXPECT_EQ(i, Convert<std::int32_t>(c.expected));
    }
}

TEST(Math1SortIntoArray, UntypedFormRefusesNonNumericKinds) {
    std::vector<double> d = {1, 3, 5};
    const double value = 2;
    // Non-numeric kinds and a null value pointer each return -1 and leave the data as it was.
    EXPECT_EQ(SortIntoArray(d.data(), 2, Bool, &value, true, true), -1);
    EXPECT_EQ(SortIntoArray(d.data(), 2, strg, &value, true, true), -1);
    EXPECT_EQ(SortIntoArray(d.data(), 2, dnum, nullptr, true, true), -1);
    EXPECT_EQ(d, (std::vector<double>{1, 3, 5}));
    std::vector<float> f = {1, 3, 5};
    const float fv = 2;
    // A last index of 1 limits the work to {1, 3}: 2 goes to index 1, the 3 drops out, and the 5
    // beyond the range stays.
    EXPECT_EQ(SortIntoArray(f.data(), 1, snum, &fv, true, true), 1);  // only the first two
    EXPECT_EQ(f, (std::vector<float>{1, 2, 5}));
}

TEST(Math1SortInsertIntoArray, ShiftsUpFromTheIndexAndIgnoresIndexesOutsideTheArray) {
    struct Case {
        int index;
        std::vector<double> expected;
    };
    // Elements from the index upward move up by one and the last one drops. An index equal to the
    // size, or a negative index, changes nothing.
    const std::vector<Case> cases = {
        {0, {9, 1, 2, 3}}, {2, {1, 2, 9, 3}},  {3, {1, 2, 3, 9}},
        {4, {1, 2, 3, 4}}, {-1, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::vector<double> d = {1, 2, 3, 4};
        InsertIntoArray(d, 9.0, c.index);
        EXPECT_EQ(d, c.expected);
        std::vector<float> f = {1, 2, 3, 4};
        InsertIntoArray(f, 9.0f, c.index);
        EXPECT_EQ(f, Convert<float>(c.expected));
        std::vector<std::int32_t> i = {1, 2, 3, 4};
        InsertIntoArray(i, 9, c.index);
        EXPECT_EQ(i, Convert<std::int32_t>(c.expected));
        i = {1, 2, 3, 4};
        const std::int32_t iv = 9;
        // The untyped form takes the last index (3), not the count.
        InsertIntoArray(i.data(), 3, lnum, &iv, c.index);
        EXPECT_EQ(i, Convert<std::int32_t>(c.expected));
    }
    std::vector<double> d = {1, 2, 3, 4};
    const double v = 9;
    InsertIntoArray(d.data(), 2, dnum, &v, 3);  // index beyond the given last index
    InsertIntoArray(d.data(), 3, strg, &v, 0);
    EXPECT_EQ(d, (std::vector<double>{1, 2, 3, 4}));
    // Only d[0..2] shifts, so the 3 drops out while d[3] keeps its 4.
    InsertIntoArray(d.data(), 2, dnum, &v, 0);  // the element past the last index stays
    EXPECT_EQ(d, (std::vector<double>{9, 1, 2, 4}));
}

// ------------------------------------------------------------------------------------------------
// SortSwap, ExChange
// ------------------------------------------------------------------------------------------------

TEST(Math1SortSwap, ExchangesUnlessInOrder) {
    struct Case {
        double a, b;
        bool ascending, swapped;
    };
    // Equal values count as out of order when ascending and are swapped, but not when descending;
    // the return value reports whether a swap happened.
    const std::vector<Case> cases = {
        {1, 2, true, false}, {2, 1, true, true}, {2, 2, true, true},
        {2, 1, false, false}, {2, 2, false, false}, {1, 2, false, true},
    };
    for (const Case& c : cases) {
        double a = c.a, b = c.b;
        EXPECT_EQ(SortSwap(a, b, c.ascending), c.swapped)
            << c.a << " " << c.b << " " << c.ascending;
        EXPECT_EQ(a, c.swapped ? c.b : c.a);
        EXPECT_EQ(b, c.swapped ? c.a : c.b);
    }
}

TEST(Math1SortExChange, SwapsTypedValuesAndRawBytes) {
    std::string s = "left", t = "right";
    // The typed form swaps whole objects.
    ExChange(s, t);
    EXPECT_EQ(s, "right");
    EXPECT_EQ(t, "left");
    char a[] = "abcdef", b[] = "uvwxyz";
    // The raw form swaps only the first 4 bytes of each buffer, leaving the tails "ef" and "yz"
    // where they were.
    ExChange(a, b, 4);
    EXPECT_STREQ(a, "uvwxef");
    EXPECT_STREQ(b, "abcdyz");
    ExChange(a, b, 0);
    ExChange(a, b, -3);
    // A count of zero, a negative count, or a null pointer leaves both buffers unchanged.
    ExChange(nullptr, b, 3);
    EXPECT_STREQ(a, "uvwxef");
    EXPECT_STREQ(b, "abcdyz");
}
