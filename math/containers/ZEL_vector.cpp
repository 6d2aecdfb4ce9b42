// ZEL_vector: the shared core of TVector and TIntVector (storage, events, copying, arithmetic,
// searching, statistics, order), instantiated for double and std::int32_t.
#include <zel/ZEL_vector.h>

#include <zel/ZEL_dstruct.h>
#include <zel/ZEL_math1.h>
#include <zel/ZEL_univconst.h>
#include <zel/platform/numutil.h>
#include <zel/platform/random.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

namespace zel {

namespace {

constexpr std::uint8_t kExchgElements = 0;  // ExchgWhat of vector elements
constexpr int kMaxHistoBins = 500;

template <typename T>
constexpr bool IsReal = std::is_floating_point_v<T>;

// 32-bit results of exact 64-bit integer arithmetic wrap around (two's complement).
std::int32_t Wrap32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// The accumulator of exact sums and products: double for doubles, 64 bits for integers
// (the wrap to 32 bits happens once at the end).
template <typename T>
using Accum = std::conditional_t<IsReal<T>, double, std::int64_t>;

template <typename T>
T FromAccum(Accum<T> v) {
    if constexpr (IsReal<T>) return v;
    else return Wrap32(v);
}

template <typename T>
T Multiply(T a, T b) {
    if constexpr (IsReal<T>) return a * b;
    else return Wrap32(static_cast<std::int64_t>(a) * b);
}

// |a - b| in double, without integer overflow.
template <typename T>
double AbsDiff(T a, T b) {
    return std::fabs(static_cast<double>(a) - static_cast<double>(b));
}

} // namespace

// ---- Lifecycle and copying ---------------------------------------------------------------------

template <typename T>
TVectorCore<T>::TVectorCore(Component* AOwner) : Component(AOwner) {
    try {
        Data_.assign(1, T(0));
    } catch (const std::bad_alloc&) {
        Fail("not enough memory on heap");
    }
}

template <typename T>
TVectorCore<T>::~TVectorCore() = default;

template <typename T>
void TVectorCore<T>::Fail(const std::string& Text) const {
    throw EZELVectorError(ComponentMessage(Text));
}

template <typename T>
void TVectorCore<T>::Assign(const Persistent& Source) {
    const auto* src = dynamic_cast<const TVectorCore*>(&Source);
    if (src == nullptr) {
        Persistent::Assign(Source);
        return;
    }
    if (src == this) return;
    try {
        Data_ = src->Data_;
    } catch (const std::bad_alloc&) {
        Fail("not enough memory");
    }
    OnChange = src->OnChange;
    OnSortExchange = src->OnSortExchange;
}

template <typename T>
void TVectorCore<T>::AssignTo(Persistent& Dest) const {
    if (auto* dst = dynamic_cast<TVectorCore*>(&Dest)) dst->Assign(*this);
    else Persistent::AssignTo(Dest);
}

template <typename T>
void TVectorCore<T>::WriteThroughSetVal(std::span<const T> Values, std::int64_t First) {
    const std::int64_t n = NrOfElem();
    for (std::size_t i = 0; i < Values.size(); ++i) {
        const std::int64_t k = First + static_cast<std::int64_t>(i);
        if (k < 1) continue;
        if (k > n) break;
        if (OnChange) SetVal(static_cast<int>(k), Values[i]);
        else Data_[static_cast<std::size_t>(k - 1)] = Values[i];
    }
}

template <typename T>
void TVectorCore<T>::Clone(const TVectorCore* Source) {
    if (Source == nullptr) return;
    Resize(Source->NrOfElem());
    WriteThroughSetVal(Source->Data_, 1);
    Changed();
}

template <typename T>
void TVectorCore<T>::CopyFrom(const TVectorCore* Source, int SrcLo, int SrcHi, int DestIx) {
    if (Source == nullptr) return;
    const int n = Source->NrOfElem();
    SrcLo = std::clamp(SrcLo, 1, n);
    SrcHi = std::clamp(SrcHi, 1, n);
    if (SrcLo > SrcHi) std::swap(SrcLo, SrcHi);
    // A copy of the source range first, so that copying within one vector cannot smear values.
    const std::vector<T> values(Source->Data_.begin() + (SrcLo - 1), Source->Data_.begin() + SrcHi);
    WriteThroughSetVal(values, DestIx);
    Changed();
}

template <typename T>
void TVectorCore<T>::CopyToArray(ArrayType& Arr, int Lo, int Hi) const {
    MakeValidElemRange(Lo, Hi);
    Arr.assign(Data_.begin() + (Lo - 1), Data_.begin() + Hi);
}

template <typename T>
void TVectorCore<T>::CopyFromArray(const ArrayType& Arr, int DestIx) {
    if (&Arr == &Data_) {  // a caller passing our own store: read it completely first
        const ArrayType copy(Arr);
        WriteThroughSetVal(copy, DestIx);
    } else {
        WriteThroughSetVal(Arr, DestIx);
    }
}

// ---- Size and elements -------------------------------------------------------------------------

template <typename T>
void TVectorCore<T>::SetNrOfElem(int Value) {
    if (Value > 0 && Value != NrOfElem()) Resize(Value);
}

template <typename T>
bool TVectorCore<T>::Resize(int NewSize) {
    if (NewSize == NrOfElem()) return true;
    if (NewSize <= 0) return false;
    try {
        Data_.resize(static_cast<std::size_t>(NewSize), T(0));  // strong guarantee: old store kept
    } catch (const std::bad_alloc&) {
        Fail("not enough memory");
    } catch (const std::length_error&) {
        Fail("not enough memory");
    }
    Changed();
    return true;
}

template <typename T>
T TVectorCore<T>::GetVal(int Index) const {
    if (Index < 1 || Index > NrOfElem()) return T(0);
    return Data_[static_cast<std::size_t>(Index - 1)];
}

template <typename T>
void TVectorCore<T>::SetVal(int Index, T Value) {
    if (Index < 1 || Index > NrOfElem()) return;
    Data_[static_cast<std::size_t>(Index - 1)] = Value;
    Changed();
}

template <typename T>
void TVectorCore<T>::MakeValidElemRange(int& Lo, int& Hi) const {
    const int n = NrOfElem();
    if (Lo == 0 && Hi == 0) {
        Lo = 1;
        Hi = n;
        return;
    }
    Lo = std::clamp(Lo, 1, n);
    Hi = std::clamp(Hi, 1, n);
    if (Lo > Hi) std::swap(Lo, Hi);
}

template <typename T>
void TVectorCore<T>::Fill(T Value) {
    std::fill(Data_.begin(), Data_.end(), Value);
    Changed();
}

template <typename T>
void TVectorCore<T>::Clear() {
    Fill(T(0));
}

template <typename T>
void TVectorCore<T>::AbsVal() {
    for (T& x : Data_) {
        if constexpr (IsReal<T>) x = std::fabs(x);
        else x = (x == std::numeric_limits<T>::min()) ? std::numeric_limits<T>::max() : (x < 0 ? -x : x);
    }
    Changed();
}

template <typename T>
void TVectorCore<T>::Changed() {
    CallEvent(OnChange, this);
}

template <typename T>
void TVectorCore<T>::SortExchange(std::uint8_t ExchgWhat, int Index1, int Index2, int First,
                                  int Last) {
    CallEvent(OnSortExchange, this, ExchgWhat, Index1, Index2, First, Last);
}

template <typename T>
std::string TVectorCore<T>::CRCofData() const {
    constexpr std::size_t lanes = sizeof(T);
    std::uint32_t reg[lanes];
    std::fill(reg, reg + lanes, 0xFFFFFFFFu);
    unsigned char bytes[lanes];
    for (const T x : Data_) {
        std::memcpy(bytes, &x, lanes);  // x86-64: the little-endian representation
        for (std::size_t j = 0; j < lanes; ++j) reg[j] = CalcNextCRC32(bytes[j], reg[j]);
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(lanes * 8);
    for (std::size_t j = 0; j < lanes; ++j) {
        const std::uint32_t v = ~reg[j];
        for (int s = 28; s >= 0; s -= 4) out += digits[(v >> s) & 0xFu];
    }
    return out;
}

// ---- Arithmetic --------------------------------------------------------------------------------

template <typename T>
void TVectorCore<T>::Add(const TVectorCore* Vec) {
    if (Vec == nullptr) return;
    if (Vec->NrOfElem() != NrOfElem()) Fail("vectors have different dimensions");
    for (std::size_t i = 0; i < Data_.size(); ++i) {
        if constexpr (IsReal<T>) Data_[i] += Vec->Data_[i];
        else Data_[i] = Wrap32(static_cast<std::int64_t>(Data_[i]) + Vec->Data_[i]);
    }
    Changed();
}

template <typename T>
void TVectorCore<T>::Subtract(const TVectorCore* Vec) {
    if (Vec == nullptr) return;
    if (Vec->NrOfElem() != NrOfElem()) Fail("vectors have different dimensions");
    for (std::size_t i = 0; i < Data_.size(); ++i) {
        if constexpr (IsReal<T>) Data_[i] -= Vec->Data_[i];
        else Data_[i] = Wrap32(static_cast<std::int64_t>(Data_[i]) - Vec->Data_[i]);
    }
    Changed();
}

template <typename T>
void TVectorCore<T>::SMult(T Factor) {
    for (T& x : Data_) x = Multiply(x, Factor);
    Changed();
}

template <typename T>
T TVectorCore<T>::DotProduct(const TVectorCore* Vec) const {
    if (Vec == nullptr) return T(0);
    if (Vec->NrOfElem() != NrOfElem()) Fail("vectors have different dimensions");
    if constexpr (IsReal<T>) {
        double s = 0.0;
        for (std::size_t i = 0; i < Data_.size(); ++i) s += Data_[i] * Vec->Data_[i];
        return s;
    } else {
        // Wrapping sum of exact 64-bit products: unsigned arithmetic cannot overflow.
        std::uint64_t s = 0;
        for (std::size_t i = 0; i < Data_.size(); ++i)
            s += static_cast<std::uint64_t>(static_cast<std::int64_t>(Data_[i]) * Vec->Data_[i]);
        return Wrap32(static_cast<std::int64_t>(s));
    }
}

template <typename T>
double TVectorCore<T>::EuclideanDistance(const TVectorCore* Vec) const {
    if (Vec == nullptr) return 0.0;
    if (Vec->NrOfElem() != NrOfElem())
        throw EZELVectorError("EuclideanDistance: dimensions of vectors do not match");
    double s = 0.0;
    for (std::size_t i = 0; i < Data_.size(); ++i) {
        const double d = static_cast<double>(Data_[i]) - static_cast<double>(Vec->Data_[i]);
        s += d * d;
    }
    return std::sqrt(s);
}

template <typename T>
double TVectorCore<T>::PearsonCorrCoeff(const TVectorCore* Vec) const {
    if (Vec == nullptr || Vec->NrOfElem() != NrOfElem() || NrOfElem() < 2) return 0.0;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < Data_.size(); ++i) {
        const double x = Data_[i], y = Vec->Data_[i];
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    if (sxx <= 0 || syy <= 0) return 0.0;
    const double n = NrOfElem();
    const double vx = sxx - sx * sx / n, vy = syy - sy * sy / n;
    if (vx == 0 || vy == 0) return 0.0;
    return (sxy - sx * sy / n) / std::sqrt(std::fabs(vx * vy));
}

template <typename T>
T TVectorCore<T>::Correlate(const TVectorCore* Vec, int Lag) const {
    if (Vec == nullptr) return T(0);
    Accum<T> s = 0;
    if constexpr (IsReal<T>) {
        // Bounds in 64 bits: Lag may be anywhere in the int range.
        const std::int64_t lo = std::max<std::int64_t>(1, std::int64_t{Lag} + 1);
        const std::int64_t hi = std::min<std::int64_t>(NrOfElem(), std::int64_t{Vec->NrOfElem()} + Lag);
        if (lo >= hi) return 0.0;
        for (std::int64_t k = lo; k <= hi; ++k)
            s += Data_[static_cast<std::size_t>(k - 1)] * Vec->Data_[static_cast<std::size_t>(k - Lag - 1)];
        return s;
    } else {
        std::uint64_t u = 0;
        const std::int64_t m = Vec->NrOfElem();
        for (std::int64_t k = 1; k <= NrOfElem(); ++k) {
            const std::int64_t j = k + Lag;
            if (j < 1 || j > m) continue;
            u += static_cast<std::uint64_t>(std::int64_t{Data_[static_cast<std::size_t>(k - 1)]} *
                                            Vec->Data_[static_cast<std::size_t>(j - 1)]);
        }
        (void)s;
        return Wrap32(static_cast<std::int64_t>(u));
    }
}

template <typename T>
double TVectorCore<T>::CalcVecLeng() const {
    double s = 0.0;
    for (const T x : Data_) s += static_cast<double>(x) * static_cast<double>(x);
    return std::sqrt(s);
}

// ---- Searching ---------------------------------------------------------------------------------

template <typename T>
int TVectorCore<T>::Find(int Lo, int Hi, T Value) const {
    MakeValidElemRange(Lo, Hi);
    double best = static_cast<double>(uc_MaxDouble);
    int ix = 0;
    for (int k = Lo; k <= Hi; ++k) {
        const double d = AbsDiff(Data_[static_cast<std::size_t>(k - 1)], Value);
        if (d < best) {
            best = d;
            ix = k;
        }
    }
    return ix;
}

template <typename T>
int TVectorCore<T>::FindInSortedVector(bool Ascending, T Value) const {
    int lo = 1, hi = NrOfElem();
    while (hi - lo >= 2) {  // the interval halves each step
        const int mid = lo + (hi - lo) / 2;
        const T x = Data_[static_cast<std::size_t>(mid - 1)];
        if (x == Value) return mid;
        if ((Value < x) == Ascending) hi = mid;
        else lo = mid;
    }
    return AbsDiff(GetVal(lo), Value) < AbsDiff(GetVal(hi), Value) ? lo : hi;
}

template <typename T>
void TVectorCore<T>::MinMax(int Lo, int Hi, T& Min, T& Max) const {
    int minIx = 0, maxIx = 0;
    MinMax(Lo, Hi, Min, Max, minIx, maxIx);
}

template <typename T>
void TVectorCore<T>::MinMax(int Lo, int Hi, T& Min, T& Max, int& MinIx, int& MaxIx) const {
    MakeValidElemRange(Lo, Hi);
    // Start from the first (non-NaN) element rather than from fixed sentinels, so that extreme
    // values (+-inf, INT_MIN) are reported with their index.
    MinIx = MaxIx = 0;
    for (int k = Lo; k <= Hi; ++k) {
        const T x = Data_[static_cast<std::size_t>(k - 1)];
        if constexpr (IsReal<T>) {
            if (std::isnan(x)) continue;
        }
        if (MinIx == 0 || x < Min) {
            Min = x;
            MinIx = k;
        }
        if (MaxIx == 0 || x > Max) {
            Max = x;
            MaxIx = k;
        }
    }
    if (MinIx == 0) {  // only NaNs
        Min = Max = Data_[static_cast<std::size_t>(Lo - 1)];
        MinIx = MaxIx = Lo;
    }
}

template <typename T>
bool TVectorCore<T>::IsDichotomous(T& Val1, T& Val2) const {
    if (NrOfElem() < 2) {
        Val1 = Val2 = T(0);
        return false;
    }
    Val1 = Val2 = Data_[0];
    for (const T x : Data_) {
        if (x != Val1) {
            Val2 = x;
            break;
        }
    }
    for (const T x : Data_)
        if (x != Val1 && x != Val2) return false;
    return true;
}

// ---- Statistics --------------------------------------------------------------------------------

template <typename T>
T TVectorCore<T>::Sum(int Lo, int Hi) const {
    MakeValidElemRange(Lo, Hi);
    Accum<T> s = 0;
    for (int k = Lo; k <= Hi; ++k) s += Data_[static_cast<std::size_t>(k - 1)];
    return FromAccum<T>(s);
}

template <typename T>
void TVectorCore<T>::MeanVar(int Lo, int Hi, double& Mean, double& Variance) const {
    MakeValidElemRange(Lo, Hi);
    double s = 0.0, s2 = 0.0;
    for (int k = Lo; k <= Hi; ++k) {
        const double x = Data_[static_cast<std::size_t>(k - 1)];
        s += x;
        s2 += x * x;
    }
    const double n = Hi - Lo + 1;
    Mean = s / n;
    Variance = 1.0;
    if (n >= 3) {
        Variance = (s2 - s * s / n) / (n - 1);
        if (Variance < 0) Variance = 0.0;
    }
}

template <typename T>
double TVectorCore<T>::GeometricMean(int Lo, int Hi) const {
    MakeValidElemRange(Lo, Hi);
    double s = 0.0;
    bool zero = false;
    for (int k = Lo; k <= Hi; ++k) {
        const double x = Data_[static_cast<std::size_t>(k - 1)];
        if (x < 0) Fail("negative argument passed to GeometricMean");
        if (x == 0) zero = true;
        else s += std::log(x);
    }
    return zero ? 0.0 : std::exp(s / (Hi - Lo + 1));
}

template <typename T>
double TVectorCore<T>::HarmonicMean(int Lo, int Hi) const {
    MakeValidElemRange(Lo, Hi);
    double s = 0.0;
    for (int k = Lo; k <= Hi; ++k) {
        const double x = Data_[static_cast<std::size_t>(k - 1)];
        if (!(x > 0)) Fail("negative or zero argument passed to HarmonicMean");
        s += 1.0 / x;
    }
    return (Hi - Lo + 1) / s;
}

template <typename T>
std::vector<T> TVectorCore<T>::RangeCopy(int Lo, int Hi) const {
    MakeValidElemRange(Lo, Hi);
    try {
        return std::vector<T>(Data_.begin() + (Lo - 1), Data_.begin() + Hi);
    } catch (const std::bad_alloc&) {
        Fail("not enough memory on heap");
    }
}

template <typename T>
T TVectorCore<T>::Mode(int Lo, int Hi) const {
    std::vector<T> x = RangeCopy(Lo, Hi);
    SortArray(std::span<T>(x), true);
    T best = x[0];
    std::size_t bestLen = 0;
    for (std::size_t i = 0; i < x.size();) {
        std::size_t j = i + 1;
        while (j < x.size() && x[j] == x[i]) ++j;
        if (j - i > bestLen) {
            bestLen = j - i;
            best = x[i];
        }
        i = j;
    }
    return best;
}

template <typename T>
bool TVectorCore<T>::Quartiles(int Lo, int Hi, double& Q1, double& Q2, double& Q3) const {
    std::vector<T> x = RangeCopy(Lo, Hi);
    const std::size_t n = x.size();
    if (n == 1) {
        Q1 = Q2 = Q3 = x[0];
        return true;
    }
    SortArray(std::span<T>(x), true);
    auto at = [&](std::size_t k) { return static_cast<double>(x[k - 1]); };  // 1-based
    auto quart = [&](double p) {
        const double pos = (static_cast<double>(n) + 1.0) * p;
        const double ip = std::floor(pos);  // pos > 0
        const std::size_t k = static_cast<std::size_t>(ip);
        const double f = pos - ip;
        if (k == 0) return at(1);
        if (k >= n) return at(n);
        return at(k) + f * (at(k + 1) - at(k));
    };
    Q1 = quart(0.25);
    Q2 = quart(0.5);
    Q3 = quart(0.75);
    return true;
}

template <typename T>
double TVectorCore<T>::Percentile(double Probability, int Lo, int Hi) const {
    std::vector<T> x = RangeCopy(Lo, Hi);
    const std::size_t n = x.size();
    if (n == 1) return x[0];
    double p = Probability;
    if (!(p >= 0)) p = 0;  // NaN counts as 0
    if (p > 100) p = 100;
    // The k-th value of the ascending order by selection, O(n) expected, O(n log n) at worst.
    auto select = [&](std::size_t k) -> double {
        if constexpr (IsReal<T>) {
            return QuickSelect(std::span<double>(x), static_cast<int>(k), 0, static_cast<int>(n) - 1);
        } else {
            std::nth_element(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(k), x.end());
            return x[k];
        }
    };
    if (p == 100) return select(n - 1);
    const double d = p * static_cast<double>(n - 1) / 100.0;
    const double id = std::floor(d);
    const std::size_t k = std::min(static_cast<std::size_t>(id), n - 1);
    const double f = d - id;
    const double a = select(k);
    if (f == 0 || k + 1 >= n) return a;
    const double b = select(k + 1);
    return a + f * (b - a);
}

namespace {

// Skewness and excess kurtosis of x with the sample deviation; false (and both 0) for constant
// data, whose moments are 0 but whose mean may differ from the values by a rounding error, which
// would otherwise be divided by its own cube.
template <typename T>
bool SkewKurtOf(std::span<const T> x, double& Skewness, double& Kurtosis) {
    Skewness = Kurtosis = 0.0;
    if (std::all_of(x.begin(), x.end(), [&](T v) { return v == x[0]; })) return false;
    const double n = static_cast<double>(x.size());
    double s = 0.0;
    for (const T v : x) s += v;
    const double m = s / n;
    double c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    for (const T v : x) {
        const double c = v - m;
        const double cc = c * c;
        c1 += c;
        c2 += cc;
        c3 += cc * c;
        c4 += cc * cc;
    }
    const double sd = std::sqrt(std::max(0.0, (c2 - c1 * c1 / n) / (n - 1)));
    if (sd == 0) {
        Skewness = c3;
        Kurtosis = c4;
        return false;
    }
    Skewness = (c3 / n) / (sd * sd * sd);
    Kurtosis = (c4 / n) / (sd * sd * sd * sd) - 3.0;
    return true;
}

} // namespace

template <typename T>
void TVectorCore<T>::SkewKurtIntern(int Lo, int Hi, double& Skewness, double& Kurtosis,
                                    int& Count) const {
    MakeValidElemRange(Lo, Hi);
    Skewness = Kurtosis = 0.0;
    Count = Hi - Lo + 1;
    if (Count < 4) return;
    SkewKurtOf(Store().subspan(static_cast<std::size_t>(Lo - 1), static_cast<std::size_t>(Count)),
               Skewness, Kurtosis);
}

template <typename T>
void TVectorCore<T>::SkewKurt(int Lo, int Hi, double& Skewness, double& Kurtosis) const {
    int n = 0;
    SkewKurtIntern(Lo, Hi, Skewness, Kurtosis, n);
}

template <typename T>
void TVectorCore<T>::SkewKurtSample(int Lo, int Hi, double& Skewness, double& Kurtosis) const {
    MakeValidElemRange(Lo, Hi);
    Skewness = Kurtosis = 0.0;
    const int count = Hi - Lo + 1;
    double g1 = 0, g2 = 0;
    // Constant data: 0 and 0, not the correction's offset applied to a kurtosis of 0.
    if (count < 4 ||
        !SkewKurtOf(Store().subspan(static_cast<std::size_t>(Lo - 1), static_cast<std::size_t>(count)),
                    g1, g2))
        return;
    const double n = count;
    Skewness = n * n * g1 / ((n - 1) * (n - 2));
    Kurtosis = (g2 + 3.0) * n * n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) -
               3.0 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
}

namespace {

// The common case of Histogram, without a division: each value x of X[0 .. N) from First up
// whose scaled offset q = (x - First) * Inverse lies below Limit is counted in Bins[floor(q)];
// every other value goes to Slow. When ExactInverse (the width is a power of two) q is the
// quotient (x - First) / width itself: both round the same real number. Otherwise q lies within a
// few units in the last place of the quotient (both below 502 with Limit <= 501), so it has the
// quotient's floor unless it lies near a whole number, and such values go to Slow too.
template <bool ExactInverse, typename SlowPath>
void CountScaled(const double* X, std::int64_t N, double First, double Inverse, double Limit,
                 std::int64_t* Bins, const SlowPath& Slow) {
    constexpr double Near = 0x1p-32;  // far above q's error, far below a bin
    // The values for Slow are noted and passed on after each piece, so the counting loop calls
    // nothing and keeps its values in registers (counts are sums: the order does not matter).
    constexpr std::int64_t Piece = 1024;
    std::uint32_t slow[Piece];
    for (std::int64_t start = 0; start < N; start += Piece) {
        const double* x = X + start;
        const std::int64_t n = std::min(Piece, N - start);
        std::int64_t slowCount = 0;
        for (std::int64_t k = 0; k < n; ++k) {
            const double v = x[k];
            const double q = (v - First) * Inverse;
            if (v >= First && q < Limit) {
                const auto b = static_cast<std::int64_t>(q);  // 0 <= q < 501
                const double f = q - static_cast<double>(b);
                if (ExactInverse || (f > Near && f < 1.0 - Near)) {
                    ++Bins[b];
                    continue;
                }
            }
            slow[slowCount++] = static_cast<std::uint32_t>(k);
        }
        for (std::int64_t i = 0; i < slowCount; ++i) Slow(x[slow[i]]);
    }
}

} // namespace

template <typename T>
bool TVectorCore<T>::Histogram(int Lo, int Hi, T FirstBin, T LastBin, T BinWidth,
                               TIntVector& Histo, int& Underflow, int& Overflow,
                               int& MaxHistVal) const {
    std::int64_t bins = 0;
    if constexpr (IsReal<T>) {
        // Checked in double before any conversion: a zero, negative or NaN width or huge spans
        // would make the bin count undefined.
        const double q = std::fabs(LastBin - FirstBin) / BinWidth;
        if (!(BinWidth > 0) || !std::isfinite(q) || !(std::nearbyint(q) + 1 <= kMaxHistoBins))
            return false;
        bins = RoundToInt(q) + 1;
    } else {
        if (BinWidth < 1) BinWidth = 1;
        bins = (std::llabs(std::int64_t{LastBin} - FirstBin)) / BinWidth + 1;
        if (bins < 1 || bins > kMaxHistoBins)
            throw EZELVectorError("Component \"" + Name() + ".Histogram\": invalid number of bins");
    }
    // Everything is counted before Histo is touched: Histo may be this very vector.
    std::vector<std::int64_t> counts(static_cast<std::size_t>(bins), 0);
    std::int64_t under = 0, over = 0;
    // Adds Times occurrences of x.
    auto count = [&](T x, std::int64_t Times) {
        if constexpr (IsReal<T>) {
            if (std::isnan(x)) return;
            if (x < FirstBin) {
                under += Times;
                return;
            }
            if (x >= LastBin + BinWidth) {
                over += Times;
                return;
            }
            const double b = (x - FirstBin) / BinWidth;  // >= 0, so truncation is the floor
            // A bin beyond the last (a span that is no multiple of the width) counts as overflow;
            // tested before the conversion, which is then in range.
            if (!(b < static_cast<double>(bins))) {
                over += Times;
                return;
            }
            counts[static_cast<std::size_t>(b)] += Times;
        } else {
            if (x < FirstBin) {
                under += Times;
                return;
            }
            if (std::int64_t{x} >= std::int64_t{LastBin} + BinWidth) {
                over += Times;
                return;
            }
            const std::int64_t b = (std::int64_t{x} - FirstBin) / BinWidth;
            if (b >= bins) {
                over += Times;
                return;
            }
            counts[static_cast<std::size_t>(b)] += Times;
        }
    };
    if (Lo <= Hi) {
        // Indexes outside the vector read as 0: counted at once instead of one by one, so a huge
        // range costs nothing and the loop below runs only over the vector.
        const std::int64_t n = NrOfElem();
        const std::int64_t inLo = std::max<std::int64_t>(Lo, 1), inHi = std::min<std::int64_t>(Hi, n);
        const std::int64_t inside = inLo <= inHi ? inHi - inLo + 1 : 0;
        const std::int64_t outside = std::int64_t{Hi} - Lo + 1 - inside;
        const T* x = inside > 0 ? Data_.data() + (inLo - 1) : nullptr;
        bool counted = inside == 0;
        if constexpr (IsReal<T>) {
            // The common case without a division: see CountScaled. q grows with x, so every x from
            // the overflow limit LastBin + BinWidth up has q at least the limit's q and goes the
            // exact way, as do values whose q reaches the bin count.
            const double inverse = 1.0 / BinWidth;
            if (!counted && std::isnormal(inverse)) {
                int exponent = 0;
                const bool exactInverse = std::frexp(BinWidth, &exponent) == 0.5;
                const double top = LastBin + BinWidth;
                const double topQ = (top - FirstBin) * inverse;  // as the loop computes q
                const double limit = std::min(static_cast<double>(bins), topQ);
                const auto slow = [&](double v) { count(v, 1); };
                if (exactInverse) CountScaled<true>(x, inside, FirstBin, inverse, limit, counts.data(), slow);
                else CountScaled<false>(x, inside, FirstBin, inverse, limit, counts.data(), slow);
                counted = true;
            }
        }
        if (!counted)
            for (std::int64_t k = 0; k < inside; ++k) count(x[k], 1);
        if (outside > 0) count(T(0), outside);
    }
    // Counts above the int range (only possible from a huge range of zeros) are clamped.
    auto clampInt = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(v, std::numeric_limits<std::int32_t>::max()));
    };
    if (Histo.NrOfElem() != bins) Histo.Resize(static_cast<int>(bins));
    MaxHistVal = 0;
    for (std::size_t b = 0; b < counts.size(); ++b) {
        Histo.Data_[b] = clampInt(counts[b]);
        MaxHistVal = std::max(MaxHistVal, Histo.Data_[b]);
    }
    Histo.Changed();
    Underflow = clampInt(under);
    Overflow = clampInt(over);
    return true;
}

