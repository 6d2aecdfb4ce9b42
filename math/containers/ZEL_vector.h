// ZEL_vector: the one-dimensional numeric containers of the mathematics library.
//
//   TVector     elements are doubles
//   TIntVector  elements are 32-bit signed integers
//
// Both are non-visual components (owner, Name) built on one shared core, TVectorCore<T>, which
// holds everything whose rules are the same for both; the two classes add what is their own.
//
// Conventions of every member below:
//   - Indexes count from 1: element k (k = 1 .. NrOfElem) is stored at zero-based position k - 1.
//     A vector never has fewer than one element; a new one holds a single 0.
//   - Reading outside 1 .. NrOfElem gives 0, writing outside is ignored; neither throws.
//   - Range arguments (Lo, Hi) are normalised by MakeValidElemRange unless a member says
//     otherwise: (0, 0) is the whole vector, each bound is clamped into 1 .. NrOfElem and the two
//     are exchanged when Lo > Hi, so a normalised range holds at least one element.
//   - Events: OnChange is raised after modifications as each member states (never by statistics,
//     searches, Assign, Standardize, QNormalize, MeanCenter or ShuffleElems); OnSortExchange by
//     SortElems for every exchange. Events are called only when set, with the vector as Sender.
//     Members that write element by element "through SetVal" raise OnChange once per element
//     written, but only when a handler is set: with none they copy in bulk.
//   - Errors throw EZELVectorError. Component messages read "Component \"<Name>\": <text>".
//   - Integer arithmetic of TIntVector (Sum, DotProduct, Correlate, Add, Subtract, SMult) is
//     computed exactly in 64 bits and then wraps around to 32 bits (two's complement), as plain
//     32-bit integer arithmetic would without overflow checks; it never overflows.
//     Statistics of TIntVector (MeanVar, Pearson, lengths, distances) work in double.
//   - Order statistics (Percentile, Quartiles, Mode, QNormalize) copy the range and sort or
//     select in it: O(n log n) time at most and n extra elements. Sorting through SortArray adds
//     to ProcStat (see ZEL_math1).
//   - Not thread-safe; FillRandomUniform, FillRandomGauss and ShuffleElems draw from the
//     process-wide random generator.
// The file and stream formats of the vectors (ASC, number lists, binary streams) are not part of
// this module yet.
#pragma once

#include <zel/ZEL_zelbase.h>
#include <zel/platform/component.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zel {

class TIntVector;

// The rule of TVector::Integrate, in ordinal order.
enum TIntegMethod : std::uint8_t { imSimple, imTrapezoidal, imSimpson };

// The shared core of TVector (T = double) and TIntVector (T = std::int32_t). Not used on its own:
// create a TVector or a TIntVector.
template <typename T>
class TVectorCore : public Component {
public:
    // The dynamic array type that CopyToArray / CopyFromArray exchange (TDoubleArray, TIntArray).
    using ArrayType = std::vector<T>;

    // Raised after the contents or the size changed (see the members).
    NotifyEvent OnChange;
    // Raised by SortElems for each exchange of two elements: ExchgWhat 0, index1 and index2 the
    // 1-based positions exchanged, first and last 0.
    TSortExchgEvent OnSortExchange;

    // ---- Copying --------------------------------------------------------------------------------

    // Source of the same class: copies the element count, the elements and the OnChange and
    // OnSortExchange handlers, without raising OnChange. Any other source: EConversionError
    // "No assignment from <Source class> to <this class>".
    void Assign(const Persistent& Source) override;
    // Resizes to Source's count and copies every element through SetVal, then raises OnChange.
    // Handlers are not copied. nullptr does nothing.
    void Clone(const TVectorCore* Source);
    // Copies the elements SrcLo .. SrcHi of Source (bounds clamped into 1 .. Source.NrOfElem,
    // exchanged when reversed; (0, 0) is not special here and gives element 1) to the positions
    // starting at DestIx, through SetVal; targets outside this vector are skipped. Then raises
    // OnChange. Source may be this vector, also with overlapping ranges: the copy acts as if the
    // source range were read completely first. nullptr does nothing.
    void CopyFrom(const TVectorCore* Source, int SrcLo, int SrcHi, int DestIx);
    // Arr receives the normalised range Lo .. Hi: element k at zero-based position k - Lo.
    void CopyToArray(ArrayType& Arr, int Lo, int Hi) const;
    // SetVal(DestIx + i, Arr[i]) for every zero-based i of Arr; targets outside are skipped.
    // Raises OnChange once per element written (not at the end).
    void CopyFromArray(const ArrayType& Arr, int DestIx);

