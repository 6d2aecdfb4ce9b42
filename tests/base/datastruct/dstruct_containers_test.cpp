// ZEL_dstruct containers: TBitFld, TByteMatrix, TFifo and TStringAccu (each against a plain model
// where one helps), combinations, permutations and IndexOfNearestArrayValue.
#include <zel/ZEL_dstruct.h>
#include <zel/platform/random.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace zel;

// ---- TBitFld ------------------------------------------------------------------------------------

TEST(BitFld, NewFieldHoldsBitsZeroToSizeInclusive) {
    // Default field: Size is 1000, so bits 0 through 1000 exist, 1001 in all. SetBit and ToggleBit
    // ignore indexes outside that range, such as -1 and 1001, and GetBit reads them as false. That
    // is why the count ends at 1, not 3.
    TBitFld bits;
    EXPECT_EQ(bits.Size(), 1000);
    EXPECT_EQ(bits.CountTrueBits(), 0);
    EXPECT_EQ(bits.FirstTrueBit(), -1);
    bits.SetBit(1000, true);
    EXPECT_TRUE(bits.GetBit(1000));
    bits.SetBit(1001, true);
    bits.SetBit(-1, true);
    bits.ToggleBit(1001);
    bits.ToggleBit(-1);
    EXPECT_FALSE(bits.GetBit(1001));
    EXPECT_FALSE(bits.GetBit(-1));
    EXPECT_EQ(bits.CountTrueBits(), 1);
    EXPECT_EQ(bits.FirstTrueBit(), 1000);
}

TEST(BitFld, OperationsAgreeWithAModel) {
    // Random operations on a field and on a vector of Size + 1 flags, sizes across word borders.
    RandomGenerator rng(11);
    // Sizes 62, 63 and 64 give 63, 64 and 65 bits, on either side of a 64-bit boundary. Size 1 is
    // the smallest field, with two bits.
    for (int size : {1, 62, 63, 64, 127, 200}) {
        TBitFld bits, other;
        bits.SetSize(size);
        other.SetSize(size);
        // The model has one flag per valid bit, 0..Size. otherModel copies the all-false start.
        std::vector<bool> model(static_cast<std::size_t>(size) + 1), otherModel = model;
        for (int step = 0; step < 400; ++step) {
            const int bit = rng.NextInt(size + 3) - 1;  // -1 .. size + 1
            // Only indexes inside 0..Size change the model, because the field must ignore the
            // others; the final GetBit sweep checks that they stayed false.
            const bool inside = bit >= 0 && bit <= size;
            switch (rng.NextInt(6)) {
            case 0:
                bits.SetBit(bit, true);
                if (inside) model[static_cast<std::size_t>(bit)] = true;
                break;
            case 1:
                bits.SetBit(bit, false);
                if (inside) model[static_cast<std::size_t>(bit)] = false;
                break;
            case 2:
                bits.ToggleBit(bit);
                if (inside) model[static_cast<std::size_t>(bit)].flip();
                break;
            case 3:
                other.SetBit(bit, true);
                if (inside) otherModel[static_cast<std::size_t>(bit)] = true;
                break;
            case 4: {
                // The op is drawn from 0..5 and indexes the results table below. The test
                // therefore relies on TLogicOp's enumerators being, in order, AND, OR, XOR,
                // AND-NOT, OR-NOT and XOR-NOT, with values 0..5.
                const auto op = static_cast<TLogicOp>(rng.NextInt(6));
                bits.CombineWith(other, op);
                for (std::size_t i = 0; i < model.size(); ++i) {
                    const bool a = model[i], b = otherModel[i];
                    // Worked case: a = true, b = false gives {false, true, true, true, true,
                    // false}; the last entry is true != !false, which is false.
                    const bool results[6] = {a && b, a || b, a != b, a && !b, a || !b, a != !b};
                    model[i] = results[op];
                }
                break;
            }
            case 5:
                bits.Invert();
                // Invert flips every one of the Size + 1 flags. Bits beyond Size must stay clear,
                // or CountTrueBits would disagree below.
                model.flip();
                break;
            }
        }
        // After the random steps the field is compared through every read accessor: both bit
        // lists, the count, the first set bit, and GetBit over two indexes past each end.
        TIntArray set, clear;
        bits.MakeListOfBits(set, true);
        bits.MakeListOfBits(clear, false);
        TIntArray expectSet, expectClear;
        for (int i = 0; i <= size; ++i) (model[static_cast<std::size_t>(i)] ? expectSet : expectClear).push_back(i);
        EXPECT_EQ(set, expectSet) << size;
        EXPECT_EQ(clear, expectClear) << size;
        EXPECT_EQ(bits.CountTrueBits(), static_cast<int>(expectSet.size())) << size;
        EXPECT_EQ(bits.FirstTrueBit(), expectSet.empty() ? -1 : expectSet.front()) << size;
        for (int i = -2; i <= size + 2; ++i)
            EXPECT_EQ(bits.GetBit(i), i >= 0 && i <= size && model[static_cast<std::size_t>(i)]) << size << " bit " << i;
    }
}

