/*
 * Two one-time requests fill the gate's state, and questions about the present moment are answered
 * from the device clock. The geolocation answer arrives later through OnAddress and settles 是禁区,
 * while the embedded calendar is parsed on the spot into a list that all instances share. Each
 * such question turns the clock into seconds with GetTimeStamp and back into a date with
 * GetDateTime; IsWorkDay alone also consults the calendar. Failures are logged and leave the
 * ordinary answer in place.
 */
#include "services/AreaAdMgr.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/Settings.h"
#include "core/World.h"
#include "net/Clock.h"
#include "net/JsonRecordReader.h"
#include "net/WebRequests.h"
#include "services/AddressResponseBody.h"

namespace duskhouse {

using dh::Clock;
using dh::DateTime;
using dh::GameObject;
using dh::JsonRecordReader;
using dh::Log;
using dh::Settings;
using dh::WebRequests;
using dh::WebResponse;
using dh::World;

DH_REFLECT(AreaAdMgr) {
  t.Op("CreateInstance", &AreaAdMgr::CreateInstance)
      .Op("RequestAdress", &AreaAdMgr::RequestAdress)
      .Op("RequestSpecialDay", &AreaAdMgr::RequestSpecialDay);
}

SpecialDayList AreaAdMgr::specialDayList;

// The official days off and make-up work days of 2024, one object per day keyed by month and
// day. Each day object starts with "holiday"; the parse depends on it.
const std::string_view AreaAdMgr::holidayMsg = R"json({"code":0,"holiday":{
"01-01":{"holiday":true,"name":"元旦","wage":3,"date":"2024-01-01","rest":1},
"02-04":{"holiday":false,"after":false,"wage":1,"name":"春节前补班","target":"春节","date":"2024-02-04","rest":29},
"02-10":{"holiday":true,"wage":3,"name":"初一","date":"2024-02-10","rest":35},
"02-11":{"holiday":true,"name":"初二","wage":3,"date":"2024-02-11","rest":1},
"02-12":{"holiday":true,"date":"2024-02-12","name":"初三","wage":3,"rest":1},
"02-13":{"holiday":true,"wage":2,"name":"初四","date":"2024-02-13","rest":1},
"02-14":{"holiday":true,"name":"初五","wage":2,"date":"2024-02-14","rest":1},
"02-15":{"holiday":true,"date":"2024-02-15","name":"初六","wage":2,"rest":1},
"02-16":{"holiday":true,"wage":2,"name":"初七","date":"2024-02-16","rest":1},
"02-17":{"holiday":true,"name":"初八","wage":2,"date":"2024-02-17","rest":1},
"02-18":{"holiday":false,"after":true,"wage":1,"name":"春节后补班","target":"春节","date":"2024-02-18","rest":1},
"04-04":{"holiday":true,"wage":3,"name":"清明节","date":"2024-04-04","rest":9},
"04-05":{"holiday":true,"name":"清明节","wage":2,"date":"2024-04-05","rest":1},
"04-06":{"holiday":true,"date":"2024-04-06","name":"清明节","wage":2,"rest":1},
"04-07":{"holiday":false,"name":"清明节后补班","after":true,"wage":1,"date":"2024-04-07","target":"清明节","rest":1},
"04-28":{"holiday":false,"name":"劳动节前补班","wage":1,"after":false,"target":"劳动节","date":"2024-04-28","rest":21},
"05-01":{"holiday":true,"date":"2024-05-01","name":"劳动节","wage":3,"rest":24},
"05-02":{"holiday":true,"wage":2,"name":"劳动节","date":"2024-05-02","rest":1},
"05-03":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-03","rest":1},
"05-04":{"holiday":true,"date":"2024-05-04","name":"劳动节","wage":3,"rest":1},
"05-05":{"holiday":true,"wage":3,"name":"劳动节","date":"2024-05-05","rest":1},
"05-11":{"holiday":false,"name":"劳动节后补班","wage":1,"after":true,"target":"劳动节","date":"2024-05-11","rest":5},
"06-08":{"holiday":true,"date":"2024-06-08","name":"端午节","wage":2,"rest":1},
"06-09":{"holiday":true,"wage":2,"name":"端午节","date":"2024-06-09","rest":1},
"06-10":{"holiday":true,"name":"端午节","wage":3,"date":"2024-06-10","rest":1},
"09-14":{"holiday":false,"after":false,"wage":1,"name":"中秋节前补班","target":"中秋节","date":"2024-09-14","rest":90},
"09-15":{"holiday":true,"wage":2,"name":"中秋节","date":"2024-09-15","rest":91},
"09-16":{"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-16"},
"09-17":{"holiday":true,"date":"2024-09-17","name":"中秋节","wage":3},
"09-29":{"holiday":false,"name":"国庆节前补班","after":false,"wage":1,"date":"2024-09-29","target":"国庆节","rest":11},
"10-01":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-01","rest":13},
"10-02":{"holiday":true,"date":"2024-10-02","name":"国庆节","wage":3,"rest":1},
"10-03":{"holiday":true,"wage":3,"name":"国庆节","date":"2024-10-03","rest":1},
"10-04":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-04"},
"10-05":{"holiday":true,"date":"2024-10-05","name":"国庆节","wage":2,"rest":1},
"10-06":{"holiday":true,"wage":2,"name":"国庆节","date":"2024-10-06","rest":1},
"10-07":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-07","rest":1},
"10-12":{"holiday":false,"after":true,"wage":1,"name":"国庆节后补班","target":"国庆节","date":"2024-10-12"}
}})json";

