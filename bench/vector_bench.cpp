// ZEL_vector beside the standard library on 10^6 doubles (uniform random, fixed seed):
//   vector_percentile  Percentile(90) of the whole vector | copy + two std::nth_element
//   vector_meanvar     MeanVar                            | a two-pass mean / variance loop
//   vector_sortelems   SortElems without an exchange handler | std::sort (both on a fresh copy)
//   vector_histogram   Histogram of 100 bins              | a plain counting loop
#include <zel/ZEL_vector.h>
#include <zel/platform/random.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr int N = 1000000;

const std::vector<double>& Input() {
    static const std::vector<double> data = [] {
        zel::RandomGenerator rng(4711);
        std::vector<double> d(N);
        for (double& x : d) x = rng.NextDouble() * 100.0;
        return d;
    }();
    return data;
}

void Fill(zel::TVector& v) {
    v.Resize(N);
    // Resize gives the vector its N elements before the copy fills them from the shared input.
    v.CopyFromArray(Input(), 1);  // no handler: a bulk copy
}

void PercentileZel(benchmark::State& State) {
    zel::TVector v;
    Fill(v);
    for (auto _ : State) benchmark::DoNotOptimize(v.Percentile(90.0, 0, 0));
}

void PercentileStd(benchmark::State& State) {
    const std::vector<double>& in = Input();
    for (auto _ : State) {
        // A fresh copy every iteration, because nth_element reorders it.
        std::vector<double> x(in);
        // d is the fractional rank: 0.9 * 999999 = 899999.1, so k = 899999 and the fraction is
        // 0.1.
        const double d = 0.9 * (N - 1);
        const auto k = static_cast<std::size_t>(d);
        std::nth_element(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(k), x.end());
        const double a = x[k];
        // After nth_element no element past k is smaller than x[k], so the smallest of them is the
        // next value in sorted order; the result is a + 0.1 * (b - a).
        const double b = *std::min_element(x.begin() + static_cast<std::ptrdiff_t>(k) + 1, x.end());
        benchmark::DoNotOptimize(a + (d - static_cast<double>(k)) * (b - a));
    }
}

void MeanVarZel(benchmark::State& State) {
    zel::TVector v;
    Fill(v);
    double mean = 0, var = 0;
    for (auto _ : State) {
        v.MeanVar(0, 0, mean, var);
        benchmark::DoNotOptimize(mean + var);
    }
}

void MeanVarStd(benchmark::State& State) {
    const std::vector<double>& x = Input();
    for (auto _ : State) {
        double s = 0;
        for (double v : x) s += v;
        const double mean = s / N;
        double q = 0;
        for (double v : x) q += (v - mean) * (v - mean);
        // Two passes: the mean first, then squared deviations from it, divided by N - 1 for the
        // sample variance.
        benchmark::DoNotOptimize(mean + q / (N - 1));
    }
}

void SortZel(benchmark::State& State) {
    zel::TVector v;
    Fill(v);
    for (auto _ : State) {
        // Copying back every iteration restores the unsorted order, so later iterations do not
        // sort already sorted data.
        v.CopyFromArray(Input(), 1);
        v.SortElems(true, 0, 0);
        benchmark::ClobberMemory();
    }
}

void SortStd(benchmark::State& State) {
    std::vector<double> x(N);
    for (auto _ : State) {
        // x is allocated once; only the copy and the sort are repeated.
        std::copy(Input().begin(), Input().end(), x.begin());
        std::sort(x.begin(), x.end());
        benchmark::ClobberMemory();
    }
}

void HistogramZel(benchmark::State& State) {
    zel::TVector v;
    Fill(v);
    zel::TIntVector h;
    int under = 0, over = 0, maxVal = 0;
    for (auto _ : State) {
        v.Histogram(1, N, 0.0, 99.0, 1.0, h, under, over, maxVal);
        benchmark::DoNotOptimize(maxVal);
    }
}

void HistogramStd(benchmark::State& State) {
    const std::vector<double>& x = Input();
    std::vector<int> counts(100);
    for (auto _ : State) {
        // Counts are zeroed every iteration so they hold one pass, not a running total.
        std::fill(counts.begin(), counts.end(), 0);
        int under = 0, over = 0;
        for (double v : x) {
            // Values below 0 or at least 100 go to under and over; the rest truncate to bins 0..99
            // of width 1, e.g. 42.7 lands in bin 42.
            if (v < 0.0) ++under;
            else if (v >= 100.0) ++over;
            else ++counts[static_cast<std::size_t>(v)];
        }
        benchmark::DoNotOptimize(counts.data());
        benchmark::DoNotOptimize(under + over);
    }
}

// Four cases, each registered as name/zel and name/std, give eight benchmarks reported in
// milliseconds; the flag only makes the lambda run at start-up.
const bool Registered = [] {
    struct Case {
        const char* name;
        void (*zel)(benchmark::State&);
        void (*peer)(benchmark::State&);
    } cases[] = {{"vector_percentile", PercentileZel, PercentileStd},
                 {"vector_meanvar", MeanVarZel, MeanVarStd},
                 {"vector_sortelems", SortZel, SortStd},
                 {"vector_histogram", HistogramZel, HistogramStd}};
    for (const Case& c : cases) {
        const std::string name = c.name;
        benchmark::RegisterBenchmark((name + "/zel").c_str(), c.zel)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/std").c_str(), c.peer)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
