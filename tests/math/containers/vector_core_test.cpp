// ZEL_vector: storage, range rules, events, copying, arithmetic, searching, the documented edge
// cases of the statistics, sorting with exchange events, and the mended faults.
#include <zel/ZEL_vector.h>
#include <zel/platform/exception.h>
#include <zel/platform/random.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace zel;

namespace {

// Int32 extremes serve both as values that make integer sums and products wrap and as element
// ranges and lags far outside any vector.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
const double kInf = std::numeric_limits<double>::infinity();

// Fills a vector of either kind through its 1-based SetVal after sizing it. An empty list would
// hit Resize(0), which is refused, so the vector would keep its old size and contents.
template <typename V, typename T>
void Set(V& v, const std::vector<T>& values) {
    v.Resize(static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) v.SetVal(static_cast<int>(i) + 1, values[i]);
}

// GetVal is called for indexes 1 to NrOfElem, and the result holds the element type (double or
// int32), so EXPECT_EQ can compare whole vectors against a literal std::vector.
template <typename V>
auto Values(const V& v) {
    std::vector<decltype(v.GetVal(1))> out;
    for (int k = 1; k <= v.NrOfElem(); ++k) out.push_back(v.GetVal(k));
    return out;
}

// Components cannot be copied: a vector named after its variable, filled in place.
#define MAKE_REAL(var, ...) \
    TVector var;            \
    var.SetName(#var);      \
    Set(var, std::vector<double>{__VA_ARGS__})
// Integer counterpart of MAKE_REAL. The name given by #var is the one that appears in error texts
// such as Component "a".
#define MAKE_INT(var, ...) \
    TIntVector var;        \
    var.SetName(#var);     \
    Set(var, std::vector<std::int32_t>{__VA_ARGS__})

// Runs f and returns the text of an EZELVectorError. Any other exception type passes through
// uncaught. The sentinel text makes a missing throw show up as a readable mismatch.
template <typename F>
std::string MessageOf(F f) {
    try {
        f();
    } catch (const EZELVectorError& e) {
        return e.what();
    }
    return "(no exception)";
}

// A new vector holds one element of value 0. Reads outside 1..NrOfElem give 0, writes there are
// dropped without an OnChange call, and only the in-range write notifies, with the vector itself
// as sender.
TEST(Vector, NewVectorAndAccessOutside) {
    TVector v;
    int events = 0;
    v.OnChange = [&](Object* sender) {
        EXPECT_EQ(sender, &v);
        ++events;
    };
    EXPECT_EQ(v.NrOfElem(), 1);
    EXPECT_EQ(v.GetVal(1), 0.0);
    EXPECT_EQ(v.GetVal(0), 0.0);
    EXPECT_EQ(v.GetVal(2), 0.0);
    v.SetVal(2, 5.0);
    v.SetVal(0, 5.0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Values(v), std::vector<double>{0.0});
    v.SetVal(1, 5.0);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(v.ClassName(), "TVector");
    EXPECT_EQ(TIntVector().ClassName(), "TIntVector");
}

// Sizes below 1 are refused with false, and resizing to the current size returns true without an
// event. Growing keeps the old values and zero-fills the rest. SetNrOfElem(0) is ignored, so the
// final count of 2 is the growth plus the shrink to 2.
TEST(Vector, ResizeKeepsElementsAndRefusesEmpty) {
    MAKE_REAL(v, 1, 2, 3);
    int events = 0;
    v.OnChange = [&](Object*) { ++events; };
    EXPECT_FALSE(v.Resize(0));
    EXPECT_FALSE(v.Resize(-3));
    EXPECT_TRUE(v.Resize(3));
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(v.Resize(5));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Values(v), (std::vector<double>{1, 2, 3, 0, 0}));
    v.SetNrOfElem(0);
    v.SetNrOfElem(2);
    EXPECT_EQ(Values(v), (std::vector<double>{1, 2}));
    EXPECT_EQ(events, 2);
}

// A 0 at either end means the far end of the vector. A reversed pair is ordered, e.g. (7,3)
// becomes 3..7, then clamped to 3..5. Ends below 1 become 1, and the int32 extremes clamp to 1..5.
TEST(Vector, MakeValidElemRange) {
    struct Case {
        int lo, hi, wantLo, wantHi;
    } cases[] = {{0, 0, 1, 5}, {7, 3, 3, 5}, {-4, -1, 1, 1}, {2, 4, 2, 4}, {0, 3, 1, 3},
                 {kIntMin, kIntMax, 1, 5}};
    MAKE_REAL(v, 1, 2, 3, 4, 5);
    for (const Case& c : cases) {
        int lo = c.lo, hi = c.hi;
        v.MakeValidElemRange(lo, hi);
        EXPECT_EQ(lo, c.wantLo) << c.lo << " " << c.hi;
        EXPECT_EQ(hi, c.wantHi) << c.lo << " " << c.hi;
    }
}

// Event counts each operation raises on a fresh {3,-1,2}, with other = {1,2,3} as operand.
// Whole-vector operations notify once, copies notify per element written plus once at the end, and
// normalisations, Assign, shuffling and statistics stay silent.
TEST(Vector, OnChangeCountsOfEveryOperation) {
    MAKE_REAL(other, 1, 2, 3);
    struct Case {
        const char* what;
        void (*op)(TVector&, TVector&);
        int events;  // on a vector of 3 elements
    } cases[] = {
        {"Fill", [](TVector& v, TVector&) { v.Fill(2); }, 1},
        {"Clear", [](TVector& v, TVector&) { v.Clear(); }, 1},
        {"AbsVal", [](TVector& v, TVector&) { v.AbsVal(); }, 1},
        {"Add", [](TVector& v, TVector& o) { v.Add(&o); }, 1},
        {"Subtract", [](TVector& v, TVector& o) { v.Subtract(&o); }, 1},
        {"SMult", [](TVector& v, TVector&) { v.SMult(2); }, 1},
        {"SetVecLeng", [](TVector& v, TVector&) { v.SetVecLeng(1); }, 1},
        {"Mirror", [](TVector& v, TVector&) { v.Mirror(); }, 1},
        {"SortElems", [](TVector& v, TVector&) { v.SortElems(true, 0, 0); }, 1},
        {"FillRandomUniform", [](TVector& v, TVector&) { v.FillRandomUniform(0, 1); }, 1},
        {"FillRandomGauss", [](TVector& v, TVector&) { v.FillRandomGauss(0, 1); }, 1},
        {"Clone same size", [](TVector& v, TVector& o) { v.Clone(&o); }, 4},
        {"CopyFrom", [](TVector& v, TVector& o) { v.CopyFrom(&o, 1, 2, 2); }, 3},
        {"CopyFromArray", [](TVector& v, TVector&) { v.CopyFromArray({7, 8, 9, 10}, 2); }, 2},
        {"Assign", [](TVector& v, TVector& o) { v.Assign(o); }, 0},
        {"Standardize", [](TVector& v, TVector&) { double m, s; v.Standardize(m, s); }, 0},
        {"QNormalize", [](TVector& v, TVector&) { double m, s; v.QNormalize(25, m, s); }, 0},
        {"MeanCenter", [](TVector& v, TVector&) { v.MeanCenter(); }, 0},
        {"ShuffleElems", [](TVector& v, TVector&) { v.ShuffleElems(); }, 0},
        {"statistics", [](TVector& v, TVector&) { v.Percentile(50, 0, 0); v.Mode(0, 0); }, 0},
    };
    // Every case builds its own v so that counts and altered values never carry over. The shared
    // other is only read.
    for (const Case& c : cases) {
        MAKE_REAL(v, 3, -1, 2);
        int events = 0;
        v.OnChange = [&](Object*) { ++events; };
        c.op(v, other);
        EXPECT_EQ(events, c.events) << c.what;
    }
    // Clone to another size: the resize raises it too; n per element plus one at the end.
    MAKE_REAL(big, 1, 2, 3, 4, 5);
    MAKE_REAL(v, 3, -1, 2);
    int events = 0;
    v.OnChange = [&](Object*) { ++events; };
    // 1 for the growth from 3 to 5, 5 for the elements written, and 1 for the final notice.
    v.Clone(&big);
    EXPECT_EQ(events, 1 + 5 + 1);
    EXPECT_EQ(Values(v), Values(big));
}

// Assign takes over the values and also the handler functions. Sorting b descending therefore
// reaches a's counters: {1,2} needs one exchange and gives one change event. Clone copies values
// only, and Assign between the real and integer kinds throws EConversionError either way.
TEST(Vector, AssignCopiesHandlersCloneDoesNot) {
    MAKE_REAL(a, 1, 2);
    int events = 0, exchanges = 0;
    a.OnChange = [&](Object*) { ++events; };
    a.OnSortExchange = [&](Object*, std::uint8_t, int, int, int, int) { ++exchanges; };
    TVector b, c;
    b.Assign(a);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Values(b), (std::vector<double>{1, 2}));
    b.SortElems(false, 0, 0);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(exchanges, 1);
    c.Clone(&a);
    EXPECT_FALSE(c.OnChange);
    TIntVector i;
    EXPECT_THROW(i.Assign(a), EConversionError);
    EXPECT_THROW(a.Assign(i), EConversionError);
}

TEST(Vector, CopyFromOverlappingSelfActsLikeMemmove) {
    // Copying up within one vector element by element would smear element 1 over the range.
    MAKE_REAL(v, 1, 2, 3, 4, 5);
    // Elements 1..3 go to positions 2..4. Reading the source before writing gives {1,1,2,3,5}
    // instead of {1,1,1,1,5}.
    v.CopyFrom(&v, 1, 3, 2);
    EXPECT_EQ(Values(v), (std::vector<double>{1, 1, 2, 3, 5}));
    MAKE_INT(w, 1, 2, 3, 4, 5);
    // Source 5..3 is read as 3..5, i.e. {3,4,5} for targets 0..2. Target 0 is dropped, so
    // positions 1 and 2 get 4 and 5.
    w.CopyFrom(&w, 5, 3, 0);  // reversed source, target 0 skipped
    EXPECT_EQ(Values(w), (std::vector<std::int32_t>{4, 5, 3, 4, 5}));
    TDoubleArray arr;
    // The reversed range 4..2 reads elements 2..4 of {1,1,2,3,5}, which are {1,2,3}.
    v.CopyToArray(arr, 4, 2);
    EXPECT_EQ(arr, (TDoubleArray{1, 2, 3}));
    v.CopyFromArray({7, 8, 9}, -1);  // targets -1 and 0 skipped
    v.CopyFromArray({6, 6}, 5);      // target 6 skipped
    EXPECT_EQ(Values(v), (std::vector<double>{9, 1, 2, 3, 6}));
    // A null source is ignored by both Clone and CopyFrom, so the size stays 5.
    v.Clone(nullptr);
    v.CopyFrom(nullptr, 1, 2, 1);
    EXPECT_EQ(v.NrOfElem(), 5);
}

// EuclideanDistance reports a size mismatch without a component prefix. Add and DotProduct include
// the vector's name, which MAKE_REAL set to "a". A null operand is ignored by Add and gives 0 for
// DotProduct.
TEST(Vector, ArithmeticAndDimensionErrors) {
    MAKE_REAL(a, 0, 0);
    MAKE_REAL(b, 3, 4);
    MAKE_REAL(c, 1, 2, 3);
    EXPECT_EQ(a.EuclideanDistance(&b), 5.0);
    EXPECT_EQ(b.CalcVecLeng(), 5.0);
    EXPECT_EQ(b.DotProduct(&b), 25.0);
    EXPECT_EQ(MessageOf([&] { a.EuclideanDistance(&c); }),
              "EuclideanDistance: dimensions of vectors do not match");
    EXPECT_EQ(MessageOf([&] { a.Add(&c); }), "Component \"a\": vectors have different dimensions");
    EXPECT_EQ(MessageOf([&] { a.DotProduct(&c); }), "Component \"a\": vectors have different dimensions");
    a.Add(nullptr);
    EXPECT_EQ(a.DotProduct(nullptr), 0.0);
    // {3,4} has length 5, so scaling to 10 multiplies by 2. The zero vector has no direction and
    // is left as it is.
    b.SetVecLeng(10);
    EXPECT_EQ(Values(b), (std::vector<double>{6, 8}));
    a.SetVecLeng(10);  // zero length: nothing
    EXPECT_EQ(Values(a), (std::vector<double>{0, 0}));
}

// Correlate sums x[k]*y[k+lag] over the overlap: lag 1 pairs (1,2),(2,3) for 8, and lag -1 gives
// the same pairs mirrored. At lag ±2 the real vector yields 0 while the integer one yields 1*3 =
// 3. Int32 extremes give 0 in both.
TEST(Vector, CorrelateLagDirections) {
    MAKE_REAL(r, 1, 2, 3);
    MAKE_INT(i, 1, 2, 3);
    struct Case {
        int lag;
        double real;
        std::int32_t integer;
    } cases[] = {{0, 14, 14}, {1, 1 * 2 + 2 * 3, 1 * 2 + 2 * 3}, {-1, 2 * 1 + 3 * 2, 2 * 1 + 3 * 2},
                 {2, 0, 3}, {-2, 0, 3}, {kIntMax, 0, 0}, {kIntMin, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.Correlate(&r, c.lag), c.real) << c.lag;
        EXPECT_EQ(i.Correlate(&i, c.lag), c.integer) << c.lag;
    }
    // PearsonCorrCoeff is near 1 for an almost linear pair. It is 0 against a constant vector
    // (zero spread) and 0 against r, whose 3 elements differ from x's 4, instead of throwing.
    MAKE_REAL(x, 1, 2, 3, 4);
    MAKE_REAL(y, 2, 4, 6, 8.5);
    MAKE_REAL(k, 5, 5, 5, 5);
    EXPECT_GT(x.PearsonCorrCoeff(&y), 0.99);
    EXPECT_EQ(x.PearsonCorrCoeff(&k), 0.0);
    EXPECT_EQ(x.PearsonCorrCoeff(&r), 0.0);
}

// The integer sum wraps in two's complement: kIntMax + 1 gives kIntMin. Mean and variance are
// taken in double, and the vector length exceeds the int32 range (> 3e9). The absolute value of
// kIntMin is clamped to kIntMax, while SMult and Add wrap: 2*kIntMax = 2^32 - 2 reads as -2.
TEST(IntVector, IntegerArithmeticWrapsWithoutOverflow) {
    MAKE_INT(v, kIntMax, 1);
    EXPECT_EQ(v.Sum(0, 0), kIntMin);
    MAKE_INT(w, kIntMin, -5, kIntMax);
    double mean = 0, var = 0;
    w.MeanVar(0, 0, mean, var);
    EXPECT_DOUBLE_EQ(mean, (static_cast<double>(kIntMin) - 5 + kIntMax) / 3);
    EXPECT_EQ(w.EuclideanDistance(&w), 0.0);
    EXPECT_GT(w.CalcVecLeng(), 3e9);
    w.AbsVal();
    EXPECT_EQ(Values(w), (std::vector<std::int32_t>{kIntMax, 5, kIntMax}));
    w.SMult(2);
    EXPECT_EQ(Values(w), (std::vector<std::int32_t>{-2, 10, -2}));
    w.Add(&w);
    EXPECT_EQ(Values(w), (std::vector<std::int32_t>{-4, 20, -4}));
}

TEST(IntVector, DotProductWrapsTheExactSum) {
    MAKE_INT(v, kIntMax, 1);
    // (2^31 - 1)^2 + 1 = 2^62 - 2^32 + 2, whose low 32 bits are 2.
    EXPECT_EQ(v.DotProduct(&v), 2);
}

// FindInSortedVector returns the index of the nearest value, and a value halfway between two
// neighbours goes to the higher index (2.5 gives 3). Values beyond either end give the first or
// last index.
TEST(Vector, SearchingTable) {
    MAKE_REAL(v, 1, 2, 3, 4);
    struct Case {
        bool asc;
        double value;
        int want;
    } cases[] = {{true, 2.4, 2}, {true, 2.5, 3}, {true, 3, 3}, {true, -9, 1}, {true, 99, 4}};
    for (const Case& c : cases) EXPECT_EQ(v.FindInSortedVector(c.asc, c.value), c.want) << c.value;
    MAKE_REAL(d, 9, 7, 5, 3, 1);
    EXPECT_EQ(d.FindInSortedVector(false, 5.9), 3);
    EXPECT_EQ(d.FindInSortedVector(false, 6.0), 3);  // tie goes to hi of the last candidates
    // Find scans linearly for the nearest value. 6.0 is 1 away from both 7 and 5, and the first
    // index, 2, wins. Within 3..5 the nearest to 8.0 is 5 at index 3, and NaN matches nothing,
    // giving 0.
    EXPECT_EQ(d.Find(0, 0, 6.0), 2);                 // first of equal distances
    EXPECT_EQ(d.Find(3, 5, 8.0), 3);
    EXPECT_EQ(d.Find(0, 0, std::nan("")), 0);
    MAKE_INT(i, 4, 7, 4, 9);
    // FindExact returns the first equal index inside the range, or 0 when no element is equal.
    EXPECT_EQ(i.FindExact(0, 0, 4), 1);
    EXPECT_EQ(i.FindExact(2, 4, 4), 3);
    EXPECT_EQ(i.FindExact(0, 0, 5), 0);
}

// The extremes come from the data itself, each with the index of its first occurrence: 1 first at
// 2, 5 first at 3. All-infinite and all-kIntMin vectors still report index 1, and a NaN element is
// passed over.
TEST(Vector, MinMaxStartsFromTheData) {
    MAKE_REAL(v, 3, 1, 5, 1, 5);
    double mn = 0, mx = 0;
    int mi = 0, ma = 0;
    v.MinMax(0, 0, mn, mx, mi, ma);
    EXPECT_EQ(mn, 1);
    EXPECT_EQ(mx, 5);
    EXPECT_EQ(mi, 2);
    EXPECT_EQ(ma, 3);
    // Values beyond fixed sentinels are still found, with their index.
    MAKE_REAL(inf, kInf, kInf);
    inf.MinMax(0, 0, mn, mx, mi, ma);
    EXPECT_EQ(mn, kInf);
    EXPECT_EQ(mi, 1);
    MAKE_REAL(nan, std::nan(""), 2, -1);
    nan.MinMax(0, 0, mn, mx, mi, ma);
    EXPECT_EQ(mn, -1);
    EXPECT_EQ(mx, 2);
    EXPECT_EQ(ma, 2);
    MAKE_INT(low, kIntMin, kIntMin);
    std::int32_t imn = 0, imx = 0;
    low.MinMax(0, 0, imn, imx, mi, ma);
    EXPECT_EQ(imx, kIntMin);
    EXPECT_EQ(ma, 1);
}

// A fresh vector holds a single 0. It does not count as dichotomous, yet the first output is still
// set to 0. One or two distinct values give true, with both outputs equal when only one value
// occurs, and three distinct values give false.
TEST(Vector, IsDichotomous) {
    double a = -1, b = -1;
    EXPECT_FALSE(TVector().IsDichotomous(a, b));
    EXPECT_EQ(a, 0);
    MAKE_REAL(two, 4, 4, 7, 4, 7);
    EXPECT_TRUE(two.IsDichotomous(a, b));
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 7);
    MAKE_REAL(one, 3, 3);
    EXPECT_TRUE(one.IsDichotomous(a, b));
    EXPECT_EQ(b, 3);
    MAKE_INT(three, 1, 2, 3);
    std::int32_t i1, i2;
    EXPECT_FALSE(three.IsDichotomous(i1, i2));
}

