/*
 * Sets a fake device clock and checks what the ad gate then makes of it: seconds, dates, free
 * time, weekends and work days. The path runs from the wall clock through bjNow to a count of
 * seconds, and through GetDateTime back to a date, whose hour, weekday and calendar entry decide
 * the answers. The calendar is static state filled by RequestSpecialDay, so tests that rely on
 * special days call it first. The fixture clears that state before and after each test. The rest
 * covers calendar parsing and lookup, how the gate instance is found or made, and the policy
 * flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/World.h"
#include "net/Clock.h"
#include "net/TestClock.h"
#include "services/AreaAdMgr.h"
#include "services/BlackADType.h"

using namespace dh;
using namespace duskhouse;

namespace {

// Zone offsets are in seconds east of UTC, the unit the test clock takes.
constexpr int32_t kChina = 8 * 3600;
constexpr int32_t kUtc = 0;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime::FromCivil(y, mo, d, h, mi, s);
}

// EXPECT_TRUE is used because an ASSERT cannot return from a function with a value; an addition
// out of range therefore fails the test but lets it run on.
DateTime PlusTicks(const DateTime& t, int64_t ticks) {
  DateTime out;
  EXPECT_TRUE(t.TryAddTicks(ticks, out));
  return out;
}

// Statics outlive a test, so they are reset on both sides of it. The constructor body runs after
// the members exist and the destructor body before they are destroyed, so the clock device never
// points at a dead TestClock.
struct AreaAdMgrTest : ::testing::Test {
  AreaAdMgrTest() {
    AreaAdMgr::ResetStatics();
    Clock::SetDevice(&clock);
  }
  ~AreaAdMgrTest() override {
    Clock::SetDevice(nullptr);
    AreaAdMgr::ResetStatics();
  }
  TestClock clock;
  World world{WorldConfig{"", true, 1}};
};

// The gate's answers for a device showing `local` in zone `offset`. `gate` is the time the gate
// then reads: the local time itself in China Standard Time, 8 hours earlier on a UTC device.
TEST_F(AreaAdMgrTest, DatesAsTheGateSeesThem) {
  struct Case {
    const char* what;
    DateTime local;
    int32_t offset;
    DateTime gate;
    bool inFreeTime, isWeekend, isWorkDay;
  };
  std::vector<Case> cases;
  // The rows show that the three answers are independent. The holiday Monday at 10:00 is neither
  // free time nor a work day, while the make-up Saturday at 10:00 is free time, a weekend and a
  // work day at once. On ordinary weekdays work hours run from 07:00 up to but not including
  // 20:00, hence the rows on both sides of each limit.
  const std::vector<Case> china = {
      {"national-day holiday, Monday 10:00", At(2024, 10, 7, 10), kChina, At(2024, 10, 7, 10),
       false, false, false},
      {"make-up Saturday 10:00", At(2024, 10, 12, 10), kChina, At(2024, 10, 12, 10), true, true,
       true},
      {"make-up Saturday 21:00", At(2024, 10, 12, 21), kChina, At(2024, 10, 12, 21), true, true,
       false},
      {"make-up Sunday 2024-02-04 06:59", At(2024, 2, 4, 6, 59), kChina, At(2024, 2, 4, 6, 59),
       true, true, false},
      {"ordinary Wednesday 06:59", At(2025, 3, 5, 6, 59), kChina, At(2025, 3, 5, 6, 59), true,
       false, false},
      {"ordinary Wednesday 07:00", At(2025, 3, 5, 7, 0), kChina, At(2025, 3, 5, 7, 0), false, false,
       true},
      {"ordinary Wednesday 19:59:59", At(2025, 3, 5, 19, 59, 59), kChina,
       At(2025, 3, 5, 19, 59, 59), false, false, true},
      {"ordinary Wednesday 20:00", At(2025, 3, 5, 20), kChina, At(2025, 3, 5, 20), true, false,
       false},
      {"a Saturday noon", At(2025, 3, 8, 12), kChina, At(2025, 3, 8, 12), true, true, false},
      {"a Sunday noon", At(2024, 3, 10, 12), kChina, At(2024, 3, 10, 12), true, true, false},
  };
  for (const Case& c : china) {
    cases.push_back(c);
    // The same gate times on a UTC device: its clock must show 8 hours later.
    Case utc = c;
    // The shift can cross midnight: Saturday 21:00 in China becomes Sunday 05:00 on the UTC
    // device, yet the gate must still answer for Saturday 21:00.
    utc.local = PlusTicks(c.local, 8 * 3600 * DateTime::kTicksPerSecond);
    utc.offset = kUtc;
    cases.push_back(utc);
  }
  // A UTC device at 10:00 on a Wednesday: the gate reads 02:00, free time.
  cases.push_back({"UTC device, Wednesday 10:00", At(2025, 3, 5, 10), kUtc, At(2025, 3, 5, 2), true,
                   false, false});
  // Clocks at the gate's zero: bjNow 0 is a missing clock, whatever the hour it stands for.
  cases.push_back(
      {"bjNow 0 in China", At(1970, 1, 1, 8), kChina, At(1970, 1, 1, 8), false, false, true});
  // 00:00 on that Thursday would be free time by its hour, so this row proves that a zero clock is
  // caught before the hour is looked at. The China row cannot show it, as 08:00 is within work
  // hours anyway.
  cases.push_back({"bjNow 0 on UTC (the gate would read 00:00)", At(1970, 1, 1, 8), kUtc,
                   At(1970, 1, 1, 0), false, false, true});

  AreaAdMgr* gate = AreaAdMgr::Ins(world);
  // Must come before the loop: the holiday and make-up rows get their work-day answers from
  // calendar entries, not from the weekday.
  gate->RequestSpecialDay();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.offset == kUtc ? " (UTC device)" : " (China device)"));
    clock.SetLocal(c.local, c.offset);
    // bjNow counts from 08:00 on 1970-01-01 by the wall clock, while GetDateTime adds the device's
    // own offset to the epoch. In China the two cancel out; on a UTC device showing 18:00 the
    // result is 10:00.
    EXPECT_EQ(AreaAdMgr::GetDateTime(AreaAdMgr::bjNow()), c.gate)
        << AreaAdMgr::GetDateTime(AreaAdMgr::bjNow()).ToString();
    EXPECT_EQ(AreaAdMgr::InFreeTime(), c.inFreeTime);
    EXPECT_EQ(AreaAdMgr::IsWeekend(), c.isWeekend);
    EXPECT_EQ(gate->IsWorkDay(), c.isWorkDay);
  }
}

TEST_F(AreaAdMgrTest, BjNowIsTrueEpochSecondsInChinaStandardTime) {
  clock.SetLocal(At(2024, 10, 7, 10), kChina);
  EXPECT_EQ(AreaAdMgr::bjNow(), clock.UtcTicks() / DateTime::kTicksPerSecond);
  // 10:00 in China is 02:00 UTC: 20003 days of 86400 seconds plus 7200.
  EXPECT_EQ(AreaAdMgr::bjNow(), 1728266400);
  // Only the wall clock counts: a UTC device showing the same time gives the same number,
  // 8 hours short of its true epoch seconds.
  clock.SetLocal(At(2024, 10, 7, 10), kUtc);
  EXPECT_EQ(AreaAdMgr::bjNow(), 1728266400);
  EXPECT_EQ(AreaAdMgr::bjNow(), clock.UtcTicks() / DateTime::kTicksPerSecond - 8 * 3600);
}

TEST_F(AreaAdMgrTest, TimeStampRoundsToTheNearestSecondTiesToEven) {
  // The zero of the count is the Unix epoch as a clock in China shows it.
  const DateTime zero = At(1970, 1, 1, 8);
  const int64_t ms = DateTime::kTicksPerSecond / 1000;
  struct Case {
    int64_t ticksFromZero;
    int32_t expected;
  };
  // The half-second rows tell the rounding modes apart: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2,
  // where rounding halves up would give 1, 2 and 3. A single tick beyond the half breaks the tie.
  // The last two rows are the ends of the 32-bit range, which must still convert without an error.
  const std::vector<Case> cases = {
      {0, 0},
      {500 * ms, 0},
      {500 * ms + 1, 1},
      {500 * ms - 1, 0},
      {1500 * ms, 2},
      {2500 * ms, 2},
      {-500 * ms, 0},
      {-1500 * ms, -2},
      {-2500 * ms, -2},
      {-2500 * ms - 1, -3},
      {2147483647LL * DateTime::kTicksPerSecond, 2147483647},
      {-2147483648LL * DateTime::kTicksPerSecond, -2147483647 - 1},
  };
  // Opened before the first conversion, so the empty check covers every row and the later count of
  // one belongs to the overflow alone.
  LogCapture log;
  for (const Case& c : cases)
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(PlusTicks(zero, c.ticksFromZero)), c.expected)
        << c.ticksFromZero;
  EXPECT_TRUE(log.errors.empty());
  // Past 32 bits (2038-01-19 11:14:08 in this count): one error line and a missing clock.
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(PlusTicks(zero, 2147483648LL * DateTime::kTicksPerSecond)), 0);
  EXPECT_EQ(log.errors.size(), 1u);
  // 2040-01-01 is a Sunday and no calendar is loaded here, so the work-day answer can only come
  // from the missing-clock fallback.
  clock.SetLocal(At(2040, 1, 1, 10), kChina);
  EXPECT_EQ(AreaAdMgr::bjNow(), 0);
  EXPECT_TRUE(AreaAdMgr::Ins(world)->IsWorkDay());
}

TEST_F(AreaAdMgrTest, DateTimeFromSecondsAndFromText) {
  struct Case {
    int32_t offset;
    std::string text;
    DateTime expected;
    bool error;
  };
  // Seven zeros are appended to the text and the whole is read as ticks, so "60" becomes
  // 600000000. That is why "60 " fails while " 60" passes, and why 922337203686 overflows: with
  // its zeros it exceeds 9223372036854775807. 253402300800 still fits but lands on the first day
  // of year 10000. Each failure gives the same date as "0" and logs one error.
  const std::vector<Case> cases = {
      {kChina, "1728266400", At(2024, 10, 7, 10), false},
      {kUtc, "1728266400", At(2024, 10, 7, 2), false},
      {kChina, "0", At(1970, 1, 1, 8), false},
      {kChina, "", At(1970, 1, 1, 8), false},  // "" + seven zeros reads as 0
      {kChina, "-3600", At(1970, 1, 1, 7), false},
      {kChina, " 60", At(1970, 1, 1, 8, 1), false},
      {kChina, "60 ", At(1970, 1, 1, 8), true},  // the zeros land after the blank
      {kChina, "1.5", At(1970, 1, 1, 8), true},
      {kChina, "abc", At(1970, 1, 1, 8), true},
      {kChina, "922337203686", At(1970, 1, 1, 8), true},  // ticks past 64 bits
      {kChina, "253402300800", At(1970, 1, 1, 8), true},  // past year 9999
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    clock.SetUtcOffsetSeconds(c.offset);
    // A fresh capture for each case keeps one row's error out of the next row's count.
    LogCapture log;
    EXPECT_EQ(AreaAdMgr::GetDateTime(std::string_view(c.text)), c.expected);
    EXPECT_EQ(log.errors.size(), c.error ? 1u : 0u);
  }
  clock.SetUtcOffsetSeconds(kChina);
  EXPECT_EQ(AreaAdMgr::GetDateTime(int64_t{1728266400}), At(2024, 10, 7, 10));
  EXPECT_TRUE(AreaAdMgr::IsWeekendIn(int64_t{1728698400}));  // 2024-10-12 10:00 Beijing, Saturday
  // IsFreeTime looks at the hour alone: Saturday 10:00 is not free here, though InFreeTime says it
  // is for the same moment. Eleven hours later it is 21:00, past the evening limit.
  EXPECT_FALSE(AreaAdMgr::IsFreeTime(int64_t{1728698400}));
  EXPECT_TRUE(AreaAdMgr::IsFreeTime(int64_t{1728698400 + 11 * 3600}));
  LogCapture log;
  // The numeric overload has the same fallback as the text one when the seconds do not fit into
  // ticks.
  EXPECT_EQ(AreaAdMgr::GetDateTime(INT64_MAX), At(1970, 1, 1, 8));
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(AreaAdMgrTest, EmbeddedCalendarParsesIntoTheThirtyEightDaysOf2024) {
  struct Day {
    const char* date;
    bool holiday;
    const char* name;
    int32_t wage;
    bool after;
    int32_t rest;
  };
  // Rows are in calendar order, since they are compared by index. The make-up days have holiday
  // false and wage 1, and after is set just on those that follow their holiday. The rest values
  // are stored data, not gaps between dates: 2024-09-14 has 90 and the next day 91.
  const std::vector<Day> expected = {
      {"2024-01-01", true, "元旦", 3, false, 1},
      {"2024-02-04", false, "春节前补班", 1, false, 29},
      {"2024-02-10", true, "初一", 3, false, 35},
      {"2024-02-11", true, "初二", 3, false, 1},
      {"2024-02-12", true, "初三", 3, false, 1},
      {"2024-02-13", true, "初四", 2, false, 1},
      {"2024-02-14", true, "初五", 2, false, 1},
      {"2024-02-15", true, "初六", 2, false, 1},
      {"2024-02-16", true, "初七", 2, false, 1},
      {"2024-02-17", true, "初八", 2, false, 1},
      {"2024-02-18", false, "春节后补班", 1, true, 1},
      {"2024-04-04", true, "清明节", 3, false, 9},
      {"2024-04-05", true, "清明节", 2, false, 1},
      {"2024-04-06", true, "清明节", 2, false, 1},
      {"2024-04-07", false, "清明节后补班", 1, true, 1},
      {"2024-04-28", false, "劳动节前补班", 1, false, 21},
      {"2024-05-01", true, "劳动节", 3, false, 24},
      {"2024-05-02", true, "劳动节", 2, false, 1},
      {"2024-05-03", true, "劳动节", 3, false, 1},
      {"2024-05-04", true, "劳动节", 3, false, 1},
      {"2024-05-05", true, "劳动节", 3, false, 1},
      {"2024-05-11", false, "劳动节后补班", 1, true, 5},
      {"2024-06-08", true, "端午节", 2, false, 1},
      {"2024-06-09", true, "端午节", 2, false, 1},
      {"2024-06-10", true, "端午节", 3, false, 1},
      {"2024-09-14", false, "中秋节前补班", 1, false, 90},
      {"2024-09-15", true, "中秋节", 2, false, 91},
      {"2024-09-16", true, "中秋节", 2, false, 0},
      {"2024-09-17", true, "中秋节", 3, false, 0},
      {"2024-09-29", false, "国庆节前补班", 1, false, 11},
      {"2024-10-01", true, "国庆节", 3, false, 13},
      {"2024-10-02", true, "国庆节", 3, false, 1},
      {"2024-10-03", true, "国庆节", 3, false, 1},
      {"2024-10-04", true, "国庆节", 2, false, 0},
      {"2024-10-05", true, "国庆节", 2, false, 1},
      {"2024-10-06", true, "国庆节", 2, false, 1},
      {"2024-10-07", true, "国庆节", 2, false, 1},
      {"2024-10-12", false, "国庆节后补班", 1, true, 0},
  };
  LogCapture log;
  AreaAdMgr::Ins(world)->RequestSpecialDay();
  EXPECT_TRUE(log.errors.empty());
  // Read straight after the request, which therefore has to fill the static list before it
  // returns.
  const std::vector<SpecialDay>& days = AreaAdMgr::specialDayList.specialDays;
  // Fatal on purpose: front, back and the indexing below would read outside a shorter list.
  ASSERT_EQ(days.size(), 38u);
  EXPECT_EQ(days.front().date, "2024-01-01");
  EXPECT_EQ(days.back().date, "2024-10-12");
  for (size_t i = 0; i < expected.size(); ++i) {
    const Day& e = expected[i];
    SCOPED_TRACE(e.date);
    EXPECT_EQ(days[i].date, e.date);
    EXPECT_EQ(days[i].holiday, e.holiday);
    EXPECT_EQ(days[i].name, e.name);
    EXPECT_EQ(days[i].wage, e.wage);
    EXPECT_EQ(days[i].after, e.after);
    EXPECT_EQ(days[i].rest, e.rest);
  }
}

TEST_F(AreaAdMgrTest, ParseTakesOnlyDayObjectsThatStartWithHoliday) {
  // Member order varies; "target" is not a SpecialDay member; a day object that does not start
  // with "holiday" is not matched at all.
  const char* doc =
      R"({"code":0,"holiday":{)"
      R"("01-01":{"holiday":true,"date":"2024-01-01","wage":3},)"
      R"("01-02":{"date":"2024-01-02","holiday":true,"name":"x"},)"
      R"("01-03":{"holiday":false,"target":"元旦","after":true,"name":"补班","date":"2024-01-03"}}})";
  SpecialDayList list;
  std::string error;
  ASSERT_TRUE(SpecialDayList::Parse(doc, list, error)) << error;
  // The second object is skipped, so index 1 below is the day 01-03. Members absent from an object
  // keep their defaults, as name, rest and after do in the first.
  ASSERT_EQ(list.specialDays.size(), 2u);
  EXPECT_EQ(list.specialDays[0].date, "2024-01-01");
  EXPECT_EQ(list.specialDays[0].name, "");
  EXPECT_EQ(list.specialDays[0].rest, 0);
  EXPECT_FALSE(list.specialDays[0].after);
  EXPECT_EQ(list.specialDays[1].name, "补班");
  EXPECT_TRUE(list.specialDays[1].after);

  // A day with a member of the wrong type spoils the calendar, which then stays as it was.
  const char* bad =
      R"({"code":0,"holiday":{"01-01":{"holiday":true,"wage":"3","date":"2024-01-01"}}})";
  // Parses into the list that already holds two days, to show that a failed parse leaves the
  // target untouched. The error text gives the path to the bad member, with its index in the list.
  EXPECT_FALSE(SpecialDayList::Parse(bad, list, error));
  EXPECT_NE(error.find("specialDays[0].wage"), std::string::npos) << error;
  EXPECT_EQ(list.specialDays.size(), 2u);
}

TEST_F(AreaAdMgrTest, FindInfoMatchesTheCalendarDayWithTwoDigitMonthAndDay) {
  AreaAdMgr::Ins(world)->RequestSpecialDay();
  const SpecialDayList& list = AreaAdMgr::specialDayList;
  struct Case {
    DateTime t;
    const char* date;  // nullptr: no entry
  };
  // The first two rows are the first and last second of one day, so the time of day must not
  // matter. January and February dates need their leading zeros: "2024-1-1" would not equal the
  // stored "2024-01-01".
  const std::vector<Case> cases = {
      {At(2024, 1, 1, 0, 0, 0), "2024-01-01"},
      {At(2024, 1, 1, 23, 59, 59), "2024-01-01"},
      {At(2024, 2, 4, 12), "2024-02-04"},
      {At(2024, 10, 12, 21), "2024-10-12"},
      {At(2024, 1, 2), nullptr},
      {At(2025, 1, 1), nullptr},  // the calendar covers 2024 only
      {At(2023, 10, 1), nullptr},
  };
  for (const Case& c : cases) {
    const SpecialDay* day = list.FindInfo(c.t);
    if (!c.date) {
      EXPECT_EQ(day, nullptr) << c.t.ToString();
    } else {
      ASSERT_NE(day, nullptr) << c.t.ToString();
      EXPECT_EQ(day->date, c.date);
    }
  }
  // The zone matters for the lookup by seconds: this instant is 16:00 on 30 September in UTC, a
  // date with no entry.
  clock.SetUtcOffsetSeconds(kChina);
  const SpecialDay* nationalDay = list.FindInfo(int64_t{1727712000});  // 2024-10-01 00:00 Beijing
  ASSERT_NE(nationalDay, nullptr);
  EXPECT_EQ(nationalDay->name, "国庆节");
}

TEST_F(AreaAdMgrTest, InsReturnsTheSceneGateOrMakesOneThatSurvivesSceneLoads) {
  AreaAdMgr* made = AreaAdMgr::Ins(world);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "AreaAdMgr");
  EXPECT_TRUE(made->gameObject().dontDestroyOnLoad());
  // A second call must find the gate made by the first, not add another.
  EXPECT_EQ(AreaAdMgr::Ins(world), made);
  EXPECT_FALSE(made->是禁区);

  World other{WorldConfig{"", true, 1}};
  // A gate already placed in a world is returned whatever its object is called, and the one made
  // for the first world does not leak into this one.
  AreaAdMgr* placed = other.CreateGameObject("Services")->AddComponent<AreaAdMgr>();
  EXPECT_EQ(AreaAdMgr::Ins(other), placed);
}

// Needs neither clock nor world, so it does without the fixture. The two pairs give 6 (2 + 4) and
// 9 (1 + 8), which share no bit.
TEST(BlackADTypeTest, FlagsCombineAsBits) {
  const BlackADType policy = BlackADType::freeTime | BlackADType::Area;
  EXPECT_EQ(static_cast<uint32_t>(policy), 6u);
  EXPECT_TRUE(HasFlags(policy, BlackADType::Area));
  EXPECT_FALSE(HasFlags(policy, BlackADType::WorkDay));
  EXPECT_EQ(static_cast<uint32_t>(BlackADType::TimeStemp | BlackADType::WorkDay), 9u);
}

}  // namespace
