// The number formatter strff beside the usual ways of writing a fixed-width numeric field:
// snprintf, std::to_chars (padded to the width by hand) and, when installed, libfmt. Every case
// produces a std::string of the field, as strff does. The values are 10^5 doubles of mixed
// magnitude from a fixed seed; fixed point uses width 12 with 4 decimals ("%12.4f"), the
// exponent form width 12 (five fraction digits, "%12.5E").
#include <zel/ZEL_stringl.h>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#if defined(ZEL_BENCH_HAVE_FMT)
#include <fmt/format.h>
#endif

namespace {

constexpr std::size_t ValueCount = 100000;

// splitmix64: the same values with every compiler and standard library.
std::uint64_t NextRandom(std::uint64_t& State) {
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Random signs, leading digits and decimal magnitudes 10^LowExp .. 10^HighExp.
std::vector<double> MakeValues(int LowExp, int HighExp, std::uint64_t Seed) {
    std::vector<double> values(ValueCount);
    std::uint64_t state = Seed;
    const auto span = static_cast<std::uint64_t>(HighExp - LowExp + 1);
    for (double& v : values) {
        const std::uint64_t r = NextRandom(state);
        const double mantissa = 1.0 + 9.0 * static_cast<double>(r >> 11) * 0x1p-53;
        const int exponent = LowExp + static_cast<int>(NextRandom(state) % span);
        v = ((r & 1) != 0 ? -1.0 : 1.0) * mantissa * std::pow(10.0, exponent);
    }
    return values;
}

const std::vector<double>& FixedValues() {
    static const std::vector<double> values = MakeValues(-3, 6, 1);
    return values;
}

const std::vector<double>& ScientificValues() {
    static const std::vector<double> values = MakeValues(-30, 30, 2);
    return values;
}

template <typename Format>
void Run(benchmark::State& State, const std::vector<double>& Values, Format F) {
    std::size_t i = 0;
    for (auto _ : State) {
        std::string s = F(Values[i]);
        benchmark::DoNotOptimize(s);
        if (++i == Values.size()) i = 0;
    }
    State.SetItemsProcessed(State.iterations());
}

std::string Snprintf(const char* Format, double V) {
    char buffer[512];  // %f of a double has at most 309 integer digits
    const int n = std::snprintf(buffer, sizeof buffer, Format, V);
    return std::string(buffer, static_cast<std::size_t>(n));
}

void BM_FixedZel(benchmark::State& State) {
    Run(State, FixedValues(), [](double v) { return zel::strff(v, 12, 4); });
}

void BM_FixedSnprintf(benchmark::State& State) {
    Run(State, FixedValues(), [](double v) { return Snprintf("%12.4f", v); });
}

void BM_FixedToChars(benchmark::State& State) {
    Run(State, FixedValues(), [](double v) {
        char buffer[512];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
        const auto n = static_cast<std::size_t>(result.ptr - buffer);
        std::string s(n < 12 ? 12 - n : 0, ' ');
        s.append(buffer, n);
        return s;
    });
}

#if defined(ZEL_BENCH_HAVE_FMT)
void BM_FixedFmt(benchmark::State& State) {
    Run(State, FixedValues(), [](double v) { return fmt::format("{:12.4f}", v); });
}
#endif

void BM_ScientificZel(benchmark::State& State) {
    Run(State, ScientificValues(), [](double v) { return zel::strff(v, 12, -2); });
}

void BM_ScientificSnprintf(benchmark::State& State) {
    Run(State, ScientificValues(), [](double v) { return Snprintf("%12.5E", v); });
}

} // namespace

BENCHMARK(BM_FixedZel)->Name("strff_fixed_w12_d4/zel");
BENCHMARK(BM_FixedSnprintf)->Name("strff_fixed_w12_d4/snprintf");
BENCHMARK(BM_FixedToChars)->Name("strff_fixed_w12_d4/to_chars");
#if defined(ZEL_BENCH_HAVE_FMT)
BENCHMARK(BM_FixedFmt)->Name("strff_fixed_w12_d4/fmt");
#endif
BENCHMARK(BM_ScientificZel)->Name("strff_sci_w12/zel");
BENCHMARK(BM_ScientificSnprintf)->Name("strff_sci_w12/snprintf");
