// The small calculators the first-person controller moves its camera with: the head bob while
// walking, the dip on landing and the field-of-view kick. Plain objects owned by the
// controller; their settings come with the player object's data.
#pragma once

#include "core/FieldTypes.h"
#include "math/Vec.h"

namespace dh {
class Camera;
}  // namespace dh

namespace duskhouse {

// The camera's local position along a periodic curve: sideways at one rate, up and down at
// `VerticaltoHorizontalRatio` times that rate, one period per `bobBaseInterval` of bob speed.
class CurveControlledBob {
 public:
  float HorizontalBobRange = 0.05f;              // metres at the curve's peak
  float VerticalBobRange = 0.06f;                // metres at the curve's peak
  dh::AnimationCurve Bobcurve = DefaultCurve();  // one period from its first to its last key
  float VerticaltoHorizontalRatio = 2;

  // `originalLocalPosition` is the camera's rest position; `bobBaseInterval` the step-cycle
  // distance of one period (> 0).
  void Setup(dh::Vec3 originalLocalPosition, float bobBaseInterval);
  // The camera's local position for this step, then advances the cycle by speed x dt.
  dh::Vec3 DoHeadBob(float speed, float dt);

  static dh::AnimationCurve DefaultCurve();  // a sine: 0, 1, 0, -1, 0 over 2 units

 private:
  float cyclePositionX_ = 0;
  float cyclePositionY_ = 0;
  float bobBaseInterval_ = 1;
  float period_ = 2;
  dh::Vec3 original_;
};

// A short dip of the camera on landing: down to BobAmount over BobDuration, back over as long.
class LerpControlledBob {
 public:
  float BobDuration = 0.15f;  // seconds each way
  float BobAmount = 0.1f;     // metres

  void DoBobCycle();                        // starts (or restarts) the dip
  void Tick(float dt);                      // advances a running dip
  float Offset() const { return offset_; }  // metres the camera is lowered by now
  bool running() const { return phase_ != 0; }

 private:
  int phase_ = 0;  // 0 idle, 1 going down, 2 coming back
  float t_ = 0;
  float offset_ = 0;
};

// Widens the field of view when the walk turns into a run and narrows it back.
class FOVKick {
 public:
  float FOVIncrease = 3;     // degrees at full kick
  float TimeToIncrease = 1;  // seconds
  float TimeToDecrease = 1;  // seconds
  dh::AnimationCurve IncreaseCurve = dh::AnimationCurve::Linear(0, 0, 1, 1);

  void Setup(dh::Camera* camera);
  void KickUp();
  void KickDown();
  void Tick(dh::Camera* camera, float dt);

 private:
  float originalFov_ = 60;
  int direction_ = 0;  // +1 widening, -1 narrowing, 0 at rest
  float t_ = 0;
};

}  // namespace duskhouse