TEST(BitFld, ShrinkingForgetsBitsSoGrowingBringsNoneBack) {
    // A field that kept whole bytes on shrinking would show bit 20 again after growing.
    TBitFld bits;
    // Bit 20 is set while Size is 1000; SetSize(10) must drop it and keep bit 5.
    bits.SetBit(20, true);
    bits.SetBit(5, true);
    bits.SetSize(10);
    EXPECT_EQ(bits.CountTrueBits(), 1);
    bits.SetSize(1000);
    EXPECT_FALSE(bits.GetBit(20));
    EXPECT_TRUE(bits.GetBit(5));
    // Invert and the complemented combinations stay inside 0..Size too.
    bits.SetSize(10);
    // At Size 10 the field has 11 bits with only bit 5 set, so Invert leaves 10 set. OR-NOT with
    // an all-zero field then sets all 11, and growing to 100 must still show 11.
    bits.Invert();
    EXPECT_EQ(bits.CountTrueBits(), 10);
    TBitFld zero;
    zero.SetSize(10);
    bits.CombineWith(zero, loORNot);
    EXPECT_EQ(bits.CountTrueBits(), 11);
    bits.SetSize(100);
    EXPECT_EQ(bits.CountTrueBits(), 11);
    // Sizes below 1 are ignored, so Size stays at 100.
    bits.SetSize(0);   // ignored
    bits.SetSize(-5);  // ignored
    EXPECT_EQ(bits.Size(), 100);
}

// a keeps the default Size of 1000, while b has 999. The sizes differ, so even an OR with an
// all-ones field leaves a's single bit alone.
TEST(BitFld, CombineWithAFieldOfAnotherSizeDoesNothing) {
    TBitFld a, b;
    a.SetBit(3, true);
    b.SetSize(999);
    b.Invert();
    a.CombineWith(b, loOR);
    EXPECT_EQ(a.CountTrueBits(), 1);
}

