#include <zel/platform/datetime.h>
#include <zel/platform/clock.h>
#include <zel/platform/exception.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace zel {
namespace {

constexpr int MinYear = 1;
constexpr int MaxYear = 9999;
constexpr std::int64_t MSecsPerDay = 24 * 60 * 60 * 1000;

// Days are numbered internally from 0001-01-01 = day 1 (a Monday in the proleptic calendar);
// 1899-12-30, day 0 of DateTime values, is day 693594 of that count.
constexpr std::int64_t DateDelta = 693594;
// The first and last day of years 1..9999 as DateTime day numbers.
constexpr double FirstDay = 1 - DateDelta;       // 0001-01-01
constexpr double LastDay = 3652059 - DateDelta;  // 9999-12-31

// Lengths of the Gregorian cycles in days: 400 years, 100 years (no leap day at the century),
// 4 years, 1 year.
constexpr std::int64_t DaysPer400Years = 146097;
constexpr std::int64_t DaysPer100Years = 36524;
constexpr std::int64_t DaysPer4Years = 1461;
constexpr std::int64_t DaysPerYear = 365;

// Days of the years 1 .. Year-1.
std::int64_t DaysBeforeYear(int Year) {
    const std::int64_t y = Year - 1;
    return y * DaysPerYear + y / 4 - y / 100 + y / 400;
}

// Days of the months 1 .. Month-1 of Year.
int DaysBeforeMonth(int Year, int Month) {
    int days = 0;
    for (int m = 1; m < Month && m <= 12; ++m) days += DaysInMonth(Year, m);
    return days;
}

// A whole-day Date plus a time of day. Before day 0 the fraction counts away from zero (see the
// header), so the time is subtracted there.
DateTime CombineDateTime(DateTime Date, DateTime Time) {
    return Date < 0.0 ? Date - Time : Date + Time;
}

// Splits a finite Value into its day (the integer part, rounded toward zero) and its time of day
// in milliseconds (the absolute fraction, rounded). A time that rounds up to midnight moves to
// the next day. False for NaN and infinities.
bool SplitValue(DateTime Value, double& Day, std::int64_t& MSecs) {
    if (!std::isfinite(Value)) return false;
    Day = std::trunc(Value);
    // Exact: the difference of a double and its integer part is always representable.
    const double fraction = std::fabs(Value - Day);
    MSecs = static_cast<std::int64_t>(std::round(fraction * static_cast<double>(MSecsPerDay)));
    if (MSecs >= MSecsPerDay) {
        Day += 1.0;
        MSecs = 0;
    }
    return true;
}

// The day of Value counted from 0001-01-01 = 1, or 0 when Value lies outside years 1..9999.
std::int64_t DayNumber(DateTime Value) {
    double day = 0.0;
    std::int64_t msecs = 0;
    // The range is checked on the double, before the conversion to an integer.
    if (!SplitValue(Value, day, msecs) || day < FirstDay || day > LastDay) return 0;
    return static_cast<std::int64_t>(day) + DateDelta;
}

} // namespace

bool IsLeapYear(int Year) {
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int DaysInMonth(int Year, int Month) {
    switch (Month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return IsLeapYear(Year) ? 29 : 28;
    default:
        return 0;
    }
}

bool TryMakeDate(int Year, int Month, int Day, DateTime& Result) {
    if (Year < MinYear || Year > MaxYear || Day < 1 || Day > DaysInMonth(Year, Month)) return false;
    const std::int64_t dayNumber = DaysBeforeYear(Year) + DaysBeforeMonth(Year, Month) + Day;
    Result = static_cast<double>(dayNumber - DateDelta);
    return true;
}

DateTime MakeDate(int Year, int Month, int Day) {
    DateTime result = 0.0;
    if (!TryMakeDate(Year, Month, Day, result))
        throw EConversionError("Invalid date: year " + std::to_string(Year) + ", month " +
                            std::to_string(Month) + ", day " + std::to_string(Day));
    return result;
}

bool TryMakeTime(int Hour, int Min, int Sec, int MSec, DateTime& Result) {
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
        return false;
    const std::int64_t msecs = ((std::int64_t{Hour} * 60 + Min) * 60 + Sec) * 1000 + MSec;
    Result = static_cast<double>(msecs) / static_cast<double>(MSecsPerDay);
    return true;
}

DateTime MakeTime(int Hour, int Min, int Sec, int MSec) {
    DateTime result = 0.0;
    if (!TryMakeTime(Hour, Min, Sec, MSec, result))
        throw EConversionError("Invalid time: hour " + std::to_string(Hour) + ", minute " +
                            std::to_string(Min) + ", second " + std::to_string(Sec) +
                            ", millisecond " + std::to_string(MSec));
    return result;
}

bool TryMakeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec,
                       DateTime& Result) {
    DateTime date = 0.0;
    DateTime time = 0.0;
    if (!TryMakeDate(Year, Month, Day, date) || !TryMakeTime(Hour, Min, Sec, MSec, time))
        return false;
    Result = CombineDateTime(date, time);
    return true;
}

