// Reading a 10 MB memory stream: lines with ReadLnStream beside std::getline on an
// std::istringstream, and numbers with ScanStreamFPNum / ScanStreamDecimal beside std::from_chars
// over the same bytes (blanks and line ends skipped by hand).
#include <zel/ZEL_streams.h>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// 10u << 20 is 10 * 2^20 = 10485760 bytes; MakeNumbers stops once the text reaches it, so each
// text runs past it by at most one field and its separator.
constexpr std::size_t TextSize = 10u << 20;

// Rows of numbers as a data file holds them: CR LF line ends, blank-separated fields, drawn by a
// fixed xorshift sequence. Doubles have a fraction and now and then an exponent.
std::string MakeNumbers(bool Integers) {
    std::string s;
    s.reserve(TextSize + 64);
    // A fixed start state, so both texts are the same on every run; the three shifts below step
    // the xorshift sequence.
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    int field = 0;
    while (s.size() < TextSize) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        if (Integers) {
            // x % 2000001 lies in 0..2000000, so the integers span -1000000..1000000, which fits
            // the int the from_chars side parses into.
            s += std::to_string(static_cast<std::int64_t>(x % 2000001) - 1000000);
        } else {
            s += std::to_string(static_cast<std::int64_t>(x % 200001) - 100000);
            s += '.';
            // The top 20 bits, 0..1048575, become the fraction digits; to_string writes no leading
            // zeros, so an integer part 12 with fraction bits 5 gives "12.5".
            s += std::to_string(x >> 44 & 0xFFFFF);
            // About a quarter of the doubles get the e-3 suffix, which exercises the exponent path
            // of both parsers.
            if ((x >> 20) % 4 == 0) s += "e-3";
        }
        // Every eighth field ends its line with CR LF, so each line holds eight fields and the
        // text ends with a separator.
        s += ++field % 8 == 0 ? "\r\n" : " ";
    }
    return s;
}

const std::string& Numbers10MB(bool Integers) {
    // Both statics are initialised on the first call, whatever Integers is, so the first caller
    // pays for building both texts.
    static const std::string doubles = MakeNumbers(false);
    static const std::string integers = MakeNumbers(true);
    return Integers ? integers : doubles;
}

zel::MemoryStream& StreamOf(const std::string& Text) {
    static zel::MemoryStream stream;
    static const std::string* loaded = nullptr;
    // The stream is reloaded only when a different string is passed, compared by address; both
    // texts are function statics, so their addresses stay valid.
    if (loaded != &Text) {
        stream.Clear();
        zel::WriteStringStream(stream, Text);
        loaded = &Text;
    }
    // Rewinding on every call is what lets each benchmark iteration read the whole text again from
    // the start.
    stream.SetPosition(0);
    return stream;
}

void BM_ReadLines_zel(benchmark::State& State) {
    const std::string& text = Numbers10MB(false);
    for (auto _ : State) {
        zel::MemoryStream& m = StreamOf(text);
        std::size_t lines = 0;
        bool eos = false;
        while (!eos) {
            // Only non-empty lines are counted, the same rule the getline side applies after
            // stripping CR.
            const std::string line = zel::ReadLnStream(m, eos, 4);
            lines += line.size() > 0;
        }
        benchmark::DoNotOptimize(lines);
    }
    // Throughput counts the whole text once per iteration, so bytes per second compare directly
    // between the paired benchmarks.
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

void BM_ReadLines_getline(benchmark::State& State) {
    const std::string& text = Numbers10MB(false);
    for (auto _ : State) {
        std::istringstream in(text);
        std::size_t lines = 0;
        std::string line;
        while (std::getline(in, line)) {
            // getline splits on LF only, so the CR of each CR LF line end is removed by hand.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines += line.size() > 0;
        }
        benchmark::DoNotOptimize(lines);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

// The offset of the next number, skipping blanks and line ends as the scanners do.
std::size_t SkipBlanks(const std::string& Text, std::size_t At) {
    while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\r' || Text[At] == '\n')) ++At;
    return At;
}

void BM_ScanDoubles_zel(benchmark::State& State) {
    const std::string& text = Numbers10MB(false);
    for (auto _ : State) {
        zel::MemoryStream& m = StreamOf(text);
        double sum = 0;
        // Size is read once; the loop relies on each scanner call moving Position forward until it
        // reaches the end.
        const std::int64_t size = m.Size();
        while (m.Position() < size) sum += zel::ScanStreamFPNum(m, true, zel::dsDot);
        benchmark::DoNotOptimize(sum);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

void BM_ScanDoubles_from_chars(benchmark::State& State) {
    const std::string& text = Numbers10MB(false);
    for (auto _ : State) {
        double sum = 0;
        std::size_t at = SkipBlanks(text, 0);
        while (at < text.size()) {
            double v = 0;
            const auto r = std::from_chars(text.data() + at, text.data() + text.size(), v);
            sum += v;
            // r.ptr points just past the number; the +1 steps over the separator that follows it
            // before SkipBlanks skips any more.
            at = SkipBlanks(text, static_cast<std::size_t>(r.ptr - text.data()) + 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

void BM_ScanIntegers_zel(benchmark::State& State) {
    const std::string& text = Numbers10MB(true);
    for (auto _ : State) {
        zel::MemoryStream& m = StreamOf(text);
        std::int64_t sum = 0;
        const std::int64_t size = m.Size();
        while (m.Position() < size) sum += zel::ScanStreamDecimal(m);
        benchmark::DoNotOptimize(sum);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

void BM_ScanIntegers_from_chars(benchmark::State& State) {
    const std::string& text = Numbers10MB(true);
    for (auto _ : State) {
        std::int64_t sum = 0;
        std::size_t at = SkipBlanks(text, 0);
        while (at < text.size()) {
            // int is enough here because the integer text never leaves -1000000..1000000.
            int v = 0;
            const auto r = std::from_chars(text.data() + at, text.data() + text.size(), v);
            sum += v;
            at = SkipBlanks(text, static_cast<std::size_t>(r.ptr - text.data()) + 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_ReadLines_zel)->Name("stream_read_lines/zel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLines_getline)->Name("stream_read_lines/getline")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanDoubles_zel)->Name("stream_scan_doubles/zel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanDoubles_from_chars)->Name("stream_scan_doubles/from_chars")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanIntegers_zel)->Name("stream_scan_integers/zel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanIntegers_from_chars)->Name("stream_scan_integers/from_chars")->Unit(benchmark::kMillisecond);
