// Demo sections of the vector containers: descriptive statistics of a TVector, and a histogram
// counted into a TIntVector.
#include "demo.h"

#include <zel/ZEL_stringl.h>
#include <zel/ZEL_vector.h>
#include <zel/platform/random.h>
#include <zel/platform/strutil.h>

#include <cmath>
#include <string>

namespace {

using namespace zel;

void StatisticsSection(const std::string&) {
    TVector v;
    v.SetName("Weights");
    v.Resize(1000);
    // A fixed seed, so the deviates and the printed figures repeat from run to run.
    RandSeed(500);
    v.FillRandomGauss(70.0, 8.0);  // 1000 body weights in kg
    double mean = 0, var = 0, q1 = 0, q2 = 0, q3 = 0, skew = 0, kurt = 0, mn = 0, mx = 0;
    v.MeanVar(0, 0, mean, var);
    v.Quartiles(0, 0, q1, q2, q3);
    v.SkewKurtSample(0, 0, skew, kurt);
    v.MinMax(0, 0, mn, mx);
    // MeanVar returns the variance; its root is the standard deviation to compare with 8.
    demo::Say("1000 normal deviates (mean 70, sd 8): mean " + strff(mean, 1, 3) + ", sd " +
              strff(std::sqrt(var), 1, 3) + ", min " + strff(mn, 1, 2) + ", max " + strff(mx, 1, 2));
    demo::Say("quartiles " + strff(q1, 1, 2) + " / " + strff(q2, 1, 2) + " / " + strff(q3, 1, 2) +
              ", 95th percentile " + strff(v.Percentile(95, 0, 0), 1, 2) + ", skewness " +
              strff(skew, 1, 3) + ", excess kurtosis " + strff(kurt, 1, 3));
    // Only the first 16 characters of the checksum text are shown.
    demo::Say("geometric mean " + strff(v.GeometricMean(0, 0), 1, 3) + ", harmonic mean " +
              strff(v.HarmonicMean(0, 0), 1, 3) + ", fingerprint " + v.CRCofData().substr(0, 16) + "...");
    try {
        // Puts a negative element in for GeometricMean; the catch prints any EZELVectorError it
        // throws.
        v.SetVal(1, -1.0);
        v.GeometricMean(0, 0);
    } catch (const EZELVectorError& e) {
        demo::Say(std::string("a negative weight: ") + e.what());
    }
}

void HistogramSection(const std::string&) {
    TVector v;
    v.Resize(1000);
    // A different seed from the statistics section, so the two samples differ.
    RandSeed(510);
    v.FillRandomGauss(70.0, 8.0);
    TIntVector histo;
    int under = 0, over = 0, maxVal = 0;
    v.Histogram(1, v.NrOfElem(), 50.0, 90.0, 5.0, histo, under, over, maxVal);
    // Bins are numbered from 1; bin b is labelled 45+5b up to below 50+5b, so bin 1 reads 50 ..
    // <55.
    for (int b = 1; b <= histo.NrOfElem(); ++b) {
        const int count = histo.GetVal(b);
        // One # for every 5 counts, rounded down: 37 gives 7.
        demo::Say(strff(45.0 + 5.0 * b, 3, 0) + " .. <" + strff(50.0 + 5.0 * b, 3, 0) + " kg " +
                  strff(count, 4, 0) + " " + std::string(static_cast<std::size_t>(count / 5), '#'));
    }
    demo::Say("below 50 kg: " + FormatInt(under) + ", 95 kg and above: " + FormatInt(over));
    v.SortElems(true, 0, 0);
    // After the sort, element 1 and the last element are the extremes.
    demo::Say("sorted: the lightest " + strff(v.GetVal(1), 1, 2) + " kg, the heaviest " +
              strff(v.GetVal(v.NrOfElem()), 1, 2) + " kg");
}

// These are the highest orders of all the sections, so these two come last.
const demo::Register r1("Vector statistics", &StatisticsSection, 500);
const demo::Register r2("Vector histogram and sorting", &HistogramSection, 510);

} // namespace
