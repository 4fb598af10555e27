/*
 * Converts between tick counts and calendar fields through a whole-day number. FromCivil turns a
 * date into days and then ticks; the getters go back, splitting ticks into days() and tickOfDay().
 * Nothing is cached, so each date getter repeats the conversion. FromTicks and TryAddTicks report
 * values outside the range by returning false, while FromCivil relies on asserts.
 */
#include "net/DateTime.h"

#include <cassert>
#include <cstdio>

namespace dh {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as months of the previous year, which puts the leap day at the end
  // of the counted year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year: 7 October has month index 7, so (153 * 7 + 2) / 5 = 214, plus 6
  // gives 220.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing: day 1460, a 29 February, gives 1459 / 365
  // = year 3, not 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Only an assert calls this, so builds with NDEBUG leave it without a caller.
[[maybe_unused]] int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool DateTime::FromTicks(int64_t ticksSince1970, DateTime& out) {
  if (ticksSince1970 < kMinTicks || ticksSince1970 > kMaxTicks) return false;
  out = DateTime(ticksSince1970);
  return true;
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  assert(year >= 1 && year <= 9999 && month >= 1 && month <= 12);
  assert(day >= 1 && day <= DaysInMonth(year, month));
  assert(hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60);
  const int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(seconds * kTicksPerSecond);
}

int64_t DateTime::days() const {
  // Division truncates toward zero, so negatives are rounded down by hand: tick -1 gives day -1,
  // which keeps tickOfDay() non-negative.
  return ticks_ >= 0 ? ticks_ / kTicksPerDay : -((-ticks_ + kTicksPerDay - 1) / kTicksPerDay);
}

int64_t DateTime::tickOfDay() const { return ticks_ - days() * kTicksPerDay; }

void DateTime::Civil(int& year, int& month, int& day) const { CivilFromDays(days(), year, month, day); }

int DateTime::year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}

int DateTime::month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}

int DateTime::day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}

int DateTime::hour() const { return static_cast<int>(tickOfDay() / (3600 * kTicksPerSecond)); }
int DateTime::minute() const { return static_cast<int>(tickOfDay() / (60 * kTicksPerSecond) % 60); }
int DateTime::second() const { return static_cast<int>(tickOfDay() / kTicksPerSecond % 60); }

int DateTime::dayOfWeek() const {
  // 1970-01-01 was a Thursday.
  const int64_t w = (days() + 4) % 7;
  // Days before 1970 can leave a negative remainder: day -5 gives -1, which becomes 6, Saturday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

bool DateTime::TryAddTicks(int64_t ticks, DateTime& out) const {
  int64_t sum;
  // The range check needs a valid sum, so overflow is caught first.
  if (__builtin_add_overflow(ticks_, ticks, &sum)) return false;
  return FromTicks(sum, out);
}

std::string DateTime::ToString() const {
  int y, m, d;
  Civil(y, m, d);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hour(), minute(), second());
  return buf;
}

}  // namespace dh
