// Sorting and selection of ZEL_math1 beside the standard library: SortArray against std::sort
// and QuickSelect (k = n/2) against std::nth_element, on 10^6 doubles that are random, sorted,
// reversed or duplicate-heavy (the values 0..9). Every iteration copies the prepared input into
// the working array first, on both sides alike (the copy is a small part of the time).
#include <zel/ZEL_math1.h>
#include <zel/platform/random.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr std::size_t N = 1000000;

enum class Shape { Random, Sorted, Reversed, Dups };

const std::vector<double>& Input(Shape shape) {
    // Built once on first call from a fixed seed, so every run sorts the same data; sorted is a
    // sorted copy of random and reversed reads sorted backwards, so the first three share one
    // value set, while dups holds NextInt(10) draws.
    static const std::vector<std::vector<double>> inputs = [] {
        zel::RandomGenerator rng(12345);
        std::vector<double> random(N), dups(N), sorted(N);
        for (std::size_t i = 0; i < N; ++i) {
            random[i] = rng.NextDouble();
            dups[i] = rng.NextInt(10);
        }
        sorted = random;
        std::sort(sorted.begin(), sorted.end());
        std::vector<double> reversed(sorted.rbegin(), sorted.rend());
        return std::vector<std::vector<double>>{random, sorted, reversed, dups};
    }();
    // The vector order random, sorted, reversed, dups must match the order of the Shape
    // enumerators, because the enum value is used as the index.
    return inputs[static_cast<std::size_t>(shape)];
}

void SortZel(benchmark::State& State, Shape shape) {
    const std::vector<double>& input = Input(shape);
    std::vector<double> work(input.size());
    for (auto _ : State) {
        // work is allocated once outside the loop; copying the prepared input every iteration
        // makes each sort start from the same data instead of the result of the previous one.
        std::copy(input.begin(), input.end(), work.begin());
        zel::SortArray(work, true);
        benchmark::DoNotOptimize(work.data());
        // ClobberMemory makes the sorted contents count as observed, so the writes of the sort
        // cannot be removed.
        benchmark::ClobberMemory();
    }
}

void SortStd(benchmark::State& State, Shape shape) {
    const std::vector<double>& input = Input(shape);
    std::vector<double> work(input.size());
    for (auto _ : State) {
        std::copy(input.begin(), input.end(), work.begin());
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
}

void SelectZel(benchmark::State& State, Shape shape) {
    const std::vector<double>& input = Input(shape);
    std::vector<double> work(input.size());
    const int n = static_cast<int>(input.size());
    for (auto _ : State) {
        std::copy(input.begin(), input.end(), work.begin());
        // With N = 10^6 this asks for position 500000 over the inclusive range 0..999999, the same
        // position SelectStd passes to nth_element.
        double v = zel::QuickSelect(work, n / 2, 0, n - 1);
        benchmark::DoNotOptimize(v);
    }
}

void SelectStd(benchmark::State& State, Shape shape) {
    const std::vector<double>& input = Input(shape);
    std::vector<double> work(input.size());
    for (auto _ : State) {
        std::copy(input.begin(), input.end(), work.begin());
        const auto nth = work.begin() + static_cast<std::ptrdiff_t>(work.size() / 2);
        std::nth_element(work.begin(), nth, work.end());
        double v = *nth;
        benchmark::DoNotOptimize(v);
    }
}

// Registered at start-up: "<case>/zel" and "<case>/std" for every case.
const bool Registered = [] {
    // Each case pairs the zel and the standard function with the shape that RegisterBenchmark
    // forwards to both as an extra argument.
    struct Case {
        const char* name;
        void (*zel)(benchmark::State&, Shape);
        void (*peer)(benchmark::State&, Shape);
        Shape shape;
    };
    // Seven cases, each registered twice below, give fourteen benchmarks; selection is run on
    // random, dups and sorted input only.
    const Case cases[] = {
        {"sort_1e6_random", SortZel, SortStd, Shape::Random},
        {"sort_1e6_sorted", SortZel, SortStd, Shape::Sorted},
        {"sort_1e6_reversed", SortZel, SortStd, Shape::Reversed},
        {"sort_1e6_dups", SortZel, SortStd, Shape::Dups},
        {"select_1e6_random", SelectZel, SelectStd, Shape::Random},
        {"select_1e6_dups", SelectZel, SelectStd, Shape::Dups},
        {"select_1e6_sorted", SelectZel, SelectStd, Shape::Sorted},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        benchmark::RegisterBenchmark((name + "/zel").c_str(), c.zel, c.shape)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/std").c_str(), c.peer, c.shape)
            ->Unit(benchmark::kMillisecond);
    }
    // The value itself is unused; returning it is what makes the lambda run, and so register every
    // case, when the variable is initialised at start-up.
    return true;
}();

} // namespace
