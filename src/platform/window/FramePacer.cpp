#include "window/FramePacer.h"

#include <algorithm>
#include <thread>

namespace dh {

float FramePacer::Tick(bool count, float first) {
  const Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return first;
  }
  const float dt = std::chrono::duration<float>(now - last_).count();
  // Moves on for uncounted frames too, so a pause does not swell the next dt.
  last_ = now;
  if (count) {
    // Sample number kKept + 1 overwrites slot 0.
    times_[frames_ % kKept] = dt;
    ++frames_;
  }
  return dt;
}

bool FramePacer::Summary(float& median, float& p95) const {
  const size_t n = std::min(frames_, kKept);
  if (n < 2) return false;
  std::vector<float> sorted(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(n));
  std::sort(sorted.begin(), sorted.end());
  median = sorted[n / 2];
  p95 = sorted[std::min(n - 1, n * 95 / 100)];
  return true;
}

void FramePacer::Wait(int fps) const {
#ifdef __EMSCRIPTEN__
  // The browser paces the frames (one per display refresh, fewer in a hidden tab); a sleep
  // here would spin and freeze the page.
  (void)fps;
  return;
#endif
  if (fps <= 0 || !started_) return;
  const auto due =
      last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  if (Clock::now() < due) std::this_thread::sleep_until(due);
}

}  // namespace dh
