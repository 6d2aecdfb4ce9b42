// Timers on the application clock: pinned with SetClockSource and moved by hand.
#include <zel/platform/application.h>
#include <zel/platform/clock.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zel {
namespace {

constexpr double Start = 46000.25;  // a date-time value in days
double Ms = 0;                      // milliseconds after Start
double PinnedClock() { return Start + Ms / 86400000.0; }

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ms = 0;
        Previous_ = SetClockSource(&PinnedClock);
    }
    void TearDown() override { SetClockSource(Previous_); }
    // Moves the clock to At ms and processes messages.
    static void At(double AtMs) {
        Ms = AtMs;
        Application::Instance().ProcessPendingEvents();
    }

private:
    ClockSource Previous_ = nullptr;
};

TEST_F(TimerTest, FiresOnItsRhythmOncePerCall) {
    Timer t;
    t.SetInterval(100);
    std::vector<double> fired;
    t.OnTimer = [&](Object* Sender) {
        EXPECT_EQ(Sender, &t);
        fired.push_back(Ms);
    };
    for (const double at : {50.0, 99.0, 100.0, 150.0, 199.0, 200.0, 450.0, 499.0, 500.0, 501.0})
        At(at);
    // Missed ticks (300, 400) coalesce into one at 450; the rhythm stays at multiples of 100.
    EXPECT_EQ(fired, (std::vector<double>{100, 200, 450, 500}));
}

TEST_F(TimerTest, AThrowingHandlerDoesNotStopTheOtherTimersOfTheRound) {
    Timer a, b, c;
    int ranA = 0, ranC = 0;
    a.OnTimer = [&](Object*) { ++ranA; throw std::runtime_error("a failed"); };
    b.OnTimer = [&](Object*) { throw std::logic_error("b failed"); };
    c.OnTimer = [&](Object*) { ++ranC; };
    for (Timer* t : {&a, &b, &c}) t->SetInterval(100);
    // No handler: every due timer runs, then the first exception comes out of the round.
    try {
        At(100);
        ADD_FAILURE() << "the exception was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "a failed");
    }
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranC, 1);
    // With the application's handler each exception goes there, with its sender.
    std::vector<std::pair<Object*, std::string>> seen;
    Application::Instance().OnException = [&](Object* Sender, std::exception_ptr Error) {
        try {
            std::rethrow_exception(Error);
        } catch (const std::exception& e) {
            seen.emplace_back(Sender, e.what());
        }
    };
    At(200);
    Application::Instance().OnException = nullptr;
    EXPECT_EQ(ranC, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<Object*, std::string>{&a, "a failed"}));
    EXPECT_EQ(seen[1], (std::pair<Object*, std::string>{&b, "b failed"}));
}

TEST_F(TimerTest, EnablingAndIntervalChangesRestartFromNow) {
    Timer t;
    int n = 0;
    t.OnTimer = [&](Object*) { ++n; };
    t.SetInterval(100);   // due at 100
    At(30);
    t.SetInterval(50);    // due at 80
    At(79);
    EXPECT_EQ(n, 0);
    At(80);
    EXPECT_EQ(n, 1);
    t.SetEnabled(false);
    At(1000);
    EXPECT_EQ(n, 1);
    t.SetEnabled(true);   // due at 1050
    At(1049);
    EXPECT_EQ(n, 1);
    At(1050);
    EXPECT_EQ(n, 2);
    t.SetInterval(0);
    At(5000);
    EXPECT_EQ(n, 2);
}

TEST_F(TimerTest, NeverFiresAfterBeingDisabledOrDeletedByAnotherTimer) {
    auto first = std::make_unique<Timer>();
    auto second = std::make_unique<Timer>();
    auto third = std::make_unique<Timer>();
    for (Timer* t : {first.get(), second.get(), third.get()}) t->SetInterval(10);
    std::vector<int> fired;
    first->OnTimer = [&](Object*) {
        fired.push_back(1);
        second.reset();
        third->SetEnabled(false);
    };
    second->OnTimer = [&](Object*) { fired.push_back(2); };
    third->OnTimer = [&](Object*) { fired.push_back(3); };
    At(10);
    At(20);
    EXPECT_EQ(fired, (std::vector<int>{1, 1}));
}

TEST_F(TimerTest, AClockSetBackRestartsTheInterval) {
    Ms = 10000;
    Timer t;   // due at 10100
    t.SetInterval(100);
    int n = 0;
    t.OnTimer = [&](Object*) { ++n; };
    At(500);   // set back: due at 600 now, not at 10100
    At(599);
    EXPECT_EQ(n, 0);
    At(600);
    EXPECT_EQ(n, 1);
}

TEST_F(TimerTest, LoadingTimersWaitForLoaded) {
    Timer t;
    t.SetInterval(100);
    int n = 0;
    t.OnTimer = [&](Object*) { ++n; };
    t.BeginLoading();
    At(100);
    EXPECT_EQ(n, 0);
    t.Loaded();  // due at 200
    At(199);
    EXPECT_EQ(n, 0);
    At(200);
    EXPECT_EQ(n, 1);
}

TEST_F(TimerTest, OwnedTimersUnregisterWithTheirOwner) {
    const int before = Application::Instance().TimerCount();
    {
        Component owner;
        auto* t = new Timer(&owner);
        t->OnTimer = [](Object*) { FAIL(); };
        EXPECT_EQ(Application::Instance().TimerCount(), before + 1);
    }
    EXPECT_EQ(Application::Instance().TimerCount(), before);
    At(2000);
}

} // namespace
} // namespace zel
