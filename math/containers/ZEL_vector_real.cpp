// ZEL_vector: what only TVector has — normalisation, random fills and integration.
#include <zel/ZEL_vector.h>

#include <zel/ZEL_math1.h>
#include <zel/platform/random.h>

#include <algorithm>
#include <cmath>

namespace zel {

TVector::TVector(Component* AOwner) : TVectorCore<double>(AOwner) {}

std::string TVector::ClassName() const { return "TVector"; }

// The mean and variance come from MeanVar, so one or two elements give variance 1.0: {1, 3} has
// mean 2 and StdDev 1 and becomes {-1, 1}. The elements are rewritten through Store, bypassing
// SetVal, so OnChange is not raised.
void TVector::Standardize(double& Mean, double& StdDev) {
    double var = 0.0;
    MeanVar(0, 0, Mean, var);
    StdDev = std::sqrt(var);
    // A constant vector of three or more elements gives StdDev 0, and a NaN StdDev fails the test
    // too; in both cases the elements stay unchanged.
    if (StdDev > 0)
        for (double& x : Store()) x = (x - Mean) / StdDev;
}

void TVector::QNormalize(double Quantile, double& Median, double& Spread) {
    Median = Percentile(50.0, 0, 0);
    // The absolute value lets Quantile lie on either side of 50. For example, 25 and 75 both give
    // a positive Spread for spread-out data.
    Spread = std::fabs(Median - Percentile(Quantile, 0, 0));
    if (Spread > 0)
        for (double& x : Store()) x = (x - Median) / Spread;
}

double TVector::MeanCenter() {
    double mean = 0.0, var = 0.0;
    MeanVar(0, 0, mean, var);
    // The store is written directly, so no OnChange is raised, unlike SetVecLeng.
    for (double& x : Store()) x -= mean;
    return mean;
}

void TVector::SetVecLeng(double Length) {
    const double len = CalcVecLeng();
    // The negated test also rejects a NaN length, not only 0.
    if (!(len > 0)) return;
    const double f = Length / len;
    for (double& x : Store()) x *= f;
    // The elements are scaled in bulk, so OnChange is raised once for the whole vector.
    Changed();
}

void TVector::FillRandomUniform(double Low, double High) {
    for (double& x : Store()) x = Low + Random() * (High - Low);
    Changed();
}

void TVector::FillRandomGauss(double Mean, double StdDev) {
    for (double& x : Store()) x = GRandom() * StdDev + Mean;
    Changed();
}

double TVector::Integrate(double LowerLimit, double UpperLimit, TIntegMethod Method) const {
    if (std::isnan(LowerLimit) || std::isnan(UpperLimit)) return 0.0;
    const int n = NrOfElem();
    // The NaN test above comes first; the clamping then keeps both limits inside the abscissas 1
    // .. n.
    double L = std::clamp(LowerLimit, 1.0, static_cast<double>(n));
    double U = std::clamp(UpperLimit, 1.0, static_cast<double>(n));
    if (L > U) std::swap(L, U);
    const double w = U - L;
    // Clamped into 1 .. n, so the conversions are exact and in range.
    const int i1 = static_cast<int>(std::ceil(L));
    const int i2 = static_cast<int>(std::floor(U));
    auto a = [this](int k) { return GetVal(k); };
    // The linear interpolation of the samples at t in [1, n].
    auto y = [&](double t) {
        const int k = static_cast<int>(std::floor(t));
        const double f = t - k;
        // At k = n (the upper limit itself) element n + 1 is never read. At an integer t the
        // sample is taken as it is.
        if (k >= n || f == 0) return a(k);
        return a(k) + f * (a(k + 1) - a(k));
    };
    switch (Method) {
    case imSimple: {
        // i2 < i1 only when both limits lie strictly inside one interval. L = 1.2, U = 1.7 gives
        // i1 = 2, i2 = 1 and (a(1) + a(2)) / 2 * 0.5.
        if (i2 < i1) return (a(i2) + a(i1)) / 2.0 * w;
        double s = 0.0;
        for (int k = i1; k <= i2; ++k) s += a(k);
        return s / (i2 - i1 + 1) * w;
    }
    case imTrapezoidal:
    case imSimpson: {
        // Between two adjacent samples y is linear, so the trapezoid of the end values is exact.
        if (i2 < i1) return (y(L) + y(U)) / 2.0 * w;
        // Pieces of zero width contribute 0 and read no sample.
        double s = 0.0;
        if (i1 > L) s += (i1 - L) * (y(L) + a(i1)) / 2.0;
        if (U > i2) s += (U - i2) * (y(U) + a(i2)) / 2.0;
        const int m = i2 - i1;
        // The Simpson-type rules need at least two whole intervals.
        if (Method == imTrapezoidal || m <= 1) {
            for (int k = i1; k < i2; ++k) s += (a(k) + a(k + 1)) / 2.0;
            return s;
        }
        const int b = i1;
        switch (m) {
        case 2:
            return s + (a(b) + 4.0 * a(b + 1) + a(b + 2)) / 3.0;
        case 3:
            return s + 3.0 / 8.0 * (a(b) + 3.0 * a(b + 1) + 3.0 * a(b + 2) + a(b + 3));
        case 4:
            return s + 2.0 / 45.0 *
                           (7.0 * a(b) + 32.0 * a(b + 1) + 12.0 * a(b + 2) + 32.0 * a(b + 3) +
                            7.0 * a(b + 4));
        default: {
            // For m = 5 the six weights sum to 2 (3/8 + 7/6 + 23/24) = 5 = m, and the loop below
            // adds nothing. Each further interval adds one weight 1.
            double inner = 3.0 / 8.0 * (a(i1) + a(i2)) + 7.0 / 6.0 * (a(i1 + 1) + a(i2 - 1)) +
                           23.0 / 24.0 * (a(i1 + 2) + a(i2 - 2));
            for (int k = i1 + 3; k <= i2 - 3; ++k) inner += a(k);
            return s + inner;
        }
        }
    }
    }
    return 0.0;  // unknown method
}

} // namespace zel
