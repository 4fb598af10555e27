// A device clock that tests set: a fixed instant and a fixed zone offset.
#pragma once

#include "net/Clock.h"

namespace dh {

class TestClock : public Clock {
 public:
  TestClock() = default;
  // The instant at which the device in zone `utcOffsetSeconds` shows the wall-clock time
  // `local` (e.g. 10:00 on a device at +28800 is 02:00 UTC).
  TestClock(const DateTime& local, int32_t utcOffsetSeconds) { SetLocal(local, utcOffsetSeconds); }

  void SetUtcTicks(int64_t ticks) { utcTicks_ = ticks; }
  void SetUtcOffsetSeconds(int32_t offset) { offset_ = offset; }
  void SetLocal(const DateTime& local, int32_t utcOffsetSeconds);

  int64_t UtcTicks() const override { return utcTicks_; }
  int32_t UtcOffsetSecondsAt(int64_t) const override { return offset_; }

 private:
  int64_t utcTicks_ = 0;
  int32_t offset_ = 0;
};

}  // namespace dh
