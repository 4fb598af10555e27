// Names for the four tests of the region and holiday gate, as bit flags that an ad policy can
// combine ("skip the ad in free time or in a restricted city"). The gate itself neither takes
// nor returns them.
#pragma once

#include <cstdint>

namespace duskhouse {

enum class BlackADType : uint32_t {
  TimeStemp = 1,  // the clock
  freeTime = 2,   // free time of day or weekend
  Area = 4,       // restricted city
  WorkDay = 8,    // work day
};

constexpr BlackADType operator|(BlackADType a, BlackADType b) {
  return static_cast<BlackADType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr BlackADType operator&(BlackADType a, BlackADType b) {
  return static_cast<BlackADType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// True when `set` holds every flag of `flags`.
constexpr bool HasFlags(BlackADType set, BlackADType flags) { return (set & flags) == flags; }

}  // namespace duskhouse
