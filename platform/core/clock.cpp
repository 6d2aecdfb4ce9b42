#include <zel/platform/clock.h>
#include <zel/platform/startup.h>

#include <ctime>

namespace zel {
namespace {

ClockSource InstalledSource = nullptr;

// Days from 1899-12-30 (day 0 of date-time values) to 1970-01-01 (the system clock's epoch).
constexpr double UnixEpochDay = 25569.0;

// A test that pins the clock gets the system clock back before the next test.
void RestoreSystemClock() {
    InstalledSource = nullptr;
}
const StartupStep ClockStep("platform clock", nullptr, &RestoreSystemClock);

} // namespace

double SystemClockNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    const time_t seconds = ts.tv_sec;
    localtime_r(&seconds, &local);
    // Whole milliseconds, as the date-time values of files and tables carry them.
    const double localSeconds = static_cast<double>(seconds) + static_cast<double>(local.tm_gmtoff) +
                                static_cast<double>(ts.tv_nsec / 1000000) / 1000.0;
    return UnixEpochDay + localSeconds / 86400.0;
}

double ClockNow() {
    return InstalledSource ? InstalledSource() : SystemClockNow();
}

ClockSource SetClockSource(ClockSource Source) {
    const ClockSource previous = InstalledSource;
    InstalledSource = Source;
    return previous;
}

} // namespace zel
