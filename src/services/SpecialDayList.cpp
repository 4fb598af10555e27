#include "services/SpecialDayList.h"

#include <cstdio>
#include <regex>

#include "net/JsonRecordReader.h"
#include "services/AreaAdMgr.h"

namespace duskhouse {

using dh::DateTime;
using dh::JsonRecordReader;

const SpecialDay* SpecialDayList::FindInfo(const DateTime& t) const {
  char key[24];
  const int n = std::snprintf(key, sizeof key, "%d-%02d-%02d", t.year(), t.month(), t.day());
  const std::string_view date(key, n > 0 ? static_cast<size_t>(n) : 0);
  for (const SpecialDay& d : specialDays)
    if (d.date == date) return &d;
  return nullptr;
}

const SpecialDay* SpecialDayList::FindInfo(int64_t seconds) const {
  return FindInfo(AreaAdMgr::GetDateTime(seconds));
}

bool SpecialDayList::Parse(std::string_view document, SpecialDayList& out, std::string& error) {
  // Each day is a flat object that starts with "holiday"; the outer object starts with "code"
  // and never matches. The braces are escaped because libstdc++ rejects a lone '{'.
  static const std::regex kDay(R"(\{"holiday"[^}]*\},?)");
  std::string list = "{\"specialDays\":[";
  using It = std::regex_iterator<std::string_view::const_iterator>;
  for (It it(document.begin(), document.end(), kDay), end; it != end; ++it) list.append(it->str());
  list += "]}";
  return JsonRecordReader::Parse(list, out, error);
}

}  // namespace duskhouse
