// The application object and timers. Headless, there is no message loop: ProcessPendingEvents() does
// the pending work, which so far is firing the timers that are due by ClockNow(). Tests pin the
// clock with SetClockSource, move it by hand and call ProcessPendingEvents.
//
// A timer is due Interval milliseconds after it was enabled (or its interval changed),
// then every Interval after that. One ProcessPendingEvents call fires a due timer once, however many
// intervals passed; its next time stays on the original rhythm (the first one after now). A clock
// set back by more than an interval restarts the interval from the new time. A
// timer fires only when Enabled, Interval > 0 and it is not loading (without OnTimer its ticks pass unseen); it never fires
// after being disabled or deleted, even from the OnTimer of another timer in the same call.
//
// Process-wide state: Application::Instance() and its timers belong to the user-interface thread.
#pragma once

#include <zel/platform/component.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace zel {

class Timer;

class Application {
public:
    // The one application object of the process.
    static Application& Instance();

    // Fires the due timers (in the order they were created). An exception thrown by a timer's
    // handler does not stop the other timers due in the same round: it goes to OnException when
    // that is set; otherwise the first one is rethrown once the round is over (later ones of the
    // same round are dropped).
    void ProcessPendingEvents();

    // The application-wide handler of exceptions thrown by event handlers that the application
    // runs (timers). Sender is the object whose handler threw. Unset by default.
    std::function<void(Object* Sender, std::exception_ptr Error)> OnException;
    // The number of live timers.
    int TimerCount() const { return static_cast<int>(Timers_.size()); }

private:
    Application() = default;
    friend class Timer;
    void Register(Timer* T) { Timers_.push_back(T); }
    void Unregister(Timer* T);
    bool IsLive(const Timer* T, std::uint64_t Serial) const;

    std::vector<Timer*> Timers_;
    std::uint64_t NextSerial_ = 1;
};

class Timer : public Component {
public:
    // Interval 1000 ms, enabled; the first tick is due one interval from now.
    explicit Timer(Component* AOwner = nullptr);
    ~Timer() override;

    bool Enabled() const { return Enabled_; }
    void SetEnabled(bool E);
    // In milliseconds; 0 (or less, stored as 0) stops the timer.
    int Interval() const { return Interval_; }
    void SetInterval(int Ms);
    // Raised at every tick.
    NotifyEvent OnTimer;

    // Restarts the interval from now.
    void Loaded() override;

private:
    friend class Application;
    void Restart();

    bool Enabled_ = true;
    int Interval_ = 1000;
    double DueMs_ = 0;   // clock time of the next tick, in milliseconds
    std::uint64_t Serial_ = 0;
};

} // namespace zel