    // ---- Size and elements ----------------------------------------------------------------------

    // The number of elements, always >= 1.
    int NrOfElem() const { return static_cast<int>(Data_.size()); }
    // Values <= 0 and the current count do nothing; any other value calls Resize.
    void SetNrOfElem(int Value);
    // NewSize == NrOfElem: true, nothing else. NewSize <= 0: false, nothing changes. Otherwise the
    // store is reallocated (elements kept, new ones 0), OnChange is raised and the result is true.
    // Allocation failure: "Component \"<Name>\": not enough memory"; the old store is kept.
    bool Resize(int NewSize);
    // Element Index (1-based); 0 outside 1 .. NrOfElem.
    T GetVal(int Index) const;
    // Sets element Index and raises OnChange; ignored (no event) outside 1 .. NrOfElem.
    void SetVal(int Index, T Value);
    // Normalises a range as described at the top of this header.
    void MakeValidElemRange(int& Lo, int& Hi) const;
    // All elements become Value / 0 / their absolute value; then OnChange. TIntVector::AbsVal
    // keeps -2147483648, whose absolute value has no 32-bit form, as 2147483647.
    void Fill(T Value);
    void Clear();
    void AbsVal();
    // Raises OnChange if set.
    void Changed();
    // Raises OnSortExchange if set, with the arguments passed through.
    void SortExchange(std::uint8_t ExchgWhat, int Index1, int Index2, int First, int Last);
    // A fingerprint of the contents: one CRC-32 register per byte lane of the little-endian
    // element (8 lanes for doubles, 4 for integers), started at FFFFFFFF, fed with CalcNextCRC32,
    // complemented, written as 8 upper-case hexadecimal digits each, lane 0 first: 64 characters
    // for TVector, 32 for TIntVector. Equal contents give equal strings.
    std::string CRCofData() const;

    // ---- Arithmetic -----------------------------------------------------------------------------
    // Operands are read through GetVal; nullptr operands do nothing (results 0).

    // Element-wise self += Vec / self -= Vec, then OnChange. Different counts:
    // "Component \"<Name>\": vectors have different dimensions".
    void Add(const TVectorCore* Vec);
    void Subtract(const TVectorCore* Vec);
    // Multiplies every element by Factor, then OnChange.
    void SMult(T Factor);
    // Sum of self[k] * Vec[k]; different counts throw as Add does.
    T DotProduct(const TVectorCore* Vec) const;
    // sqrt(sum (self[k] - Vec[k])^2). Different counts: EZELVectorError
    // "EuclideanDistance: dimensions of vectors do not match" (no component prefix).
    double EuclideanDistance(const TVectorCore* Vec) const;
    // Pearson's correlation coefficient of self and Vec, in [-1, 1]. 0 when the counts differ or
    // are below 2, and when either vector is constant or all zero.
    double PearsonCorrCoeff(const TVectorCore* Vec) const;
    // The lagged cross product.
    //   TVector:    sum over k = max(1, Lag + 1) .. min(NrOfElem, Vec.NrOfElem + Lag) of
    //               self[k] * Vec[k - Lag]; 0 when that range holds fewer than two indexes
    //               (a single-element overlap gives 0).
    //   TIntVector: sum over k = 1 .. NrOfElem of self[k] * Vec[k + Lag], positions outside Vec
    //               counting 0 (note the opposite lag direction).
    T Correlate(const TVectorCore* Vec, int Lag) const;
    // The Euclidean length sqrt(sum x^2) (computed in double).
    double CalcVecLeng() const;

    // ---- Searching ------------------------------------------------------------------------------

    // The index in the normalised range whose element is nearest to Value (the first of equal
    // candidates); 0 when no difference is below uc_MaxDouble (1.7E+308), e.g. for a NaN Value.
    int Find(int Lo, int Hi, T Value) const;
    // Binary search in the whole vector, which must be sorted (Ascending or descending): the index
    // of an element equal to Value, else the nearer of the two last candidates (ties go to the
    // higher index). {1, 2, 3, 4}: 2.4 gives 2, 2.5 gives 3.
    int FindInSortedVector(bool Ascending, T Value) const;
    // The extreme values of the normalised range and the index of the first occurrence of each.
    // NaN elements of a TVector are passed over; a range of NaNs only gives NaN and its first
    // index.
    void MinMax(int Lo, int Hi, T& Min, T& Max) const;
    void MinMax(int Lo, int Hi, T& Min, T& Max, int& MinIx, int& MaxIx) const;
    // True when the vector holds at most two distinct values: Val1 = element 1, Val2 the first
    // element that differs from it (Val1 again for a constant vector). A one-element vector gives
    // false with both outputs 0.
    bool IsDichotomous(T& Val1, T& Val2) const;

