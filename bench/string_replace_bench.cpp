// Searching a 10 MB text: ReplaceStringInString and CountStringInString beside the same jobs
// written with std::string::find (the replacement built by appending the pieces between the
// occurrences, the count by a find loop that skips each occurrence found).
#include <zel/ZEL_stringl.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t TextSize = 10u << 20;

// Words of a made-up prose, drawn by a fixed xorshift sequence, with a line end now and then.
const std::string& Text10MB() {
    // Built once on first use from a fixed xorshift start, so every run searches the same text of
    // just over 10 MB.
    static const std::string text = [] {
        static constexpr const char* Words[] = {
            "lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit", "sed",
            "do", "eiusmod", "tempor", "incididunt", "ut", "labore", "et", "dolore", "magna",
            "aliqua", "enim", "ad", "minim", "veniam", "quis", "nostrud", "exercitation",
            "ullamco", "laboris", "nisi", "aliquip", "ex", "ea", "commodo", "consequat",
        };
        // The list holds 34 words, so x % WordCount picks an index 0..33.
        constexpr std::uint64_t WordCount = sizeof Words / sizeof Words[0];
        std::string s;
        s.reserve(TextSize + 32);
        std::uint64_t x = 0x9E3779B97F4A7C15u;
        while (s.size() < TextSize) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            s += Words[x % WordCount];
            // A sentence ends when bits 40 and up of x are a multiple of 13, roughly one word in
            // thirteen.
            s += (x >> 40) % 13 == 0 ? ".\n" : " ";
        }
        return s;
    }();
    return text;
}

// The replacement is twice as long as the word, so the result grows beyond the size of the text.
const std::string OldWord = "dolore";
const std::string NewWord = "DOLORE MAGNA";

void BM_Replace10MB_zel(benchmark::State& State) {
    const std::string& text = Text10MB();
    for (auto _ : State) {
        // Both sides build a new result string every iteration; its data pointer is kept
        // observable so the work cannot be dropped.
        std::string result = zel::ReplaceStringInString(text, OldWord, NewWord, false);
        benchmark::DoNotOptimize(result.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

void BM_Replace10MB_std_find(benchmark::State& State) {
    const std::string& text = Text10MB();
    for (auto _ : State) {
        std::string result;
        result.reserve(text.size());
        // copied is the end of the last match; searching again from there keeps matches from
        // overlapping and leaves the text between them to append. For "a dolore b": at = 2, "a "
        // and NewWord are appended, copied = 8, find fails and " b" follows.
        std::size_t copied = 0;
        for (std::size_t at = text.find(OldWord); at != std::string::npos;
             at = text.find(OldWord, copied)) {
            result.append(text, copied, at - copied);
            result += NewWord;
            copied = at + OldWord.size();
        }
        // The text after the last match, or the whole text when there was none.
        result.append(text, copied, std::string::npos);
        benchmark::DoNotOptimize(result.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

const std::string CountWord = "amet";

void BM_Count10MB_zel(benchmark::State& State) {
    const std::string& text = Text10MB();
    for (auto _ : State) {
        // Here the word comes first and the text second, the reverse of the argument order of the
        // replace call.
        int n = zel::CountStringInString(CountWord, text, true);
        benchmark::DoNotOptimize(n);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

void BM_Count10MB_std_find(benchmark::State& State) {
    const std::string& text = Text10MB();
    for (auto _ : State) {
        int n = 0;
        // Each search resumes just past the previous match, so occurrences are counted without
        // overlap.
        for (std::size_t at = text.find(CountWord); at != std::string::npos;
             at = text.find(CountWord, at + CountWord.size()))
            ++n;
        benchmark::DoNotOptimize(n);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_Replace10MB_zel)->Name("replace_10mb/zel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replace10MB_std_find)->Name("replace_10mb/std_find")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count10MB_zel)->Name("count_10mb/zel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count10MB_std_find)->Name("count_10mb/std_find")->Unit(benchmark::kMillisecond);
