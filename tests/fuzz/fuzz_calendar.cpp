// The holiday calendar parser, and the look-up of a day in what it read.
#include <string>

#include "FuzzSupport.h"
#include "services/AreaAdMgr.h"
#include "services/SpecialDayList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dh::fuzz::QuietLog();
  duskhouse::SpecialDayList list;
  std::string error;
  if (duskhouse::SpecialDayList::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                       list, error)) {
    list.FindInfo(int64_t{1728266400});  // 2024-10-07, a holiday in the real calendar
    list.FindInfo(int64_t{0});
  }
  return 0;
}
