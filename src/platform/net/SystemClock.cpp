#include "net/SystemClock.h"

#include <chrono>
#include <ctime>

namespace dh {

int64_t SystemClock::UtcTicks() const {
  using namespace std::chrono;
  // system_clock counts from 1970-01-01 UTC (guaranteed since C++20, true of every libstdc++).
  return duration_cast<duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>>(
             system_clock::now().time_since_epoch())
      .count();
}

int32_t SystemClock::UtcOffsetSecondsAt(int64_t utcSeconds) const {
  const time_t t = static_cast<time_t>(utcSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace dh