    // ---- Statistics (normalised range; none raises OnChange) ----------------------------------

    // The sum of the elements (TIntVector: wrapping, see the top).
    T Sum(int Lo, int Hi) const;
    // Mean = sum x / n. Variance = (sum x^2 - (sum x)^2 / n) / (n - 1) for n >= 3 (negative
    // rounding results give 0), and 1.0 for ranges of one or two values.
    void MeanVar(int Lo, int Hi, double& Mean, double& Variance) const;
    // exp(sum ln x / n); 0 when a value is 0. Any negative value throws
    // "Component \"<Name>\": negative argument passed to GeometricMean".
    double GeometricMean(int Lo, int Hi) const;
    // n / sum(1 / x). A value <= 0 throws
    // "Component \"<Name>\": negative or zero argument passed to HarmonicMean".
    double HarmonicMean(int Lo, int Hi) const;
    // The most frequent value; among equally frequent values the smallest; doubles compare
    // exactly.
    T Mode(int Lo, int Hi) const;
    // The quartiles by the (n + 1) p rule with linear interpolation, clamped to the extremes:
    // {1, 2, 3} gives 1, 2, 3 and {10, 20} gives 10, 15, 20. Returns true.
    bool Quartiles(int Lo, int Hi, double& Q1, double& Q2, double& Q3) const;
    // The percentile for Probability in per cent (clamped to 0 .. 100) by linear interpolation
    // between closest ranks: with d = P (n - 1) / 100 the result is x(k+1) + frac(d) (x(k+2) -
    // x(k+1)), k = trunc(d), on the ascending values x(1) .. x(n). 0 gives the minimum, 50 the
    // median, 100 the maximum. Allocation failure: "... not enough memory on heap".
    double Percentile(double Probability, int Lo, int Hi) const;
    // Skewness (sum c^3 / n) / s^3 and excess kurtosis (sum c^4 / n) / s^4 - 3, c = x - mean,
    // s the sample standard deviation (n - 1); both 0 for n < 4 and for constant data.
    void SkewKurt(int Lo, int Hi, double& Skewness, double& Kurtosis) const;
    // The small-sample corrected forms of SkewKurt (those of scipy's skew / kurtosis with
    // bias=False); 0 and 0 for n < 4 and for constant data.
    void SkewKurtSample(int Lo, int Hi, double& Skewness, double& Kurtosis) const;
    // The worker of both; Count receives the number of values n of the range.
    void SkewKurtIntern(int Lo, int Hi, double& Skewness, double& Kurtosis, int& Count) const;
    // Counts the elements Lo .. Hi (NOT normalised: indexes outside the vector read as 0, and
    // Lo > Hi counts nothing) into bins of width BinWidth starting at FirstBin.
    //   B = round(|LastBin - FirstBin| / BinWidth) + 1 bins (TVector); TIntVector raises the width
    //   to at least 1 and uses B = |LastBin - FirstBin| div BinWidth + 1.
    //   Too many bins (B > 500): TVector returns false and changes nothing (also for BinWidth <= 0
    //   and non-finite bounds); TIntVector throws
    //   "Component \"<Name>.Histogram\": invalid number of bins".
    //   Otherwise Histo gets B elements (raising its OnChange when resized and once when filled;
    //   Histo may be this vector: the elements are read first), and for each value x: x < FirstBin counts
    //   as Underflow; x >= LastBin + BinWidth, or a bin number above B, as Overflow; otherwise bin
    //   floor((x - FirstBin) / BinWidth) + 1 is incremented. NaN values count nowhere.
    //   MaxHistVal receives the largest bin count. Returns true.
    bool Histogram(int Lo, int Hi, T FirstBin, T LastBin, T BinWidth, TIntVector& Histo,
                   int& Underflow, int& Overflow, int& MaxHistVal) const;

    // ---- Order ----------------------------------------------------------------------------------

