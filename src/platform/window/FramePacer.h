// The window loop's clock: real time between frames, and a cap on the frame rate for when
// the swap does not wait for the display (no vsync, virtual displays) or the game asks for a
// rate of its own.
#pragma once

#include <chrono>

namespace dh {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Seconds since the previous call; the first call returns `first` (nothing to measure yet).
  float Tick(float first = 1.0f / 60.0f);
  // Sleeps until 1/fps after the last Tick (fps <= 0: returns at once).
  void Wait(int fps) const;

 private:
  Clock::time_point last_{};
  bool started_ = false;
};

}  // namespace dh
