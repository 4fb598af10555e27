// One day of the official calendar: a day off, or a make-up work day that moves a weekend's
// rest next to a holiday.
#pragma once

#include <cstdint>
#include <string>

namespace duskhouse {

struct SpecialDay {
  bool holiday = false;  // true: a day off; false: a make-up work day
  std::string name;      // "国庆节", "国庆节后补班", ...
  int32_t wage = 0;      // pay multiple for the day: 1, 2 or 3
  bool after = false;    // a make-up day that comes after its holiday
  std::string date;      // "2024-10-07"
  int32_t rest = 0;      // from the calendar's source; not used by the gate

  // Every member may be absent and then keeps its default; a member of the wrong type fails
  // the whole calendar.
  template <class V>
  void Members(V& v) {
    v.Optional("holiday", holiday)
        .Optional("name", name)
        .Optional("wage", wage)
        .Optional("after", after)
        .Optional("date", date)
        .Optional("rest", rest);
  }
};

}  // namespace duskhouse
