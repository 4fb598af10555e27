/*
 * Turns local time into UTC by subtracting the offset, scaled to ticks.
 */
#include "net/TestClock.h"

namespace dh {

void TestClock::SetLocal(const DateTime& local, int32_t utcOffsetSeconds) {
  offset_ = utcOffsetSeconds;
  utcTicks_ = local.ticks() - int64_t{utcOffsetSeconds} * DateTime::kTicksPerSecond;
}

}  // namespace dh
