// Timers on the application clock: pinned with SetClockSource and moved by hand.
#include <zel/platform/application.h>
#include <zel/platform/clock.h>

#include <gtest/gtest.h>

#include <memory>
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
