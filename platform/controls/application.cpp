#include <zel/platform/application.h>
#include <zel/platform/clock.h>

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

constexpr double MsPerDay = 86400000.0;

double NowMs() { return ClockNow() * MsPerDay; }

// Clock times are compared with half a millisecond to spare: intervals are whole milliseconds,
// and the conversion from days may round either way.
constexpr double Slack = 0.5;

} // namespace

// --- Application ---

Application& Application::Instance() {
    static Application app;
    return app;
}

void Application::Unregister(Timer* T) {
    Timers_.erase(std::remove(Timers_.begin(), Timers_.end(), T), Timers_.end());
}

bool Application::IsLive(const Timer* T, std::uint64_t Serial) const {
    return std::find(Timers_.begin(), Timers_.end(), T) != Timers_.end() && T->Serial_ == Serial;
}

void Application::ProcessPendingEvents() {
    // A snapshot, because OnTimer may create, disable or delete timers.
    std::vector<std::pair<Timer*, std::uint64_t>> due;
    std::exception_ptr first;  // rethrown after the round when no handler is set
    const double now = NowMs();
    for (Timer* t : Timers_)
        if (now + Slack < t->DueMs_ - t->Interval_) t->Restart();  // the clock was set back
    for (Timer* t : Timers_)
        if (t->Enabled_ && t->Interval_ > 0 && !t->Loading() && now + Slack >= t->DueMs_)
            due.emplace_back(t, t->Serial_);
    for (const auto& [t, serial] : due) {
        if (!IsLive(t, serial) || !t->Enabled_ || t->Interval_ <= 0 || t->Loading()) continue;
        // The next tick: the first one of the rhythm after now.
        const double interval = t->Interval_;
        const double missed = std::floor((now + Slack - t->DueMs_) / interval);
        t->DueMs_ += (missed + 1) * interval;
        try {
            CallEvent(t->OnTimer, t);
        } catch (...) {
            if (OnException)
                OnException(t, std::current_exception());
            else if (!first)
                first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

// --- Timer ---

Timer::Timer(Component* AOwner) : Component(AOwner) {
    Application& app = Application::Instance();
    Serial_ = app.NextSerial_++;
    app.Register(this);
    Restart();
}

Timer::~Timer() { Application::Instance().Unregister(this); }

void Timer::Restart() { DueMs_ = NowMs() + Interval_; }

void Timer::SetEnabled(bool E) {
    if (E == Enabled_) return;
    Enabled_ = E;
    if (E) Restart();
}

void Timer::SetInterval(int Ms) {
    Ms = std::max(Ms, 0);
    if (Ms == Interval_) return;
    Interval_ = Ms;
    Restart();
}

void Timer::Loaded() {
    Component::Loaded();
    Restart();
}

} // namespace zel
