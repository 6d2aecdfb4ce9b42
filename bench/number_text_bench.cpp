// Number <-> text primitives of the platform layer beside the C library doing the same job:
// integer to text (snprintf "%lld"), double to text (snprintf "%.17g", which also reads back
// exactly but is not the shortest form) and text to double (strtod).
#include <zel/platform/strutil.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Eight values cycled through in turn; they cover zero, small and large magnitudes and both signs,
// so both sides format the same mix of short and long texts.
constexpr std::array<long long, 8> Integers = {
    0, 7, -42, 123456, -98765432, 2147483647, 9007199254740993LL, -9223372036854775807LL,
};

constexpr std::array<double, 8> Doubles = {
    0.1, -2.5, 3.141592653589793, 1e-300, 6.02214076e23, 123456.789, -0.000123, 1.7976931348623157e308,
};

// The same eight values as Doubles, written as their literals, so the parse side reads numbers of
// the same kinds that the format side writes.
const std::array<std::string, 8> FloatTexts = {
    "0.1", "-2.5", "3.141592653589793", "1e-300", "6.02214076e23", "123456.789", "-0.000123",
    "1.7976931348623157e308",
};

void BM_IntToStr_zel(benchmark::State& State) {
    std::size_t i = 0;
    for (auto _ : State) {
        // i++ % 8 walks the eight inputs in turn, so consecutive iterations format different
        // values; the string is kept observable so the call cannot be dropped.
        std::string s = zel::FormatInt(Integers[i++ % Integers.size()]);
        benchmark::DoNotOptimize(s);
    }
}

void BM_IntToStr_libc(benchmark::State& State) {
    std::size_t i = 0;
    for (auto _ : State) {
        char buffer[32];
        // snprintf returns the length written without the terminating NUL, so the string takes
        // exactly the digits; the longest value here needs 20 characters, well inside 32.
        const int n = std::snprintf(buffer, sizeof buffer, "%lld", Integers[i++ % Integers.size()]);
        std::string s(buffer, static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(s);
    }
}

void BM_FloatToStr_zel(benchmark::State& State) {
    std::size_t i = 0;
    for (auto _ : State) {
        std::string s = zel::FormatShortest(Doubles[i++ % Doubles.size()]);
        benchmark::DoNotOptimize(s);
    }
}

void BM_FloatToStr_libc(benchmark::State& State) {
    std::size_t i = 0;
    for (auto _ : State) {
        char buffer[40];
        // %.17g prints up to 17 significant digits plus sign, point and exponent, which fits in 40
        // bytes; n again excludes the NUL.
        const int n = std::snprintf(buffer, sizeof buffer, "%.17g", Doubles[i++ % Doubles.size()]);
        std::string s(buffer, static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(s);
    }
}

void BM_StrToFloat_zel(benchmark::State& State) {
    std::size_t i = 0;
    for (auto _ : State) {
        double v = 0.0;
        // Both the success flag and the parsed value are kept observable, so neither result can be
        // discarded by the optimiser.
        const bool ok = zel::TryParseFloat(FloatTexts[i++ % FloatTexts.size()], v);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(v);
    }
}

void BM_StrToFloat_libc(benchmark::State& State) {
    std::size_t i = 0;
    for (auto _ : State) {
        const std::string& text = FloatTexts[i++ % FloatTexts.size()];
        char* end = nullptr;
        // end is kept as well, since strtod reports through it how far it parsed, matching the two
        // outputs of the zel side.
        const double v = std::strtod(text.c_str(), &end);
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(end);
    }
}

} // namespace

BENCHMARK(BM_IntToStr_zel)->Name("int_to_text/zel");
BENCHMARK(BM_IntToStr_libc)->Name("int_to_text/libc");
BENCHMARK(BM_FloatToStr_zel)->Name("float_to_text/zel");
BENCHMARK(BM_FloatToStr_libc)->Name("float_to_text/libc");
BENCHMARK(BM_StrToFloat_zel)->Name("text_to_float/zel");
BENCHMARK(BM_StrToFloat_libc)->Name("text_to_float/libc");
