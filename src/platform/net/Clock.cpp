/*
 * Converts UTC ticks to local time, clamped to the DateTime range, and holds the replaceable
 * process-wide clock.
 */
#include "net/Clock.h"

#include "net/SystemClock.h"

namespace dh {

namespace {
const Clock* gDevice = nullptr;

// Rounds down, not towards zero: -7 / 2 gives -4, so times before tick 0 fall in the right second.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

DateTime Clock::ToLocal(int64_t utcTicks) const {
  const int64_t offsetTicks = int64_t{UtcOffsetSecondsAt(FloorDiv(utcTicks, DateTime::kTicksPerSecond))} *
                              DateTime::kTicksPerSecond;
  int64_t local;
  // On overflow the sign of utcTicks tells which end was passed.
  if (__builtin_add_overflow(utcTicks, offsetTicks, &local)) local = utcTicks < 0 ? DateTime::kMinTicks : DateTime::kMaxTicks;
  if (local < DateTime::kMinTicks) local = DateTime::kMinTicks;
  if (local > DateTime::kMaxTicks) local = DateTime::kMaxTicks;
  DateTime t;
  DateTime::FromTicks(local, t);
  return t;
}

const Clock& Clock::Device() {
  static const SystemClock system;
  return gDevice ? *gDevice : system;
}

// The pointer is not owned; null restores the system clock.
const Clock* Clock::SetDevice(const Clock* clock) {
  const Clock* previous = gDevice;
  gDevice = clock;
  return previous;
}

}  // namespace dh
