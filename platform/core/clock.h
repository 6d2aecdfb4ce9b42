// The one clock of the library. Everything that asks for the current time (Now, reseeding the
// random generator from the clock, timers of controls) goes through ClockNow, so that tests can pin
// the time with SetClockSource.
//
// Process-wide state: the clock source, unguarded: set it before other threads start (tests pin it
// on the test thread).
#pragma once

namespace zel {

// A clock source returns the current local time as a date-time value: days since 1899-12-30 00:00,
// the fraction being the time of day.
using ClockSource = double (*)();

// The current local time from the installed clock source (the system clock by default).
double ClockNow();

// Installs a clock source; nullptr restores the system clock. Returns the previous source
// (nullptr when it was the system clock).
ClockSource SetClockSource(ClockSource Source);

// The system clock itself: local time with millisecond resolution.
double SystemClockNow();

} // namespace zel