// ---- Order -------------------------------------------------------------------------------------

template <typename T>
void TVectorCore<T>::SortElems(bool Ascending, int Lo, int Hi) {
    MakeValidElemRange(Lo, Hi);
    if (Hi - Lo < 1) return;
    if (!OnSortExchange) {
        SortArray(std::span<T>(Data_.data() + (Lo - 1), static_cast<std::size_t>(Hi - Lo + 1)),
                  Ascending);
        Changed();
        return;
    }
    T* a = Data_.data() - 1;  // 1-based view: a[k] is element k, k in Lo .. Hi
    const int n = Hi - Lo + 1;
    int gap = Hi - Lo;
    // Once the gap is 1 the sort is a bubble sort, which needs at most n passes.
    for (int gapOnePasses = 0; gapOnePasses <= n;) {
        gap = std::max(1, static_cast<int>(gap / 1.3));
        bool exchanged = false;
        for (int i = Lo; i + gap <= Hi; ++i) {
            T& x = a[i];
            T& y = a[i + gap];
            if (Ascending ? (x > y) : (x < y)) {
                std::swap(x, y);
                exchanged = true;
                SortExchange(kExchgElements, i, i + gap, 0, 0);
            }
        }
        if (gap == 1) {
            if (!exchanged) break;
            ++gapOnePasses;
        }
    }
    Changed();
}

template <typename T>
void TVectorCore<T>::Mirror() {
    std::reverse(Data_.begin(), Data_.end());
    Changed();
}

template <typename T>
void TVectorCore<T>::ShuffleElems() {
    // Fisher-Yates: every order equally likely; the generator is not reseeded.
    for (std::size_t i = Data_.size() - 1; i > 0; --i) {
        const std::size_t j = static_cast<std::size_t>(Random(static_cast<int>(i) + 1));
        std::swap(Data_[i], Data_[j]);
    }
}

template class TVectorCore<double>;
template class TVectorCore<std::int32_t>;

// ---- TIntVector --------------------------------------------------------------------------------

TIntVector::TIntVector(Component* AOwner) : TVectorCore<std::int32_t>(AOwner) {}

std::string TIntVector::ClassName() const { return "TIntVector"; }

int TIntVector::FindExact(int Lo, int Hi, std::int32_t Value) const {
    MakeValidElemRange(Lo, Hi);
    const auto s = Store();
    for (int k = Lo; k <= Hi; ++k)
        if (s[static_cast<std::size_t>(k - 1)] == Value) return k;
    return 0;
}

} // namespace zel
