// The device's calendar clock: the current instant and the device's time zone.
//
// This is not the game clock (core/Time.h). Only code that really wants the date reads it: the
// holiday gate, the daily sign-in and the stamina refill. Everything reads it through
// Clock::Device(), so a test can set the date and the zone:
//   TestClock clock(DateTime::FromCivil(2024, 10, 7, 2), 8 * 3600);   // 10:00 in UTC+8
//   Clock::SetDevice(&clock);  ...  Clock::SetDevice(nullptr);
// Forbidden: setting the device clock while another thread reads it (the game reads it on the
// main thread only).
#pragma once

#include <cstdint>

#include "net/DateTime.h"

namespace dh {

class Clock {
 public:
  virtual ~Clock() = default;

  // The current instant, in 100-ns ticks since 1970-01-01 00:00:00 UTC.
  virtual int64_t UtcTicks() const = 0;
  // The device zone's offset from UTC in effect at an instant (seconds since 1970 UTC),
  // daylight saving included: +28800 for China Standard Time.
  virtual int32_t UtcOffsetSecondsAt(int64_t utcSeconds) const = 0;

  // The device's local wall-clock time of an instant (100-ns ticks since 1970 UTC). An
  // instant past year 9999 (or before year 1) yields the nearest end of that range.
  DateTime ToLocal(int64_t utcTicks) const;
  // The device's local wall-clock time now.
  DateTime LocalNow() const { return ToLocal(UtcTicks()); }

  // The clock the game reads: the system clock unless a test has set another.
  static const Clock& Device();
  // Replaces the device clock; nullptr restores the system clock. The clock must outlive its
  // use. Returns the clock set before (nullptr for the system clock).
  static const Clock* SetDevice(const Clock* clock);
};

}  // namespace dh
