// The region and holiday gate: answers the questions an ad policy may ask about the present
// moment and place. Is it a work day by the Chinese official calendar? Is it free time (the
// evening, the night or a weekend)? Is the player in a restricted city? It shows and hides
// nothing itself.
//
// Use:
//   AreaAdMgr* gate = AreaAdMgr::Ins(world);
//   gate->CreateInstance();     // once: asks the geolocation service, loads the calendar
//   ... later frames: gate->是禁区, gate->IsWorkDay(), AreaAdMgr::InFreeTime() ...
//
// Time. The gate keeps its own notion of Beijing time, read from the device clock
// (net/Clock.h) by these rules: bjNow is the device's local wall-clock time counted in seconds
// from 1970-01-01 08:00 (taken as plain wall-clock values), and GetDateTime(bjNow) adds that
// many seconds to the device's local wall-clock time of 1970-01-01 00:00 UTC. On a device in
// China Standard Time this is the Beijing time; on a device at UTC offset o it is the local time
// plus (o - 8 h). A bjNow of exactly 0 counts as a missing clock: not free time, not weekend,
// work day.
//
// Region. The first RequestAdress asks "<geolocation host>/getIp" (Settings) once; the answer's
// city goes to the game log and sets 是禁区 when it is "深圳市", "成都市" or "南京市" exactly. A
// failed request (no connection, untrusted certificate, timeout, error status, oversized body)
// or an answer that does not read as AddressResponseBody (services/AddressResponseBody.h: every
// member present with its type) writes one error line "Failed to get city address: ..." and
// leaves 是禁区 false. There is no retry and no reset.
//
// Before the calendar is loaded IsWorkDay knows no special days and answers by the weekday and
// the hour alone. The calendar covers 2024; past it every day is answered that way.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Component.h"
#include "net/DateTime.h"
#include "services/SpecialDayList.h"

namespace dh {
class World;
struct WebResponse;
}  // namespace dh

namespace duskhouse {

class AreaAdMgr : public dh::Component {
  DH_COMPONENT(AreaAdMgr, dh::Component)
 public:
  static constexpr const char* kObjectName = "AreaAdMgr";
  static constexpr const char* kGeolocationPath = "/getIp";
  // Compared in this order, by exact text.
  static constexpr const char* kRestrictedCities[3] = {"深圳市", "成都市", "南京市"};

  // The gate: the AreaAdMgr the scene already holds, else a new object "AreaAdMgr" carrying
  // one and marked to survive scene loads.
  static AreaAdMgr* Ins(dh::World& world);

  // The region verdict: true once the geolocation answer names a restricted city.
  bool 是禁区 = false;

  // The parsed calendar, shared by every instance; empty until some RequestSpecialDay.
  static SpecialDayList specialDayList;
  // The embedded calendar document: the 38 special days of 2024.
  static const std::string_view holidayMsg;

  // RequestAdress, then RequestSpecialDay. A second call changes nothing.
  void CreateInstance();
  // Starts the geolocation request the first time; later calls do nothing.
  void RequestAdress();
  // Parses holidayMsg into specialDayList the first time; later calls do nothing.
  void RequestSpecialDay();

  // ---- the gate's clock ----
  // Seconds of Beijing time since the epoch, by the rules above; 0 for a missing clock.
  static int64_t bjNow();
  // The wall-clock time t minus 1970-01-01 08:00:00, in whole seconds (nearest, ties to even).
  // A result outside 32 bits writes an error line and gives 0.
  static int32_t GetTimeStamp(const dh::DateTime& t);
  // The device's local wall-clock time of 1970-01-01 00:00 UTC plus `seconds`. A result outside
  // years 1 to 9999 writes an error line and gives that time itself.
  static dh::DateTime GetDateTime(int64_t seconds);
  // As above, from decimal text ("1728266400"), by appending seven zeros (seconds to 100-ns
  // ticks) and reading the whole as one 64-bit number. Text that does not read writes an error
  // line and gives the local time of the epoch.
  static dh::DateTime GetDateTime(std::string_view seconds);

  // Hour before 7 or from 20 on: 20:00 to 06:59:59.
  static bool IsFreeTime(const dh::DateTime& t);
  static bool IsFreeTime(int64_t seconds);
  // Saturday or Sunday.
  static bool IsWeekendIn(const dh::DateTime& t);
  static bool IsWeekendIn(int64_t seconds);

  // Free time of day or weekend, now.
  static bool InFreeTime();
  // Saturday or Sunday, now.
  static bool IsWeekend();
  // Now a work day at working hours: a calendar day counts when it is a make-up work day (even
  // on a weekend) outside free time, never when it is a holiday; any other day is Monday to
  // Friday 07:00 to 19:59.
  bool IsWorkDay() const;

  // Tests: forgets the parsed calendar.
  static void ResetStatics();

 private:
  void OnAddress(const dh::WebResponse& response);

  bool 禁区判断 = false;           // the geolocation request has been started
  bool gotSpecialDayInfo = false;  // this instance has loaded the calendar
};

}  // namespace duskhouse
