#include "state/Alarm.h"

namespace duskhouse {

namespace {
// Plain pointers, set before main by the guard's registration: zero at load, never built.
Alarm::Guard guard_;
}  // namespace

void Alarm::SetGuard(Guard guard) { guard_ = guard; }

Alarm::Guard Alarm::guard() { return guard_; }

bool Alarm::Armed() { return guard_.armed && guard_.armed(); }

void Alarm::Raise() {
  if (guard_.raise) guard_.raise();
}

}  // namespace duskhouse
