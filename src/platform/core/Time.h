// The engine clock. Game logic reads this, never the wall clock.
#pragma once

namespace dh {

class Time {
 public:
  // Seconds of game time the current frame covers (the fixed step inside FixedUpdate).
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }  // 0.02 s
  // Game time since the world started, in seconds (scaled).
  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  float realtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
  int frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  // 0 pauses game time; values below 0 are treated as 0.
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // Frames longer than this are clamped, so a stall does not fire a burst of fixed steps.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class World;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double fixedAccumulator_ = 0;
  int frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace dh
