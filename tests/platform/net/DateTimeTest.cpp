/*
 * Pins down two things: DateTime's conversions between civil fields and a tick count that is zero
 * at 1970-01-01 00:00:00, and how a Clock turns UTC ticks into local time. The DateTime tests use
 * fixed values, while the clock tests use both a settable TestClock and the real SystemClock. Two
 * of them change process-wide state, the device clock and the TZ variable, and put it back at the
 * end because later tests in the same process would see it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "net/Clock.h"
#include "net/DateTime.h"
#include "net/SystemClock.h"
#include "net/TestClock.h"

using namespace dh;

namespace {

TEST(DateTimeTest, CivilFieldsAndWeekdaysOfKnownDates) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t secondsSince1970;
    int weekday;  // 0 Sunday
  };
  const std::vector<Case> cases = {
      {1970, 1, 1, 0, 0, 0, 0, 4},
      {1969, 12, 31, 23, 59, 59, -1, 3},
      {2024, 2, 29, 12, 0, 0, 1709208000, 4},
      {2024, 10, 12, 10, 0, 0, 1728727200, 6},
      {2025, 3, 5, 6, 59, 0, 1741157940, 3},
      {1, 1, 1, 0, 0, 0, -62135596800, 1},
      {9999, 12, 31, 23, 59, 59, 253402300799, 5},
  };
  for (const Case& c : cases) {
    const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
    SCOPED_TRACE(t.ToString());
    EXPECT_EQ(t.ticks(), c.secondsSince1970 * DateTime::kTicksPerSecond);
    EXPECT_EQ(t.year(), c.y);
    EXPECT_EQ(t.month(), c.mo);
    EXPECT_EQ(t.day(), c.d);
    EXPECT_EQ(t.hour(), c.h);
    EXPECT_EQ(t.minute(), c.mi);
    EXPECT_EQ(t.second(), c.s);
    EXPECT_EQ(t.dayOfWeek(), c.weekday);
  }
}

TEST(DateTimeTest, RangeIsYearsOneToNineThousandNineHundredNinetyNine) {
  DateTime t;
  EXPECT_TRUE(DateTime::FromTicks(DateTime::kMinTicks, t));
  EXPECT_EQ(t.ToString(), "0001-01-01 00:00:00");
  EXPECT_TRUE(DateTime::FromTicks(DateTime::kMaxTicks, t));
  EXPECT_EQ(t.ToString(), "9999-12-31 23:59:59");
  const DateTime before = t;
  EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1, t));
  EXPECT_FALSE(DateTime::FromTicks(DateTime::kMinTicks - 1, t));
  // A refused conversion leaves the output as it was, so t is still the last tick, which the next
  // checks add to.
  EXPECT_EQ(t, before);
  EXPECT_FALSE(t.TryAddTicks(1, t));
  // The true sum does not fit in int64_t, so the range check must not rely on a wrapped result.
  EXPECT_FALSE(t.TryAddTicks(INT64_MAX, t));
  DateTime later;
  EXPECT_TRUE(DateTime().TryAddTicks(-1, later));
  EXPECT_EQ(later.ToString(), "1969-12-31 23:59:59");
}

TEST(ClockTest, LocalTimeFollowsTheZoneOffset) {
  // The civil time given is local: 10:00 at UTC+8 is 02:00 UTC, which at UTC-5 reads 21:00 the day
  // before.
  TestClock clock(DateTime::FromCivil(2024, 10, 7, 10), 8 * 3600);
  EXPECT_EQ(clock.UtcTicks(), DateTime::FromCivil(2024, 10, 7, 2).ticks());
  EXPECT_EQ(clock.LocalNow(), DateTime::FromCivil(2024, 10, 7, 10));
  clock.SetUtcOffsetSeconds(-5 * 3600);
  EXPECT_EQ(clock.LocalNow(), DateTime::FromCivil(2024, 10, 6, 21));
  // Past the calendar's end the local time stops at its last tick instead of wrapping.
  clock.SetUtcTicks(INT64_MAX - 10);
  clock.SetUtcOffsetSeconds(14 * 3600);
  EXPECT_EQ(clock.LocalNow().ticks(), DateTime::kMaxTicks);
}

TEST(ClockTest, DeviceClockIsTheSystemClockUntilATestSetsOne) {
  const int64_t before = SystemClock().UtcTicks();
  const int64_t device = Clock::Device().UtcTicks();
  EXPECT_GE(device, before);
  EXPECT_LT(device - before, 60 * DateTime::kTicksPerSecond);

  TestClock fixed(DateTime::FromCivil(2024, 1, 1), 0);
  EXPECT_EQ(Clock::SetDevice(&fixed), nullptr);
  EXPECT_EQ(Clock::Device().LocalNow(), DateTime::FromCivil(2024, 1, 1));
  // SetDevice hands back the clock it replaces. fixed lives on this stack, so it must be unset
  // before the test returns.
  EXPECT_EQ(Clock::SetDevice(nullptr), &fixed);
  EXPECT_NE(Clock::Device().LocalNow(), DateTime::FromCivil(2024, 1, 1));
}

TEST(ClockTest, SystemClockReadsTheProcessTimeZone) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv; old then serves only to tell
  // whether TZ was set.
  const std::string saved = old ? old : "";
  struct Case {
    const char* tz;
    int32_t offset;
  };
  // POSIX zone strings need no zone database: "CST-8" is UTC+8.
  for (const Case& c : {Case{"CST-8", 8 * 3600}, Case{"UTC0", 0}, Case{"EST5", -5 * 3600}}) {
    setenv("TZ", c.tz, 1);
    tzset();
    EXPECT_EQ(SystemClock().UtcOffsetSecondsAt(1728727200), c.offset) << c.tz;
  }
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
