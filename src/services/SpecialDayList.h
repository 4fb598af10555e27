// The parsed holiday calendar: its days in document order, and the look-up of one day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/DateTime.h"
#include "services/SpecialDay.h"

namespace duskhouse {

struct SpecialDayList {
  std::vector<SpecialDay> specialDays;

  template <class V>
  void Members(V& v) {
    v("specialDays", specialDays);
  }

  // The first day whose date is t's calendar day ("2024-10-07"), or null.
  const SpecialDay* FindInfo(const dh::DateTime& t) const;
  // The same for a gate timestamp, turned into a date-time as AreaAdMgr::GetDateTime does.
  const SpecialDay* FindInfo(int64_t seconds) const;

  // Reads a calendar document of the form
  //   {"code":0,"holiday":{"10-07":{"holiday":true,"name":"国庆节",...}, ...}}
  // Only the day objects whose first member is "holiday" are taken, in document order. False
  // (and `out` unchanged) when the days do not read; `error` says why.
  static bool Parse(std::string_view document, SpecialDayList& out, std::string& error);
};

}  // namespace duskhouse
