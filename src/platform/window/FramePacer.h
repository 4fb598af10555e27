// The window loop's clock: real time between frames, and a cap on the frame rate for when
// the swap does not wait for the display (no vsync, virtual displays) or the game asks for a
// rate of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace dh {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Seconds since the previous call; the first call returns `first` (nothing to measure yet).
  // `count`: whether the frame goes into the summary (paused frames do not).
  float Tick(bool count = true, float first = 1.0f / 60.0f);
  // Sleeps until 1/fps after the last Tick (fps <= 0: returns at once).
  void Wait(int fps) const;

  // The measured frame times (the last kKept of them) as seconds: median and 95th
  // percentile; false before two frames.
  bool Summary(float& median, float& p95) const;
  size_t frames() const { return frames_; }

  static constexpr size_t kKept = 1 << 14;

 private:
  Clock::time_point last_{};
  bool started_ = false;
  std::vector<float> times_ = std::vector<float>(kKept);  // ring of measured frame times
  size_t frames_ = 0;
};

}  // namespace dh
