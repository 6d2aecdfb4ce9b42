// The abort flag is the one hook meant to cross threads: a long computation runs on a worker
// thread while another thread asks it to stop. (Build with `make test-threads` to run this under
// ThreadSanitizer.)
#include <zel/ZEL_zelbase.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace {

std::atomic<std::int64_t> StepsReported{0};
void CountStep(double) { StepsReported.fetch_add(1); }

// A computation that follows the progress and abort protocol: it tests the flag before each outer
// step and reports each finished step. Returns true when it ran to its end.
bool LongComputation(std::int64_t Steps, std::int64_t& Done) {
    volatile double Sink = 0.0;
    for (Done = 0; Done < Steps; ++Done) {
        if (zel::AbortMathProc) return false;
        for (int i = 0; i < 1000; ++i) Sink = Sink + i * 0.5;
        zel::AddProcStat(1.0);
    }
    return true;
}

} // namespace

TEST(ZelbaseThreads, AbortSetFromAnotherThreadStopsARunningComputation) {
    constexpr std::int64_t Limit = 50'000'000;  // minutes of work: only an abort ends it early
    StepsReported = 0;
    zel::MathFeedBackProc = &CountStep;

    bool Finished = true;
    std::int64_t Done = 0;
    std::thread Worker([&] { Finished = LongComputation(Limit, Done); });

    // Let the computation get going, then ask it to stop from this thread.
    while (StepsReported.load() < 1000) std::this_thread::yield();
    zel::AbortMathProc = true;
    Worker.join();

    EXPECT_FALSE(Finished);
    EXPECT_GE(Done, 1000);
    EXPECT_LT(Done, Limit);
    EXPECT_EQ(zel::ProcStat, static_cast<double>(Done));  // read after the join: no race
}
