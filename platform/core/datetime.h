// Dates and times as one double: the date-time value of files, tables and variants.
//
// A DateTime counts days since 1899-12-30 00:00 (value 0); the fraction is the time of day
// (0.25 = 06:00, 0.5 = noon). The calendar is the proleptic Gregorian one, extended backwards
// before its introduction in 1582; years run from 1 to 9999, that is values from -693593
// (0001-01-01) to 2958465.99999 (9999-12-31 23:59:59.999).
//
// Values before 1899-12-30 are negative, and there the integer part (rounded toward zero) is the
// day and the absolute value of the fraction the time of day: -1.25 is 1899-12-29 06:00, not
// 1899-12-28 18:00. So the value does not grow steadily across days before 1899-12-30, and
// values between -1 and 0 belong to 1899-12-30 like the ones between 0 and 1.
//
// Decoding rounds to the nearest millisecond, and a value within half a millisecond of midnight
// belongs to the next day: 0.999999999 decodes as 1899-12-31 00:00:00.000, for SplitDate and
// SplitTime alike. Every function accepts any double (NaN, infinities, huge values): decoders
// then report failure or zeros as documented, never undefined behaviour.
#pragma once

namespace zel {

using DateTime = double;

// Days from 1899-12-30 to 1970-01-01, the epoch of POSIX time: 25569.
inline constexpr DateTime UnixDateDelta = 25569.0;

// True for years divisible by 4, except centuries not divisible by 400 (1900 no, 2000 yes).
// Any int is accepted.
bool IsLeapYear(int Year);

// Days in Month (1..12) of Year: 28..31; 0 for a month outside 1..12.
int DaysInMonth(int Year, int Month);

// The value of Year-Month-Day at 00:00, in Result. False (Result unchanged) unless Year is
// 1..9999, Month 1..12 and Day 1..DaysInMonth(Year, Month).
bool TryMakeDate(int Year, int Month, int Day, DateTime& Result);
// As TryMakeDate; throws EConversionError "Invalid date: year Y, month M, day D".
DateTime MakeDate(int Year, int Month, int Day);

// The time of day Hour:Min:Sec.MSec as a fraction of a day, 0 <= Result < 1. False (Result
// unchanged) unless Hour is 0..23, Min 0..59, Sec 0..59 and MSec 0..999.
bool TryMakeTime(int Hour, int Min, int Sec, int MSec, DateTime& Result);
// As TryMakeTime; throws EConversionError "Invalid time: H:M:S.MS".
DateTime MakeTime(int Hour, int Min, int Sec, int MSec);

// Date and time together; before 1899-12-30 the time is subtracted, as the negative values
// require. False (Result unchanged) when either part is invalid.
bool TryMakeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec,
                       DateTime& Result);
// As TryMakeDateTime; throws EConversionError for an invalid date or time.
DateTime MakeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);

// The date of Value: Year 1..9999, Month 1..12, Day 1..31. Returns false and sets all three to 0
// for NaN, infinities and values outside years 1..9999.
bool SplitDate(DateTime Value, int& Year, int& Month, int& Day);
// The time of day of Value, rounded to the nearest millisecond: Hour 0..23, Min 0..59,
// Sec 0..59, MSec 0..999. NaN and infinities give zeros; any finite value has a time of day.
void SplitTime(DateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
// SplitDate and SplitTime in one call; on false all seven are 0.
bool SplitDateTime(DateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min,
                    int& Sec, int& MSec);

// The weekday of Value's date: Monday = 1 ... Sunday = 7 (ISO order, as the weekday name
// tables). 0 where SplitDate fails.
int DayOfWeek(DateTime Value);
// The day of the year of Value's date: 1 = January 1st, up to 365 or 366. 0 where SplitDate
// fails.
int DayOfYear(DateTime Value);

// The current local date and time from the library clock (zel::ClockNow), so tests can pin it
// with SetClockSource.
DateTime Now();
// The current local date at 00:00.
DateTime Today();

} // namespace zel
