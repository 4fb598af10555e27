/*
 * Maps picture names to shape numbers and back through one table, a shape being its index plus one
 * so that 0 can mean no icon.
 */
#include "window/UiIcons.h"

namespace dh {

namespace {
// The order is the numbering: "rounded" at index 2 is shape 3, which OverlayPainter's
// kRoundedPanel repeats.
const char* const kNames[kUiIconCount] = {
    "circle", "ring", "rounded", "triangle", "arrow_up", "arrow_down", "cross", "check",
    "gear",   "eye",  "camera",  "bolt",     "skull",    "ghost",      "devil", "chick",
    "bullet", "hand", "present", "star",     "heart",    "lock",       "drop",  "can",
    "letgo"};

// Only `a` is lowered, so `b` must already be lower case.
bool SameName(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}
}  // namespace

int UiIconShape(std::string_view name) {
  if (name.empty()) return 0;
  for (int i = 0; i < kUiIconCount; ++i)
    if (SameName(name, kNames[i])) return i + 1;
  return 0;
}

const char* UiIconName(int shape) {
  return shape >= 1 && shape <= kUiIconCount ? kNames[shape - 1] : "";
}

}  // namespace dh