DateTime MakeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec) {
    return CombineDateTime(MakeDate(Year, Month, Day), MakeTime(Hour, Min, Sec, MSec));
}

bool SplitDate(DateTime Value, int& Year, int& Month, int& Day) {
    Year = Month = Day = 0;
    const std::int64_t dayNumber = DayNumber(Value);
    if (dayNumber == 0) return false;
    // Peel off whole 400-, 100-, 4- and 1-year cycles from the days since 0001-01-01. The last
    // day of a 400-year (or 4-year) cycle would count as a fifth century (or year): clamp it.
    std::int64_t n = dayNumber - 1;
    const std::int64_t n400 = n / DaysPer400Years;
    n %= DaysPer400Years;
    std::int64_t n100 = n / DaysPer100Years;
    if (n100 == 4) n100 = 3;
    n -= n100 * DaysPer100Years;
    const std::int64_t n4 = n / DaysPer4Years;
    n %= DaysPer4Years;
    std::int64_t n1 = n / DaysPerYear;
    if (n1 == 4) n1 = 3;
    n -= n1 * DaysPerYear;
    Year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    // n is now the 0-based day of the year, below 366: at most twelve passes.
    Month = 1;
    int dayInYear = static_cast<int>(n);
    while (Month < 12 && dayInYear >= DaysInMonth(Year, Month)) {
        dayInYear -= DaysInMonth(Year, Month);
        ++Month;
    }
    Day = dayInYear + 1;
    return true;
}

void SplitTime(DateTime Value, int& Hour, int& Min, int& Sec, int& MSec) {
    Hour = Min = Sec = MSec = 0;
    double day = 0.0;
    std::int64_t msecs = 0;
    if (!SplitValue(Value, day, msecs)) return;
    MSec = static_cast<int>(msecs % 1000);
    msecs /= 1000;
    Sec = static_cast<int>(msecs % 60);
    msecs /= 60;
    Min = static_cast<int>(msecs % 60);
    Hour = static_cast<int>(msecs / 60);
}

bool SplitDateTime(DateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min,
                    int& Sec, int& MSec) {
    Hour = Min = Sec = MSec = 0;
    if (!SplitDate(Value, Year, Month, Day)) return false;
    SplitTime(Value, Hour, Min, Sec, MSec);
    return true;
}

int DayOfWeek(DateTime Value) {
    const std::int64_t dayNumber = DayNumber(Value);
    if (dayNumber == 0) return 0;
    // Day 1 (0001-01-01) is a Monday.
    return static_cast<int>((dayNumber - 1) % 7) + 1;
}

int DayOfYear(DateTime Value) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (!SplitDate(Value, year, month, day)) return 0;
    return DaysBeforeMonth(year, month) + day;
}

DateTime Now() {
    return ClockNow();
}

DateTime Today() {
    const DateTime now = Now();
    double day = 0.0;
    std::int64_t msecs = 0;
    // The same day SplitDate reports, including the carry of the last half millisecond.
    return SplitValue(now, day, msecs) ? day : now;
}

} // namespace zel