namespace {

// GetDateTime from text multiplies by this same factor by appending seven zeros, so the two must
// agree.
constexpr int64_t kTicks = DateTime::kTicksPerSecond;
// 1970-01-01 08:00:00 as a plain wall-clock value: the zero of the gate's timestamps.
constexpr int64_t kBeijingEpochTicks = 8 * 3600 * kTicks;

// Rounds down rather than toward zero, so that with a positive divisor the remainder is never
// negative: FloorDiv(-1, 10) is 0 - 1 = -1, which leaves 9. GetTimeStamp's rounding relies on that
// for times before the epoch.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A 64-bit integer in decimal text: optional blanks around, an optional sign, digits, nothing
// else. Too large a number does not read.
bool ParseInt64(std::string_view s, int64_t& out) {
  size_t i = 0, n = s.size();
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (i < n && blank(s[i])) ++i;
  while (n > i && blank(s[n - 1])) --n;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Blanks alone or a lone sign have no digits and do not read.
  if (i == n) return false;
  // Accumulate negatively so that the most negative value reads too.
  int64_t v = 0;
  for (; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    const int digit = s[i] - '0';
    // The division truncates toward zero, so the bound is the lowest v for which v * 10 - digit
    // still fits. With v = -922337203685477580, digit 8 passes and gives exactly the minimum;
    // digit 9 raises the bound to -922337203685477579 and the text is refused.
    if (v < (std::numeric_limits<int64_t>::min() + digit) / 10) return false;
    v = v * 10 - digit;
  }
  if (!negative) {
    // The minimum has no positive counterpart, so negating it would overflow.
    if (v == std::numeric_limits<int64_t>::min()) return false;
    v = -v;
  }
  // Written on success only; a failed read leaves the caller's value alone.
  out = v;
  return true;
}

// The service's city as one log line of bounded length: control characters become blanks and
// a long text is cut at a character boundary.
std::string LogSafe(const std::string& text) {
  constexpr size_t kMaxBytes = 120;
  size_t end = text.size();
  if (end > kMaxBytes) {
    // The byte at the cut must start a UTF-8 character, otherwise the cut moves back to the start
    // of the one it would split. With one ASCII letter before three-byte characters, byte 120 lies
    // inside the character that starts at 118, so 118 bytes are kept.
    end = kMaxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string line = text.substr(0, end);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  if (end < text.size()) line += "...";
  return line;
}

DateTime LocalEpoch() { return Clock::Device().ToLocal(0); }

DateTime AddToLocalEpoch(int64_t ticks, std::string_view what) {
  const DateTime base = LocalEpoch();
  DateTime t;
  // The sum goes to a separate value, so the fallback is the untouched epoch.
  if (!base.TryAddTicks(ticks, t)) {
    Log::Error("AreaAdMgr: " + std::string(what) +
               " seconds from 1970 is outside years 1 to 9999; using 1970");
    return base;
  }
  return t;
}

}  // namespace

AreaAdMgr* AreaAdMgr::Ins(World& world) {
  // An object of that name without the component does not end the search; the lookup by type
  // follows, and only then is a gate created.
  if (GameObject* go = world.Find(kObjectName))
    if (AreaAdMgr* gate = go->GetComponent<AreaAdMgr>()) return gate;
  if (AreaAdMgr* gate = world.FindObjectOfType<AreaAdMgr>()) return gate;
  GameObject* go = world.CreateGameObject(kObjectName);
  // The verdict and the "already requested" flags live in the instance, so a gate lost with its
  // scene would be replaced by one that asks again.
  world.DontDestroyOnLoad(go);
  return go->AddComponent<AreaAdMgr>();
}

void AreaAdMgr::CreateInstance() {
  RequestAdress();
  RequestSpecialDay();
}

void AreaAdMgr::RequestAdress() {
  if (!禁区判断) {
    const Settings* settings = world().Get<Settings>();
    // The path brings its own leading slash, so trailing ones are removed from the host to avoid a
    // double slash.
    std::string host = settings ? settings->geolocationHost : Settings().geolocationHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    WebRequests* web = world().Get<WebRequests>();
    if (web) {
      // The answer comes back through a bare this, so it may only be delivered while this
      // component exists.
      web->Get(*this, host + kGeolocationPath, [this](const WebResponse& r) { OnAddress(r); });
    } else {
      Log::Error("Failed to get city address: this build has no web requests installed");
    }
  }
  // Set whether or not a request could be sent, so a build without web requests logs its error
  // once per instance.
  禁区判断 = true;
}

void AreaAdMgr::OnAddress(const WebResponse& response) {
  if (!response.ok()) {
    Log::Error("Failed to get city address: " + response.error);
    return;
  }
  AddressResponseBody body;
  std::string error;
  if (!JsonRecordReader::Parse(response.body, body, error)) {
    Log::Error("Failed to get city address: the answer from " + response.url + " does not read (" +
               error + "); the player counts as outside the restricted cities");
    return;
  }
  // Only the log gets the shortened, cleaned text; the comparison below uses the city as received.
  Log::Game(LogSafe(body.data.city));
  是禁区 = std::any_of(std::begin(kRestrictedCities), std::end(kRestrictedCities),
                       [&](const char* city) { return body.data.city == city; });
}

void AreaAdMgr::RequestSpecialDay() {
  // The flag belongs to the instance but the list is shared, so a second gate parses the same text
  // again and replaces the list with equal content.
  if (gotSpecialDayInfo) return;
  SpecialDayList list;
  std::string error;
  // Parsing into a local list keeps a failed parse from disturbing the shared one.
  if (SpecialDayList::Parse(holidayMsg, list, error)) {
    specialDayList = std::move(list);
  } else {
    Log::Error("AreaAdMgr: the built-in holiday calendar does not read (" + error +
               "); every day counts as ordinary");
  }
  // Set after a failure too: the text is constant, so another attempt would fail the same way.
  gotSpecialDayInfo = true;
}

// ---- clock ----

int64_t AreaAdMgr::bjNow() { return GetTimeStamp(Clock::Device().LocalNow()); }

int32_t AreaAdMgr::GetTimeStamp(const DateTime& t) {
  const int64_t diff = t.ticks() - kBeijingEpochTicks;  // no overflow: |ticks| < 2.6e18
  int64_t seconds = FloorDiv(diff, kTicks);
  const int64_t rest = diff - seconds * kTicks;  // 0 .. kTicks - 1
  // Ties go to the even second: 2.5 s gives 2 and 3.5 s gives 4. For -0.5 s the floor is -1 with
  // half a second left, and the odd -1 moves up to 0.
  if (rest > kTicks / 2 || (rest == kTicks / 2 && (seconds & 1))) ++seconds;
  // Checked after rounding, which can itself push the value over the limit. The 0 returned here is
  // what the callers of bjNow take for a missing clock.
  if (seconds < std::numeric_limits<int32_t>::min() ||
      seconds > std::numeric_limits<int32_t>::max()) {
    Log::Error("AreaAdMgr: the time " + t.ToString() +
               " does not fit a 32-bit timestamp; treating the clock as missing");
    return 0;
  }
  return static_cast<int32_t>(seconds);
}

DateTime AreaAdMgr::GetDateTime(int64_t seconds) {
  int64_t ticks;
  // A product that overflows is pinned to the end of the range, far outside years 1 to 9999, so
  // AddToLocalEpoch reports it and returns the epoch.
  if (__builtin_mul_overflow(seconds, kTicks, &ticks)) ticks = seconds < 0 ? INT64_MIN : INT64_MAX;
  return AddToLocalEpoch(ticks, std::to_string(seconds));
}

DateTime AreaAdMgr::GetDateTime(std::string_view seconds) {
  std::string ticksText(seconds);
  // "12" becomes "120000000", 12 seconds in ticks. Leading blanks still read, but trailing ones
  // end up inside the number and fail; empty text becomes plain zeros and gives the epoch.
  ticksText += "0000000";
  int64_t ticks = 0;
  if (!ParseInt64(ticksText, ticks)) {
    Log::Error("AreaAdMgr: \"" + std::string(seconds.substr(0, 64)) +
               "\" is not a whole number of seconds that fits; using 1970");
    return LocalEpoch();
  }
  return AddToLocalEpoch(ticks, std::string(seconds));
}

bool AreaAdMgr::IsFreeTime(const DateTime& t) { return t.hour() < 7 || t.hour() >= 20; }
bool AreaAdMgr::IsFreeTime(int64_t seconds) { return IsFreeTime(GetDateTime(seconds)); }
bool AreaAdMgr::IsWeekendIn(const DateTime& t) { return t.dayOfWeek() == 0 || t.dayOfWeek() == 6; }
bool AreaAdMgr::IsWeekendIn(int64_t seconds) { return IsWeekendIn(GetDateTime(seconds)); }

bool AreaAdMgr::InFreeTime() {
  const int64_t now = bjNow();
  if (now == 0) return false;
  // One clock reading serves both tests, so hour and weekday belong to the same moment. On a
  // device at UTC, noon is 4 hours past 08:00 and is added to 00:00, giving 04:00, which is free
  // time.
  const DateTime t = GetDateTime(now);
  return IsFreeTime(t) || IsWeekendIn(t);
}

bool AreaAdMgr::IsWeekend() {
  const int64_t now = bjNow();
  if (now == 0) return false;
  return IsWeekendIn(GetDateTime(now));
}

bool AreaAdMgr::IsWorkDay() const {
  const int64_t now = bjNow();
  if (now == 0) return true;
  const DateTime t = GetDateTime(now);
  // A listed day overrides the weekday. Sunday 2024-02-04 is a make-up day, so 10:00 is work time
  // and 21:00 is not; Tuesday 2024-10-01 is a holiday and is never work time.
  if (const SpecialDay* day = specialDayList.FindInfo(t)) return !IsFreeTime(t) && !day->holiday;
  // The same moment InFreeTime would read, without asking the clock twice.
  return !(IsFreeTime(t) || IsWeekendIn(t));
}

// Instances keep their gotSpecialDayInfo flag, so one that has already loaded the calendar will
// not refill the list; a new instance will.
void AreaAdMgr::ResetStatics() { specialDayList = SpecialDayList(); }

}  // namespace duskhouse