TEST(BitFld, RandomFillSetsExactlyTheCountAsked) {
    // Filling more than half the field by clearing bits must still leave exactly n bits set (an
    // off-by-one there gave 601 for 600).
    TBitFld bits;
    struct Case {
        int Count;
        int Expected;
    };
    // 1001 is Size + 1, the whole field, and 5000 is clamped to it. A negative count sets nothing.
    // The SetBit(7) before each fill checks that RandomFill replaces what was there rather than
    // adding to it.
    const Case cases[] = {{100, 100}, {600, 600}, {0, 0}, {500, 500}, {501, 501}, {1000, 1000},
                          {1001, 1001}, {5000, 1001}, {-3, 0}};
    for (const Case& c : cases) {
        bits.SetBit(7, true);  // whatever was set before does not count
        bits.RandomFill(c.Count);
        EXPECT_EQ(bits.CountTrueBits(), c.Expected) << c.Count;
    }
    // Percent of the Size + 1 bits, rounded half to even; clamped; NaN as 0.
    const std::pair<double, int> percents[] = {{50.0, 500}, {100.0, 1001}, {250.0, 1001}, {-1.0, 0},
                                               {0.1, 1}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    // Worked numbers for 1001 bits: 50% is 500.5, which rounds half to even to 500. 0.1% is 1.001,
    // which gives 1. 250% is clamped to 1001.
    for (const auto& [percent, expected] : percents) {
        bits.RandomFill(percent);
        EXPECT_EQ(bits.CountTrueBits(), expected) << percent;
    }
}

TEST(BitFld, RandomFillReachesEveryBitWithEqualChance) {
    // Drawing round(random * Size) would give bits 0 and Size half the chance of the others.
    TBitFld bits;
    // Size 9 gives 10 bits. Each RandomFill(1) sets exactly one bit, so FirstTrueBit is the drawn
    // index, and every slot should collect about 2000 hits.
    bits.SetSize(9);  // bits 0..9
    RandSeed(5);
    std::vector<int> hits(10, 0);
    constexpr int Rounds = 20000;
    for (int r = 0; r < Rounds; ++r) {
        bits.RandomFill(1);
        ++hits[static_cast<std::size_t>(bits.FirstTrueBit())];
    }
    for (int h : hits) EXPECT_NEAR(h, Rounds / 10, 300);  // about 5 standard deviations
    // The same seed gives the same fill.
    TIntArray first, second;
    // RandomFill draws from the generator that RandSeed seeds, so reseeding with the same value
    // must repeat the same four bits.
    RandSeed(77);
    bits.RandomFill(4);
    bits.MakeListOfBits(first, true);
    RandSeed(77);
    bits.RandomFill(4);
    bits.MakeListOfBits(second, true);
    EXPECT_EQ(first, second);
}

TEST(BitFld, CloneAndAssignCopySizeAndBits) {
    TBitFld source, copy, assigned;
    source.SetSize(70);
    source.SetBit(0, true);
    source.SetBit(70, true);
    // Clone takes a pointer and Assign a reference; both must copy Size 70 as well as bits 0 and
    // 70.
    copy.Clone(&source);
    assigned.Assign(source);
    for (const TBitFld* b : {&copy, &assigned}) {
        EXPECT_EQ(b->Size(), 70);
        EXPECT_EQ(b->CountTrueBits(), 2);
        EXPECT_TRUE(b->GetBit(70));
    }
    // A null source and cloning from itself both leave copy unchanged.
    copy.Clone(nullptr);
    copy.Clone(&copy);
    EXPECT_EQ(copy.CountTrueBits(), 2);
    TFifo notBits;
    // Assign accepts a TFifo at compile time but throws at run time when the source is not a bit
    // field.
    EXPECT_THROW(copy.Assign(notBits), EConversionError);
}

// ---- TByteMatrix ----------------------------------------------------------------------------------

TEST(ByteMatrix, ResizeKeepsOverlapAndReportsChanges) {
    TByteMatrix m;
    int changes = 0;
    m.OnChange = [&changes](Object*) { ++changes; };
    // A new matrix is 1 by 1. Resize takes columns, then rows, and bytes are addressed 1-based as
    // (column, row).
    EXPECT_EQ(m.NrOfColumns(), 1);
    EXPECT_EQ(m.NrOfRows(), 1);
    EXPECT_TRUE(m.Resize(3, 2));
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) m.SetByte(c, r, static_cast<std::uint8_t>(10 * c + r));
    changes = 0;
    // Going from 3x2 to 2x4 drops column 3 and adds rows 3 and 4 as zeros. The whole resize raises
    // one OnChange. The expected table is indexed [row][column].
    EXPECT_TRUE(m.Resize(2, 4));
    EXPECT_EQ(changes, 1);
    const std::uint8_t expected[4][2] = {{11, 21}, {12, 22}, {0, 0}, {0, 0}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(m.GetByte(c, r), expected[r - 1][c - 1]) << c << "," << r;
    // Unchanged size and non-positive counts: false, nothing happens.
    EXPECT_FALSE(m.Resize(2, 4));
    // Counts below 1 and an unchanged size make Resize return false and raise no OnChange.
    EXPECT_FALSE(m.Resize(0, 4));
    EXPECT_FALSE(m.Resize(2, -1));
    EXPECT_EQ(changes, 1);
    // The property setters take values below 1 as 1.
    m.SetNrCols(-7);
    m.SetNrRows(5);
    EXPECT_EQ(m.NrOfColumns(), 1);
    EXPECT_EQ(m.NrOfRows(), 5);
    EXPECT_EQ(m.GetByte(1, 2), 12);
}

TEST(ByteMatrix, OutsideTheMatrixReadsDefaultAndWritesNothing) {
    TByteMatrix m;
    m.Resize(2, 2);
    m.SetDefaultValue(0xA4);  // bits 2, 5, 7
    int changes = 0;
    m.OnChange = [&changes](Object*) { ++changes; };
    // Every write below lies outside the matrix or outside bits 0..7. None may store anything or
    // raise OnChange.
    m.SetByte(3, 1, 9);
    m.SetByte(0, 1, 9);
    m.SetBit(1, 3, 0, true);
    m.ToggleBit(1, 0, 0);
    m.SetBit(1, 1, 8, true);
    m.ToggleBit(1, 1, -1);
    EXPECT_EQ(changes, 0);
    // Reads outside the matrix return DefaultValue, while cells inside keep their own value of 0.
    // GetBit outside reads bits of 0xA4, and a bit index outside 0..7 reads false.
    EXPECT_EQ(m.GetByte(3, 1), 0xA4);
    EXPECT_EQ(m.GetByte(1, 1), 0);
    EXPECT_TRUE(m.GetBit(5, 5, 2));
    EXPECT_FALSE(m.GetBit(5, 5, 3));
    EXPECT_FALSE(m.GetBit(5, 5, 8));
    EXPECT_FALSE(m.GetBit(1, 1, -1));
}

TEST(ByteMatrix, BitAccessFillMirrorAndCombine) {
    TByteMatrix m, other;
    m.Resize(3, 2);
    other.Resize(3, 2);
    int changes = 0;
    m.OnChange = [&changes](Object*) { ++changes; };
    // SetBit 0 and 7, then a toggle of bit 0, leaves 0x80. Each of these three calls and the
    // SetByte raises one OnChange, four in all.
    m.SetBit(1, 1, 0, true);
    m.SetBit(1, 1, 7, true);
    m.ToggleBit(1, 1, 0);
    m.SetByte(3, 2, 0x0F);
    EXPECT_EQ(m.GetByte(1, 1), 0x80);
    EXPECT_TRUE(m.GetBit(1, 1, 7));
    EXPECT_EQ(changes, 4);

    m.MirrorColumns();  // (1,1) <-> (3,1), (1,2) <-> (3,2)
    EXPECT_EQ(m.GetByte(3, 1), 0x80);
    EXPECT_EQ(m.GetByte(1, 2), 0x0F);
    // Each mirror raises one OnChange, bringing the count to 6. After both mirrors, the byte first
    // written at (1, 1) sits at (3, 2).
    m.MirrorRows();
    EXPECT_EQ(m.GetByte(3, 2), 0x80);
    EXPECT_EQ(m.GetByte(1, 1), 0x0F);
    EXPECT_EQ(changes, 6);

    other.Fill(0x3C);
    m.CombineWith(other, loXORNot);  // x xor not 0x3C = x xor 0xC3
    EXPECT_EQ(m.GetByte(1, 1), 0x0F ^ 0xC3);
    // Cell (2, 1) was still 0, so it becomes 0 xor 0xC3.
    EXPECT_EQ(m.GetByte(2, 1), 0xC3);
    EXPECT_EQ(changes, 6);  // combining raises no OnChange
    TByteMatrix wrongSize;
    // wrongSize is 1x1, not 3x2, so the combine is ignored.
    m.CombineWith(wrongSize, loAND);
    EXPECT_EQ(m.GetByte(2, 1), 0xC3);
    // Fill raises a single OnChange for the whole matrix, bringing the count to 7.
    m.Fill(7);
    EXPECT_EQ(m.GetByte(3, 2), 7);
    EXPECT_EQ(changes, 7);
}

TEST(ByteMatrix, AssignCopiesEverythingIncludingTheHandler) {
    TByteMatrix source, dest;
    int sourceEvents = 0;
    source.Resize(2, 3);
    source.SetDefaultValue(5);
    source.SetByte(2, 3, 99);
    source.OnChange = [&sourceEvents](Object*) { ++sourceEvents; };
    // Assign also copies OnChange. The copied handler is in place when dest reports the
    // assignment, and later changes to dest go on calling source's handler.
    dest.Assign(source);
    EXPECT_EQ(sourceEvents, 1);  // the copied handler hears the assignment
    EXPECT_EQ(dest.NrOfColumns(), 2);
    EXPECT_EQ(dest.NrOfRows(), 3);
    EXPECT_EQ(dest.DefaultValue(), 5);
    EXPECT_EQ(dest.GetByte(2, 3), 99);
    dest.SetByte(1, 1, 1);
    EXPECT_EQ(sourceEvents, 2);
}

// ---- TFifo ----------------------------------------------------------------------------------------

TEST(Fifo, SizeFourHoldsThreeAndForceDropsTheOldest) {
    TFifo f;
    f.SetSize(4);
    // The ring keeps one slot free, so a Size of 4 holds 3 bytes and the fourth PutByte is
    // refused.
    EXPECT_TRUE(f.PutByte(1));
    EXPECT_TRUE(f.PutByte(2));
    EXPECT_TRUE(f.PutByte(3));
    EXPECT_FALSE(f.PutByte(4));
    EXPECT_EQ(f.CountBytes(), 3);
    // ForceByte returns true only when it had to drop the oldest byte to make room. LoadBack puts
    // a byte at the front, the end read first.
    EXPECT_TRUE(f.ForceByte(4));  // full: 1 dropped
    EXPECT_FALSE(f.LoadBack(9));  // full: refused (taking it would make the FIFO read as empty)
    std::uint8_t b = 0;
    std::vector<int> got;
    while (f.GetByte(b)) got.push_back(b);
    EXPECT_EQ(got, (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(f.ForceByte(5));  // not full: nothing dropped
    EXPECT_EQ(f.CountBytes(), 1);
}

TEST(Fifo, AgreesWithADequeModel) {
    RandomGenerator rng(3);
    for (int size : {2, 3, 5, 17}) {
        TFifo f;
        f.SetSize(size);
        std::deque<std::uint8_t> model;
        // The deque models the ring with room for size - 1 bytes. Every call's return value is
        // compared, and the byte count is asserted after every step.
        const std::size_t capacity = static_cast<std::size_t>(size) - 1;
        for (int step = 0; step < 2000; ++step) {
            const auto value = static_cast<std::uint8_t>(rng.NextInt(256));
            std::uint8_t b = 0;
            switch (rng.NextInt(5)) {
            case 0:
                EXPECT_EQ(f.PutByte(value), model.size() < capacity);
                if (model.size() < capacity) model.push_back(value);
                break;
            case 1: {
                // ForceByte always stores the byte; its result only tells whether the oldest was
                // dropped.
                const bool full = model.size() == capacity;
                if (full) model.pop_front();
                model.push_back(value);
                EXPECT_EQ(f.ForceByte(value), full);
                break;
            }
            case 2:
                EXPECT_EQ(f.GetByte(b), !model.empty());
                if (!model.empty()) {
                    EXPECT_EQ(b, model.front());
                    model.pop_front();
                }
                break;
            case 3:
                EXPECT_EQ(f.LoadBack(value), model.size() < capacity);
                if (model.size() < capacity) model.push_front(value);
                break;
            case 4: {
                // Offsets run from -1 to size, covering both invalid ends. SenseByte peeks at the
                // byte that many places from the front without removing it.
                const int offset = rng.NextInt(size + 2) - 1;
                const bool ok = offset >= 0 && static_cast<std::size_t>(offset) < model.size();
                EXPECT_EQ(f.SenseByte(offset, b), ok);
                if (ok) {
                    EXPECT_EQ(b, model[static_cast<std::size_t>(offset)]);
                }
                break;
            }
            }
            ASSERT_EQ(f.CountBytes(), static_cast<int>(model.size()));
        }
    }
}

TEST(Fifo, ResizingKeepsTheOldestBytesInOrder) {
    TFifo f;
    f.SetSize(6);
    std::uint8_t b = 0;
    for (std::uint8_t v : {1, 2, 3, 4}) f.PutByte(v);
    f.GetByte(b);
    f.GetByte(b);
    // After 1..4 are put and two are taken, 5..7 wrap past the end of the 6-byte ring, so the live
    // bytes straddle the wrap point.
    for (std::uint8_t v : {5, 6, 7}) f.PutByte(v);  // wrapped: holds 3 4 5 6 7
    // Shrinking keeps the oldest bytes, 3 4 5, and drops the newest, 6 and 7.
    f.SetSize(4);                                     // room for three: 3 4 5
    EXPECT_EQ(f.CountBytes(), 3);
    f.SetSize(10);
    f.PutByte(8);
    std::vector<int> got;
    while (f.GetByte(b)) got.push_back(b);
    EXPECT_EQ(got, (std::vector<int>{3, 4, 5, 8}));
    // A ring of one byte would be full and empty at once: sizes below 2 are ignored.
    f.SetSize(1);
    f.SetSize(0);
    EXPECT_EQ(f.Size(), 10);
    f.Clear();
    EXPECT_EQ(f.CountBytes(), 0);
    EXPECT_FALSE(f.SenseByte(0, b));
}

// ---- TStringAccu ----------------------------------------------------------------------------------

TEST(StringAccu, CountsDistinctStringsInOrderOfFirstAppearance) {
    TStringAccu accu;
    // Add is case-sensitive, so "b" and "B" are separate entries, and the empty string counts as a
    // string.
    for (const char* s : {"b", "a", "b", "B", "", "b", "a"}) accu.Add(s);
    ASSERT_EQ(accu.NrOfStrings(), 4);
    const std::vector<std::pair<std::string, int>> expected = {{"b", 3}, {"a", 2}, {"B", 1}, {"", 1}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(accu.GetString(i), expected[static_cast<std::size_t>(i - 1)].first);
        EXPECT_EQ(accu.GetCount(i), expected[static_cast<std::size_t>(i - 1)].second);
    }
    // Indexes run from 1 to NrOfStrings. Index 0 gives an empty string, and an index past the end
    // gives a count of 0.
    EXPECT_EQ(accu.GetString(0), "");
    EXPECT_EQ(accu.GetCount(5), 0);
    accu.Clear();
    EXPECT_EQ(accu.NrOfStrings(), 0);
    // After Clear, counting starts afresh, and the first new string takes index 1.
    accu.Add("b");
    EXPECT_EQ(accu.GetCount(1), 1);
}

// ---- Combinations and permutations ------------------------------------------------------------------

TEST(Combinations, StepLexicographicallyThroughEveryKSubset) {
    for (int n = 1; n <= 8; ++n) {
        for (int k = 1; k <= n; ++k) {
            // A combination array holds k in element 0, then k increasing values from 1..n. The
            // first combination is 1..k.
            TBytes combi(static_cast<std::size_t>(k) + 1);
            combi[0] = static_cast<std::uint8_t>(k);
            for (int i = 1; i <= k; ++i) combi[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
            std::vector<TBytes> seen{combi};
            while (NextCombination(combi, n)) seen.push_back(combi);
            EXPECT_EQ(combi, seen.back());  // false leaves the last one
            // All arrays share the same leading k, so TBytes' lexicographic comparison orders them
            // by their values. Sorted, with no duplicates, means strictly increasing.
            EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
            EXPECT_EQ(std::set<TBytes>(seen.begin(), seen.end()).size(), seen.size());
            // n choose k
            std::size_t binom = 1;
            // Multiplying before dividing keeps each step exact. For n = 5, k = 2: 1 * 4 / 1 = 4,
            // then 4 * 5 / 2 = 10.
            for (int i = 1; i <= k; ++i) binom = binom * static_cast<std::size_t>(n - k + i) / static_cast<std::size_t>(i);
            EXPECT_EQ(seen.size(), binom) << n << " " << k;
        }
    }
    // {2, 1, 2} with n = 3 steps to {2, 1, 3}, then to {2, 2, 3}, which is last, so the third call
    // returns false.
    TBytes c = {2, 1, 2};
    EXPECT_TRUE(NextCombination(c, 3));
    EXPECT_EQ(c, (TBytes{2, 1, 3}));
    EXPECT_TRUE(NextCombination(c, 3));
    EXPECT_EQ(c, (TBytes{2, 2, 3}));
    EXPECT_FALSE(NextCombination(c, 3));
}

TEST(Combinations, RefuseArraysThatDoNotMatchTheirCount) {
    struct Case {
        TBytes Combi;
        int N;
    };
    // The cases are: an empty array; a count of 3 with only two values; k = 0; n = 0; n = 256,
    // beyond a byte; and k = 4 over n = 3. Each must return false and leave the array as it was.
    const Case cases[] = {{{}, 3}, {{3, 1, 2}, 5}, {{0}, 5}, {{2, 1, 2}, 0}, {{2, 1, 2}, 256}, {{4, 1, 2, 3, 4}, 3}};
    for (const Case& c : cases) {
        TBytes combi = c.Combi;
        EXPECT_FALSE(NextCombination(combi, c.N));
        EXPECT_EQ(combi, c.Combi);
    }
    TBytes big = {2, 254, 255};  // the last combination of 1..255 stays inside the bytes
    EXPECT_FALSE(NextCombination(big, 255));
}

TEST(Permutations, VisitAllInTheLibraryOrder) {
    // A permutation array holds n in element 0, followed by 1..n in some order.
    TBytes p = {3, 1, 2, 3};
    std::vector<TBytes> seen{p};
    while (NextPermutation(p)) seen.push_back(p);
    // This order is not lexicographic; the test pins the exact order NextPermutation visits.
    const std::vector<TBytes> expected = {{3, 1, 2, 3}, {3, 2, 1, 3}, {3, 2, 3, 1},
                                          {3, 1, 3, 2}, {3, 3, 1, 2}, {3, 3, 2, 1}};
    EXPECT_EQ(seen, expected);
    for (int n = 2; n <= 7; ++n) {
        TBytes perm(static_cast<std::size_t>(n) + 1);
        perm[0] = static_cast<std::uint8_t>(n);
        for (int i = 1; i <= n; ++i) perm[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        std::set<TBytes> all{perm};
        std::size_t steps = 1;
        while (NextPermutation(perm)) {
            all.insert(perm);
            ++steps;
        }
        std::size_t factorial = 1;
        // For n from 2 to 7, the steps and the distinct arrays must both number n!.
        for (int i = 2; i <= n; ++i) factorial *= static_cast<std::size_t>(i);
        EXPECT_EQ(steps, factorial) << n;
        EXPECT_EQ(all.size(), factorial) << n;
    }
}

TEST(Permutations, RefuseDegenerateAndDamagedArrays) {
    // n = 0 sent the stepping below level 1 without end.
    const TBytes cases[] = {{}, {0}, {1, 1}, {3, 1, 2}, {3, 4, 5, 6}, {2, 2, 2}};
    for (const TBytes& c : cases) {
        TBytes perm = c;
        EXPECT_FALSE(NextPermutation(perm));
        EXPECT_EQ(perm, c);
    }
}

// ---- IndexOfNearestArrayValue -------------------------------------------------------------------------

TEST(DstructNearest, FindsTheFirstOfTheNearest) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    struct Case {
        double X;
        TDoubleArray Values;
        int Expected;
    };
    // Ties go to the first index: 2.5 is equally near 2 and 3, and 2 is equally near 3 and 1. NaN
    // elements are passed over, and a NaN target or an all-NaN array gives -1.
    const Case cases[] = {
        {2.5, {1, 2, 3}, 1},      {-10, {1, 2, 3}, 0},   {10, {1, 2, 3}, 2}, {0, {}, -1},
        {1, {NaN, 5, 1.5}, 2},    {NaN, {1, 2}, -1},     {1, {NaN}, -1},     {Inf, {1, Inf, 2}, 0},
        {2, {3, 1}, 0},
    };
    // For the Inf case, Inf - Inf is NaN under IEEE rules, so the exact Inf element is not chosen.
    // Index 0, the first of the infinite distances, wins.
    for (const Case& c : cases) EXPECT_EQ(IndexOfNearestArrayValue(c.X, c.Values), c.Expected) << c.X;

    const int Max = std::numeric_limits<int>::max(), Min = std::numeric_limits<int>::min();
    EXPECT_EQ(IndexOfNearestArrayValue(Max, TIntArray{Min, Max - 5, 0}), 1);
    // 0 lies 2^31 from Min, while Max lies 2^32 - 1 away. That gap only fits outside int, so the
    // distance must be computed in a wider type to pick index 1.
    EXPECT_EQ(IndexOfNearestArrayValue(Min, TIntArray{Max, 0}), 1);  // |Min - Max| overflows 32 bits
    EXPECT_EQ(IndexOfNearestArrayValue(4, TIntArray{2, 6, 4}), 2);
    EXPECT_EQ(IndexOfNearestArrayValue(4, TIntArray{}), -1);
}

} // namespace
