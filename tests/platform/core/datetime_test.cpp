/*
 * Checks the date-time conversions. A value is a count of days: its whole part picks the date and
 * its fraction the time of day, and 0.0 is 1899-12-30 00:00. Dates are compared with a fixture
 * file, and the edge cases are written out below. Decode splits a value into the seven fields, so
 * one EXPECT_EQ compares a whole date and time. Invalid input is tried two ways: the Try functions
 * return false, and the Make functions throw EConversionError.
 */
#include <zel/platform/clock.h>
#include <zel/platform/datetime.h>
#include <zel/platform/exception.h>

#include <gtest/gtest.h>
#include <test_support.h>

#include <array>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using Fields = std::array<int, 7>;  // year, month, day, hour, minute, second, millisecond

// The fields start at zero and SplitDateTime fills them by reference, in the order that the Fields
// alias gives.
Fields Decode(zel::DateTime Value) {
    Fields f{};
    zel::SplitDateTime(Value, f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    return f;
}

struct DateCase {
    int Year, Month, Day;
    long Serial;
    int Weekday, YearDay;
};

// Dates with their serial, ISO weekday and day of the year as computed by Python's datetime
// (tools/gen_datetime_fixture.py).
std::vector<DateCase> LoadDateCases() {
    std::vector<DateCase> cases;
    for (const zel::test::FixtureLine& line : zel::test::ReadFixtureLines("platform/core/data/datetime_dates.txt")) {
        DateCase c{};
        // A line that does not give all six numbers is reported but still added, so the loop below
        // also runs it under its trace.
        if (std::sscanf(line.Text.c_str(), "%d-%d-%d %ld %d %d", &c.Year, &c.Month, &c.Day, &c.Serial,
                        &c.Weekday, &c.YearDay) != 6)
            ADD_FAILURE() << "bad fixture line: " << line.Text;
        cases.push_back(c);
    }
    return cases;
}

TEST(DateTime, DatesMatchPythonFixture) {
    const auto cases = LoadDateCases();
    // With an empty list the loop would check nothing and pass, so the test stops here.
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day));
        const auto serial = static_cast<double>(c.Serial);
        EXPECT_EQ(zel::MakeDate(c.Year, c.Month, c.Day), serial);
        // Noon of the day: the fraction counts away from zero on negative days.
        const double noon = c.Serial < 0 ? serial - 0.5 : serial + 0.5;
        EXPECT_EQ(zel::MakeDateTime(c.Year, c.Month, c.Day, 12, 0, 0, 0), noon);
        EXPECT_EQ(Decode(noon), (Fields{c.Year, c.Month, c.Day, 12, 0, 0, 0}));
        // The serial itself has no fraction, so it must decode to midnight of the same date.
        EXPECT_EQ(Decode(serial), (Fields{c.Year, c.Month, c.Day, 0, 0, 0, 0}));
        EXPECT_EQ(zel::DayOfWeek(noon), c.Weekday);
        EXPECT_EQ(zel::DayOfYear(noon), c.YearDay);
    }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    EXPECT_FALSE(zel::IsLeapYear(1900));
    EXPECT_TRUE(zel::IsLeapYear(2000));
    EXPECT_TRUE(zel::IsLeapYear(2024));
    EXPECT_FALSE(zel::IsLeapYear(2023));
    EXPECT_EQ(zel::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(zel::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(zel::DaysInMonth(2001, 4), 30);
    EXPECT_EQ(zel::DaysInMonth(2001, 12), 31);
    EXPECT_EQ(zel::DaysInMonth(2001, 0), 0);
    EXPECT_EQ(zel::DaysInMonth(2001, 13), 0);
}

// Each bad date must make TryMakeDate return false and leave result at 42.0, and must make
// MakeDate throw.
TEST(DateTime, InvalidDatesAndTimesAreRefused) {
    // Cases: years 0, -1 and 10000; 1900-02-29 in a year that is not a leap year; April 31; months
    // 0 and 13; day 0; and day INT_MAX.
    const std::array<int, 3> badDates[] = {
        {0, 12, 31}, {10000, 1, 1}, {1900, 2, 29}, {2001, 4, 31}, {2001, 0, 1}, {2001, 13, 1},
        {2001, 1, 0}, {-1, 1, 1}, {2001, 1, std::numeric_limits<int>::max()},
    };
    for (const auto& d : badDates) {
        double result = 42.0;
        EXPECT_FALSE(zel::TryMakeDate(d[0], d[1], d[2], result)) << d[0] << "-" << d[1] << "-" << d[2];
        EXPECT_EQ(result, 42.0);
        EXPECT_THROW(zel::MakeDate(d[0], d[1], d[2]), zel::EConversionError);
    }
    const std::array<int, 4> badTimes[] = {
        {24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {0, 0, 0, -1},
    };
    for (const auto& t : badTimes) {
        double result = 42.0;
        EXPECT_FALSE(zel::TryMakeTime(t[0], t[1], t[2], t[3], result));
        EXPECT_THROW(zel::MakeTime(t[0], t[1], t[2], t[3]), zel::EConversionError);
        // A valid date does not hide a bad time: MakeDateTime refuses the whole value.
        EXPECT_THROW(zel::MakeDateTime(2000, 1, 1, t[0], t[1], t[2], t[3]), zel::EConversionError);
    }
    try {
        zel::MakeDate(2001, 2, 29);
        FAIL() << "no exception";
    } catch (const zel::EConversionError& e) {
        EXPECT_EQ(e.Message(), "Invalid date: year 2001, month 2, day 29");
    }
}

// The sign belongs to the date, and the fraction is read as a positive time. For -1.25 the whole
// part -1 is 1899-12-29 and the .25 is 06:00, not 18:00 of the day before. -0.5 has the whole part
// 0, so it gives 1899-12-30 at 12:00.
TEST(DateTime, NegativeValuesCountTheTimeAwayFromZero) {
    EXPECT_EQ(Decode(-1.25), (Fields{1899, 12, 29, 6, 0, 0, 0}));
    EXPECT_EQ(zel::MakeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
    EXPECT_EQ(Decode(-0.5), (Fields{1899, 12, 30, 12, 0, 0, 0}));
    EXPECT_EQ(Decode(-2.75), (Fields{1899, 12, 28, 18, 0, 0, 0}));
}

// One millisecond is 1/86400000 of a day, and a time rounds to the nearest one: 0.4 ms rounds down
// and 0.6 ms rounds up. 0.4 ms short of midnight becomes 24:00, which carries to the next calendar
// day: March 1, because 2000-02-29 exists. On day -1 the same fraction carries from 1899-12-29 to
// 12-30.
TEST(DateTime, TimeRoundsToMillisecondsWithCarry) {
    const double ms = 1.0 / 86400000.0;
    const double feb29 = zel::MakeDate(2000, 2, 29);
    const struct {
        double Value;
        Fields Expected;
    } cases[] = {
        {feb29 + zel::MakeTime(23, 59, 59, 999), {2000, 2, 29, 23, 59, 59, 999}},
        {feb29 + zel::MakeTime(13, 45, 30, 250), {2000, 2, 29, 13, 45, 30, 250}},
        {feb29 + 0.5 + 0.4 * ms, {2000, 2, 29, 12, 0, 0, 0}},
        {feb29 + 0.5 + 0.6 * ms, {2000, 2, 29, 12, 0, 0, 1}},
        {feb29 + 1.0 - 0.4 * ms, {2000, 3, 1, 0, 0, 0, 0}},   // 23:59:59.9996 carries into March
        {-1.0 - (1.0 - 0.4 * ms), {1899, 12, 30, 0, 0, 0, 0}},  // on a negative day as well
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.Value), c.Expected) << c.Value;

    int h = -1, m = -1, s = -1, msec = -1;
    // SplitTime rounds the same way, so the carried time wraps to 00:00:00.000 rather than giving
    // 24:00.
    zel::SplitTime(feb29 + 1.0 - 0.4 * ms, h, m, s, msec);
    EXPECT_EQ((std::array<int, 4>{h, m, s, msec}), (std::array<int, 4>{0, 0, 0, 0}));
}

// Each value must make SplitDate return false with zeros in all outputs, must decode to zeros, and
// must give 0 for both weekday and day of year. 2958465.999999996 is about 0.35 ms short of
// 2958466.0, so the millisecond carry puts it on that refused day as well.
TEST(DateTime, OutOfRangeAndNonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300,
                             2958466.0, 2958465.999999996, -693594.0, 9.3e18, -9.3e18};
    for (double v : values) {
        int y = -1, mo = -1, d = -1;
        EXPECT_FALSE(zel::SplitDate(v, y, mo, d)) << v;
        EXPECT_EQ((std::array<int, 3>{y, mo, d}), (std::array<int, 3>{0, 0, 0})) << v;
        EXPECT_EQ(Decode(v), Fields{}) << v;
        EXPECT_EQ(zel::DayOfWeek(v), 0) << v;
        EXPECT_EQ(zel::DayOfYear(v), 0) << v;
    }
    int h = -1, m = -1, s = -1, ms = -1;
    zel::SplitTime(std::numeric_limits<double>::quiet_NaN(), h, m, s, ms);
    EXPECT_EQ((std::array<int, 4>{h, m, s, ms}), (std::array<int, 4>{0, 0, 0, 0}));
    zel::SplitTime(1e300 + 0.25, h, m, s, ms);  // no fraction left at this magnitude
    EXPECT_EQ((std::array<int, 4>{h, m, s, ms}), (std::array<int, 4>{0, 0, 0, 0}));
    // 0.75 of a day is 18:00. SplitTime answers for magnitudes that SplitDate refuses.
    zel::SplitTime(1e7 + 0.75, h, m, s, ms);  // a time of day beyond year 9999
    EXPECT_EQ((std::array<int, 4>{h, m, s, ms}), (std::array<int, 4>{18, 0, 0, 0}));
}

double PinnedClock() {
    return 45351.75;  // 2024-02-29 18:00
}

// Today drops the fraction of Now, and the 0.75 left over is 18:00. DayOfWeek counts Thursday as
// 4.
TEST(DateTime, NowAndTodayFollowTheLibraryClock) {
    zel::SetClockSource(&PinnedClock);
    EXPECT_EQ(zel::Now(), 45351.75);
    EXPECT_EQ(zel::Today(), 45351.0);
    EXPECT_EQ(Decode(zel::Now()), (Fields{2024, 2, 29, 18, 0, 0, 0}));
    EXPECT_EQ(zel::DayOfWeek(zel::Today()), 4);  // a Thursday
}

} // namespace
