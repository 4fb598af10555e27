// A calendar date and time of day as a wall clock shows it, with no time zone attached, in
// 100-nanosecond ticks. Years 1 to 9999.
//
// The game's date logic (the holiday gate, the daily sign-in) works on these values; the
// device clock (net/Clock.h) turns an instant into one.
#pragma once

#include <cstdint>
#include <string>

namespace dh {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999, as ticks from 1970-01-01 00:00:00.
  static constexpr int64_t kMinTicks = -719'162 * kTicksPerDay;
  static constexpr int64_t kMaxTicks = 2'932'897 * kTicksPerDay - 1;

  // 1970-01-01 00:00:00.
  DateTime() = default;
  // False (and `out` unchanged) when the value falls outside years 1 to 9999.
  static bool FromTicks(int64_t ticksSince1970, DateTime& out);
  // month 1..12, day 1..days of that month, hour 0..23, minute and second 0..59; a value out
  // of range asserts.
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // Ticks from 1970-01-01 00:00:00 of the same (zone-less) wall clock.
  int64_t ticks() const { return ticks_; }
  int year() const;
  int month() const;  // 1..12
  int day() const;    // 1..31
  int hour() const;   // 0..23
  int minute() const;
  int second() const;
  // 0 Sunday, 1 Monday, ..., 6 Saturday.
  int dayOfWeek() const;

  // False (and `out` unchanged) when the sum leaves years 1 to 9999 or overflows.
  bool TryAddTicks(int64_t ticks, DateTime& out) const;

  // "2024-10-07 10:00:00" (for log lines and test messages).
  std::string ToString() const;

  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  bool operator!=(const DateTime& o) const { return ticks_ != o.ticks_; }
  bool operator<(const DateTime& o) const { return ticks_ < o.ticks_; }

 private:
  explicit DateTime(int64_t ticks) : ticks_(ticks) {}
  int64_t days() const;         // whole days since 1970-01-01, rounded down
  int64_t tickOfDay() const;    // 0 .. kTicksPerDay - 1
  void Civil(int& year, int& month, int& day) const;

  int64_t ticks_ = 0;
};

}  // namespace dh
