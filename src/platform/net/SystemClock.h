// The real device clock: the system's real-time clock and the process's time zone (TZ, else
// /etc/localtime, as the C library resolves it).
#pragma once

#include "net/Clock.h"

namespace dh {

class SystemClock : public Clock {
 public:
  int64_t UtcTicks() const override;
  int32_t UtcOffsetSecondsAt(int64_t utcSeconds) const override;
};

}  // namespace dh