    // Sorts the normalised range in place (ascending or descending); nothing happens (no events)
    // when it holds one element. With an OnSortExchange handler the sort is a comb sort (gap
    // shrinking by 1.3) that raises OnSortExchange(0, i, i + gap, 0, 0) for each exchange and never
    // exchanges equal elements; without one a faster sort gives the same order. Then OnChange.
    // NaNs have no place in an order: the faster sort puts them last (ascending), the comb sort
    // leaves them where its comparisons allow.
    void SortElems(bool Ascending, int Lo, int Hi);
    // Reverses the order of all elements, then OnChange.
    void Mirror();
    // Puts the elements into a uniformly random order (Fisher-Yates, process-wide generator, not
    // reseeded). Raises neither OnChange nor OnSortExchange.
    void ShuffleElems();

    ~TVectorCore() override;

protected:
    // One element, value 0. Allocation failure: "... not enough memory on heap".
    explicit TVectorCore(Component* AOwner);
    void AssignTo(Persistent& Dest) const override;

    std::span<T> Store() { return Data_; }
    std::span<const T> Store() const { return Data_; }
    // Throws EZELVectorError with ComponentMessage(Text).
    [[noreturn]] void Fail(const std::string& Text) const;

private:
    // Copies Values to positions First, First + 1, ... through SetVal (only those inside the
    // vector), or in bulk when no OnChange handler is set.
    void WriteThroughSetVal(std::span<const T> Values, std::int64_t First);
    // The values of the normalised range, in a new array (for order statistics).
    std::vector<T> RangeCopy(int Lo, int Hi) const;

    std::vector<T> Data_;

    template <typename>
    friend class TVectorCore;  // Histogram fills a TIntVector's store in one step
};

extern template class TVectorCore<double>;
extern template class TVectorCore<std::int32_t>;

// A vector of doubles.
class TVector : public TVectorCore<double> {
public:
    // One element, value 0.
    explicit TVector(Component* AOwner = nullptr);
    std::string ClassName() const override;

    // Computes Mean and StdDev (the square root of the MeanVar variance) of the whole vector; if
    // StdDev > 0 every element becomes (x - Mean) / StdDev. No OnChange.
    void Standardize(double& Mean, double& StdDev);
    // Median = Percentile(50) and Spread = |Median - Percentile(Quantile)| of the whole vector
    // (Quantile in per cent); if Spread > 0 every element becomes (x - Median) / Spread.
    // No OnChange.
    void QNormalize(double Quantile, double& Median, double& Spread);
    // Subtracts the mean of the whole vector from every element and returns it. No OnChange.
    double MeanCenter();
    // Scales every element by Length / CalcVecLeng(), then OnChange; nothing when the current
    // length is not positive.
    void SetVecLeng(double Length);
    // Every element becomes Low + r (High - Low), r uniform in [0, 1); then OnChange.
    void FillRandomUniform(double Low, double High);
    // Every element becomes g StdDev + Mean with g = GRandom() (standard normal); then OnChange.
    void FillRandomGauss(double Mean, double StdDev);
    // The integral of the samples between LowerLimit and UpperLimit, element k standing at
    // abscissa k. The limits are clamped into 1 .. NrOfElem and exchanged when reversed (the
    // result is not negated); a NaN limit or an unknown method gives 0. With L, U the limits,
    // w = U - L, i1 = ceil(L), i2 = floor(U), y(t) the linear interpolation of the samples:
    //   imSimple       mean of a[i1] .. a[i2] times w; without a sample inside [L, U] the mean of
    //                  the two bracketing samples times w;
    //   imTrapezoidal  the exact integral of y over [L, U];
    //   imSimpson      as imTrapezoidal for the partial intervals at both ends; between i1 and
    //                  i2 (m = i2 - i1 intervals) Simpson's rule (m = 2), the three-eighths rule
    //                  (m = 3), Boole's rule (m = 4), or the extended weights 3/8, 7/6, 23/24,
    //                  1 ..., 1, 23/24, 7/6, 3/8 (m >= 5); trapezoids for m <= 1.
    // Integrate(1, 3, imTrapezoidal) over {0, 1, 2} is 2.
    double Integrate(double LowerLimit, double UpperLimit, TIntegMethod Method) const;
};

// A vector of 32-bit signed integers.
class TIntVector : public TVectorCore<std::int32_t> {
public:
    // One element, value 0.
    explicit TIntVector(Component* AOwner = nullptr);
    std::string ClassName() const override;

    // The first index in the normalised range whose element equals Value, else 0.
    int FindExact(int Lo, int Hi, std::int32_t Value) const;
};

} // namespace zel