TEST(Vector, StatisticsEdgeCases) {
    double mean = 0, var = 0;
    MAKE_REAL(two, 2, 4);
    two.MeanVar(0, 0, mean, var);
    EXPECT_EQ(mean, 3);
    EXPECT_EQ(var, 1.0);  // ranges of one or two values report 1.0
    MAKE_REAL(three, 2, 4, 6);
    // Sample variance of {2,4,6}: squared deviations 4+0+4 = 8, divided by n-1 = 2, gives 4.
    three.MeanVar(0, 0, mean, var);
    EXPECT_EQ(mean, 4);
    EXPECT_EQ(var, 4);

    // Percentiles interpolate linearly over the sorted {1,2,3,4} at position p*(n-1). For p = 25
    // that is 0.75, so 1 + 0.75*(2-1) = 1.75. Probabilities outside 0..100 clamp to the end
    // values.
    MAKE_REAL(p, 4, 1, 3, 2);
    const struct {
        double prob, want;
    } pcts[] = {{50, 2.5}, {0, 1}, {100, 4}, {150, 4}, {-5, 1}, {25, 1.75}};
    for (const auto& c : pcts) EXPECT_EQ(p.Percentile(c.prob, 0, 0), c.want) << c.prob;
    // The range 2..2 holds only the element 1.
    EXPECT_EQ(p.Percentile(50, 2, 2), 1);
    MAKE_INT(ip, 4, 1, 3, 2);
    EXPECT_EQ(ip.Percentile(50, 0, 0), 2.5);

    double q1, q2, q3;
    MAKE_REAL(q, 1, 2, 3);
    // Quartiles of {1,2,3} come out as 1, 2, 3, not the 1.5 and 2.5 that Percentile at 25 and 75
    // would give. For two values the middle one is their mean.
    EXPECT_TRUE(q.Quartiles(0, 0, q1, q2, q3));
    EXPECT_EQ(std::vector<double>({q1, q2, q3}), (std::vector<double>{1, 2, 3}));
    MAKE_REAL(q2v, 20, 10);
    q2v.Quartiles(0, 0, q1, q2, q3);
    EXPECT_EQ(std::vector<double>({q1, q2, q3}), (std::vector<double>{10, 15, 20}));

    // Mode picks the most frequent value, and ties go to the smaller value: 1 in {3,1,2} and in
    // {5,5,1,1}.
    MAKE_REAL(m1, 3, 1, 2);
    EXPECT_EQ(m1.Mode(0, 0), 1);
    MAKE_REAL(m2, 5, 5, 1, 1);
    EXPECT_EQ(m2.Mode(0, 0), 1);
    MAKE_INT(m3, 5, 5, 1, 9, 5);
    EXPECT_EQ(m3.Mode(0, 0), 5);

    // A zero element makes the geometric mean 0. {1,4} gives sqrt(4) = 2, and its harmonic mean is
    // 2 / (1 + 1/4) = 1.6.
    MAKE_REAL(g0, 1, 0, 4);
    EXPECT_EQ(g0.GeometricMean(0, 0), 0);
    MAKE_REAL(g1, 1, 4);
    EXPECT_DOUBLE_EQ(g1.GeometricMean(0, 0), 2);
    MAKE_REAL(gneg, 1, 0, -4);  // a zero does not hide a later negative value
    EXPECT_EQ(MessageOf([&] { gneg.GeometricMean(0, 0); }),
              "Component \"gneg\": negative argument passed to GeometricMean");
    MAKE_REAL(h0, 1, 0);
    EXPECT_EQ(MessageOf([&] { h0.HarmonicMean(0, 0); }),
              "Component \"h0\": negative or zero argument passed to HarmonicMean");
    EXPECT_DOUBLE_EQ(g1.HarmonicMean(0, 0), 1.6);

    double s = 1, k = 1;
    int n = 0;
    // three still holds {2,4,6}, since MeanVar does not modify it. A symmetric sample gives zero
    // skewness, and three values give kurtosis 0.
    three.SkewKurtIntern(0, 0, s, k, n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(k, 0);
    MAKE_REAL(flat, 2, 2, 2, 2, 2);
    // Five equal values have zero spread, and skewness and kurtosis are reported as 0 instead of
    // dividing by it.
    flat.SkewKurtSample(0, 0, s, k);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(k, 0);
}

TEST(Vector, HistogramEdgeCases) {
    MAKE_REAL(v, 0.5, 1.5, 2.5, 9);
    TIntVector h;
    int under = -1, over = -1, maxVal = -1;
    // First 0, last 2 and width 1 make three bins, [0,1), [1,2) and [2,3). 0.5, 1.5 and 2.5 fill
    // one each, 9 is overflow, and maxVal is the largest bin count.
    ASSERT_TRUE(v.Histogram(1, 4, 0, 2, 1, h, under, over, maxVal));
    EXPECT_EQ(Values(h), (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(maxVal, 1);
    // Bin counts that are too many or undefined: false, nothing changed.
    const double nan = std::nan("");
    const struct {
        double first, last, width;
    } refused[] = {{0, 2, 0.001}, {0, 2, 0}, {0, 2, -1}, {nan, 2, 1}, {0, kInf, 1}, {-1e300, 1e300, 1e-300}};
    for (const auto& c : refused) {
        EXPECT_FALSE(v.Histogram(1, 4, c.first, c.last, c.width, h, under, over, maxVal))
            << c.first << " " << c.last << " " << c.width;
        EXPECT_EQ(h.NrOfElem(), 3);
    }
    // A span that is no multiple of the width: values past the last bin count as overflow.
    MAKE_REAL(w, 0.2, 3.2, 2.9, nan);
    ASSERT_TRUE(w.Histogram(1, 4, 0, 2.4, 1, h, under, over, maxVal));
    EXPECT_EQ(Values(h), (std::vector<std::int32_t>{1, 0, 1}));
    EXPECT_EQ(over, 1);  // 3.2: bin 4 of 3; the NaN counts nowhere
    // The range is not normalised: indexes outside read as 0, also for a huge range.
    ASSERT_TRUE(v.Histogram(kIntMin, kIntMax, -1, 1, 1, h, under, over, maxVal));
    EXPECT_EQ(h.GetVal(2), kIntMax);  // 2^32 - 4 zeros, clamped
    EXPECT_EQ(h.GetVal(3), 1);
    EXPECT_EQ(over, 2);
    // The range 0..0 covers only index 0, which reads 0 and lands in bin 1. The reversed range
    // 4..1 counts nothing.
    ASSERT_TRUE(v.Histogram(0, 0, 0, 2, 1, h, under, over, maxVal));
    EXPECT_EQ(Values(h), (std::vector<std::int32_t>{1, 0, 0}));  // element 0 reads as 0
    ASSERT_TRUE(v.Histogram(4, 1, 0, 2, 1, h, under, over, maxVal));
    EXPECT_EQ(Values(h), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(Vector, HistogramBinsAreThoseOfTheDivision) {
    // Every value lands in bin floor((x - FirstBin) / BinWidth) + 1 exactly as the division
    // gives it, for widths with and without an exact reciprocal, also for values on and next to
    // the bin edges, where a product with the reciprocal could round across an edge.
    struct Layout {
        double First, Last, Width;
    };
    const Layout layouts[] = {{0, 99, 1},     {-1.7, 3.3, 0.5}, {0.1, 10, 0.1},  {0, 1, 1.0 / 3},
                              {-5, 5, 0.3},  {1e6, 1.5e6, 7e3}, {0, 2.4, 1},     {-0.25, 0.25, 0.002}};
    RandomGenerator rng(91);
    for (const Layout& l : layouts) {
        // NaN and the infinities test the under, over and skip cases, Last + Width is the first
        // overflowing value, and the loop adds each edge from two below First upward together with
        // its two nearest neighbours.
        std::vector<double> values = {std::nan(""), -kInf, kInf, l.First, l.Last, l.Last + l.Width};
        for (int k = -2; k <= 502; ++k) {
            const double edge = l.First + k * l.Width;
            values.insert(values.end(), {edge, std::nextafter(edge, -kInf), std::nextafter(edge, kInf)});
        }
        const double span = (l.Last - l.First) * 1.2;
        // 3000 uniform values spread over 1.2 times the span, starting a tenth of the span below
        // First, so underflow and overflow both occur.
        for (int k = 0; k < 3000; ++k) values.push_back(l.First - span * 0.1 + rng.NextDouble() * span);

        // The bin count rounds the span over the width, then adds one: for {0, 2.4, 1}, 2.4 rounds
        // to 2, giving 3 bins.
        const auto bins = static_cast<std::size_t>(std::nearbyint(std::fabs(l.Last - l.First) / l.Width)) + 1;
        std::vector<std::int32_t> expected(bins);
        int expectedUnder = 0, expectedOver = 0;
        // Reference counting with the plain division: NaN is skipped, values below First
        // underflow, and values at or past Last + Width, or past the last bin, overflow.
        for (double x : values) {
            if (std::isnan(x)) continue;
            if (x < l.First) ++expectedUnder;
            else if (x >= l.Last + l.Width) ++expectedOver;
            else if (const double b = std::floor((x - l.First) / l.Width); b >= static_cast<double>(bins)) ++expectedOver;
            else ++expected[static_cast<std::size_t>(b)];
        }
        TVector v;
        Set(v, values);
        TIntVector h;
        int under = 0, over = 0, maxVal = 0;
        ASSERT_TRUE(v.Histogram(1, v.NrOfElem(), l.First, l.Last, l.Width, h, under, over, maxVal));
        EXPECT_EQ(Values(h), expected) << l.First << " " << l.Last << " " << l.Width;
        EXPECT_EQ(under, expectedUnder);
        EXPECT_EQ(over, expectedOver);
        // maxVal must equal the fullest bin.
        EXPECT_EQ(maxVal, *std::max_element(expected.begin(), expected.end()));
    }
}

// The integer vector throws for a bin count it cannot hold (2001 bins, or the full int32 span)
// where the real vector returns false.
TEST(IntVector, HistogramRaisesOnBadBinCountAndMayCountItself) {
    MAKE_INT(v, 0, 1, 2, 9, -3, kIntMax, kIntMin);
    TIntVector h;
    int under = 0, over = 0, maxVal = 0;
    EXPECT_EQ(MessageOf([&] { v.Histogram(1, 7, 0, 2000, 1, h, under, over, maxVal); }),
              "Component \"v.Histogram\": invalid number of bins");
    EXPECT_EQ(MessageOf([&] { v.Histogram(1, 7, kIntMin, kIntMax, 1, h, under, over, maxVal); }),
              "Component \"v.Histogram\": invalid number of bins");
    // 0..9 at width 1 gives bins for 0 through 9. -3 and kIntMin underflow, and kIntMax overflows.
    ASSERT_TRUE(v.Histogram(1, 7, 0, 9, 0, h, under, over, maxVal));  // width raised to 1
    EXPECT_EQ(Values(h), (std::vector<std::int32_t>{1, 1, 1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
    // 8/3 rounds to 3 bins of width 3. 0, 1 and 2 share bin 1, and 9 would be bin floor(9/3) + 1 =
    // 4, so it overflows along with kIntMax.
    ASSERT_TRUE(v.Histogram(1, 7, 0, 8, 3, h, under, over, maxVal));  // 3 bins of 3, 9 -> bin 4
    EXPECT_EQ(Values(h), (std::vector<std::int32_t>{3, 0, 0}));
    EXPECT_EQ(over, 2);
    // With v as both source and target, the result is the 4 bins of 0..3 over the original 7
    // values, so the values are read before v is resized.
    ASSERT_TRUE(v.Histogram(1, 7, 0, 3, 1, v, under, over, maxVal));  // into itself
    EXPECT_EQ(Values(v), (std::vector<std::int32_t>{1, 1, 1, 0}));
}

// Integrate treats index k as x = k and the element as y. For {0,1,2} the line from x = 1 to 3 has
// area 2 under every method.
TEST(Vector, IntegrateEdgeCases) {
    MAKE_REAL(v, 0, 1, 2);
    EXPECT_EQ(v.Integrate(1, 3, imTrapezoidal), 2);
    EXPECT_EQ(v.Integrate(1, 3, imSimple), 2);
    EXPECT_EQ(v.Integrate(1, 3, imSimpson), 2);
    for (TIntegMethod m : {imSimple, imTrapezoidal, imSimpson}) {
        // Equal limits give 0 and reversed limits give the same value, not its negative. Limits
        // beyond 1..3 are clamped, and a NaN limit gives 0.
        EXPECT_EQ(v.Integrate(1.5, 1.5, m), 0) << int(m);
        EXPECT_EQ(v.Integrate(3, 1, m), v.Integrate(1, 3, m)) << int(m);
        EXPECT_EQ(v.Integrate(-10, 99, m), v.Integrate(1, 3, m)) << int(m);
        EXPECT_EQ(v.Integrate(std::nan(""), 2, m), 0) << int(m);
    }
    // Between 1.25 and 1.75 the line runs from 0.25 to 0.75, so its mean 0.5 times the width 0.5
    // gives 0.25.
    EXPECT_DOUBLE_EQ(v.Integrate(1.25, 1.75, imSimple), 0.5 * 0.5);  // no sample inside
    EXPECT_DOUBLE_EQ(v.Integrate(1.25, 1.75, imTrapezoidal), 0.5 * 0.5);
    EXPECT_EQ(v.Integrate(1, 3, static_cast<TIntegMethod>(7)), 0);
    // Boole's rule over five samples of x^4 / x^5 (exact to degree 5).
    MAKE_REAL(q, 1, 16, 81, 256, 625);
    // Weights 7, 32, 12, 32, 7 times 2h/45 with h = 1 give the exact integral of the degree-4
    // samples.
    EXPECT_NEAR(q.Integrate(1, 5, imSimpson), 2 / 45.0 * (7 + 32 * 16 + 12 * 81 + 32 * 256 + 7 * 625), 1e-12);
}

TEST(Vector, SortElemsWithAndWithoutExchangeHandler) {
    MAKE_REAL(v, 3, 1, 2);
    std::vector<std::vector<int>> exchanges;
    // Each exchange is recorded as {what, i1, i2, f, l}.
    v.OnSortExchange = [&](Object* s, std::uint8_t what, int i1, int i2, int f, int l) {
        EXPECT_EQ(s, &v);
        exchanges.push_back({what, i1, i2, f, l});
    };
    v.SortElems(true, 0, 0);
    EXPECT_EQ(Values(v), (std::vector<double>{1, 2, 3}));
    // The comb sort of {3, 1, 2}: gap 1: (1,2) 3>1, (2,3) 3>2.
    EXPECT_EQ(exchanges, (std::vector<std::vector<int>>{{0, 1, 2, 0, 0}, {0, 2, 3, 0, 0}}));
    exchanges.clear();
    int events = 0;
    v.OnChange = [&](Object*) { ++events; };
    // A one-element range needs no exchange, and no OnChange is raised either.
    v.SortElems(true, 2, 2);
    EXPECT_TRUE(exchanges.empty());
    EXPECT_EQ(events, 0);

    // On random data the exchanges replayed on a copy reproduce the order, and the faster sort
    // without a handler gives the same result.
    RandSeed(77);
    for (bool asc : {true, false}) {
        TIntVector a, b, replay;
        a.Resize(300);
        for (int k = 1; k <= 300; ++k) a.SetVal(k, Random(40) - 20);
        b.Clone(&a);
        replay.Clone(&a);
        // Applying every reported swap to a copy of the unsorted data must reproduce a's final
        // order. a sorts the reversed range 250..20 and b sorts 20..250, so both must cover
        // elements 20..250.
        a.OnSortExchange = [&](Object*, std::uint8_t, int i1, int i2, int, int) {
            const auto t = replay.GetVal(i1);
            replay.SetVal(i1, replay.GetVal(i2));
            replay.SetVal(i2, t);
        };
        a.SortElems(asc, 250, 20);
        b.SortElems(asc, 20, 250);
        EXPECT_EQ(Values(a), Values(b));
        EXPECT_EQ(Values(a), Values(replay));
        auto vals = Values(a);
        // Reverse iterators rbegin()+50 to rbegin()+281 visit 0-based indexes 249 down to 19, i.e.
        // elements 250..20. A descending run read backward is ascending.
        EXPECT_TRUE(asc ? std::is_sorted(vals.begin() + 19, vals.begin() + 250)
                        : std::is_sorted(vals.rbegin() + 50, vals.rbegin() + 281));
    }
}

// The result holds 1..50 exactly once each. A second call without reseeding gives a new order, and
// reseeding with 5 repeats the first order.
TEST(Vector, ShuffleIsAPermutationAndDoesNotReseed) {
    TIntVector v;
    v.Resize(50);
    for (int k = 1; k <= 50; ++k) v.SetVal(k, k);
    RandSeed(5);
    v.ShuffleElems();
    const auto first = Values(v);
    v.ShuffleElems();  // a second shuffle in the same clock tick still gives a new order
    EXPECT_NE(Values(v), first);
    auto sorted = Values(v);
    std::sort(sorted.begin(), sorted.end());
    for (int k = 1; k <= 50; ++k) EXPECT_EQ(sorted[static_cast<std::size_t>(k - 1)], k);
    // Reproducible from a seed.
    TIntVector w;
    w.Resize(50);
    for (int k = 1; k <= 50; ++k) w.SetVal(k, k);
    RandSeed(5);
    w.ShuffleElems();
    EXPECT_EQ(Values(w), first);
}

TEST(Vector, RandomFillsHaveTheirDistribution) {
    TVector v;
    v.Resize(100000);
    RandSeed(11);
    v.FillRandomUniform(-2, 6);
    double mn, mx, mean, var;
    v.MinMax(0, 0, mn, mx);
    EXPECT_GE(mn, -2);
    EXPECT_LT(mx, 6);
    v.MeanVar(0, 0, mean, var);
    // Uniform on [-2,6) has mean 2 and variance 8^2/12 = 64/12. The mean is allowed 5 standard
    // errors, sqrt(64/12/1e5).
    EXPECT_NEAR(mean, 2, 5 * std::sqrt(64.0 / 12 / 1e5));
    EXPECT_NEAR(var, 64.0 / 12, 0.05);
    // Kolmogorov-Smirnov: D below 1.95 / sqrt(n) is p > 0.001.
    auto ksDistance = [&](double (*cdf)(double)) {
        v.SortElems(true, 0, 0);
        double d = 0;
        const int n = v.NrOfElem();
        for (int k = 1; k <= n; ++k) {
            const double f = cdf(v.GetVal(k));
            d = std::max({d, f - (k - 1.0) / n, static_cast<double>(k) / n - f});
        }
        return d;
    };
    EXPECT_LT(ksDistance([](double x) { return (x + 2) / 8; }), 1.95 / std::sqrt(1e5));
    // Overwrites the data that ksDistance left sorted.
    v.FillRandomGauss(10, 3);
    v.MeanVar(0, 0, mean, var);
    EXPECT_NEAR(mean, 10, 5 * 3 / std::sqrt(1e5));
    EXPECT_NEAR(std::sqrt(var), 3, 0.03);
    EXPECT_LT(ksDistance([](double x) { return 0.5 * std::erfc(-(x - 10) / (3 * std::sqrt(2.0))); }),
              1.95 / std::sqrt(1e5));
}

TEST(Vector, NormalisationsDoNotNotify) {
    MAKE_REAL(v, 1, 2, 3, 4, 5);
    double mean, sd;
    // Mean 3 and sample standard deviation sqrt(10/4); afterwards the elements sum to 0.
    v.Standardize(mean, sd);
    EXPECT_EQ(mean, 3);
    EXPECT_DOUBLE_EQ(sd, std::sqrt(2.5));
    EXPECT_NEAR(v.Sum(0, 0), 0, 1e-15);
    MAKE_REAL(q, 1, 2, 3, 4, 5);
    double median, spread;
    // Median 3 and spread 1, so each element becomes (x - 3) / 1.
    q.QNormalize(25, median, spread);
    EXPECT_EQ(median, 3);
    EXPECT_EQ(spread, 1);
    EXPECT_EQ(Values(q), (std::vector<double>{-2, -1, 0, 1, 2}));
    MAKE_REAL(c, 2, 4, 9);
    // MeanCenter returns the mean (2+4+9)/3 = 5 and subtracts it from every element.
    EXPECT_EQ(c.MeanCenter(), 5);
    EXPECT_EQ(Values(c), (std::vector<double>{-3, -1, 4}));
}

TEST(Vector, FingerprintShape) {
    TIntVector a, b;
    // The fingerprint is 32 upper-case hex characters for an integer vector and 64 for a real one.
    // Equal contents give equal strings, and changing one element changes the string.
    const std::string fa = a.CRCofData();
    EXPECT_EQ(fa.size(), 32u);
    EXPECT_EQ(fa.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(b.CRCofData(), fa);
    b.SetVal(1, 1);
    EXPECT_NE(b.CRCofData(), fa);
    EXPECT_EQ(TVector().CRCofData().size(), 64u);
}

} // namespace
