#include "window/FramePacer.h"

#include <thread>

namespace dh {

float FramePacer::Tick(float first) {
  const Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return first;
  }
  const float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return dt;
}

void FramePacer::Wait(int fps) const {
  if (fps <= 0 || !started_) return;
  const auto due = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  if (Clock::now() < due) std::this_thread::sleep_until(due);
}

}  // namespace dh
