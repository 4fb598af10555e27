/*
 * Turns elapsed time into camera motion: a looping walk bob, a one-shot landing dip and a
 * field-of-view kick. Each object keeps its own progress, so the owner calls Setup on the bob and
 * the kick first and then advances all three step by step. The bob and the dip only return values
 * for the owner to apply, whereas the kick writes to the camera itself.
 */
#include "player/CameraBobs.h"

#include <cmath>

#include "math/Vec.h"
#include "render/Camera.h"

namespace duskhouse {

using dh::Vec3;

dh::AnimationCurve CurveControlledBob::DefaultCurve() {
  dh::AnimationCurve c;
  // A sine through its quarter points, with tangents that keep it round.
  const float s = 3.14159265f;  // the slope of sin(pi t) where it crosses 0
  c.keys = {{0, 0, s, s}, {0.5f, 1, 0, 0}, {1, 0, -s, -s}, {1.5f, -1, 0, 0}, {2, 0, s, s}};
  return c;
}

void CurveControlledBob::Setup(Vec3 originalLocalPosition, float bobBaseInterval) {
  original_ = originalLocalPosition;
  bobBaseInterval_ = bobBaseInterval > 0 ? bobBaseInterval : 1;
  // The curve must start at time 0, since the cycle wraps from its last key's time back to 0.
  period_ = Bobcurve.keys.empty() ? 0 : Bobcurve.keys.back().time;
  cyclePositionX_ = 0;
  cyclePositionY_ = 0;
}

Vec3 CurveControlledBob::DoHeadBob(float speed, float dt) {
  const float x = original_.x + Bobcurve.Evaluate(cyclePositionX_) * HorizontalBobRange;
  const float y = original_.y + Bobcurve.Evaluate(cyclePositionY_) * VerticalBobRange;
  const float advance = speed * dt / bobBaseInterval_;
  cyclePositionX_ += advance;
  // With a ratio of 2 the height runs through two cycles for each sideways one, which makes the
  // view trace a figure of eight.
  cyclePositionY_ += advance * VerticaltoHorizontalRatio;
  if (period_ > 0) {
    cyclePositionX_ = std::fmod(cyclePositionX_, period_);
    cyclePositionY_ = std::fmod(cyclePositionY_, period_);
  }
  return {x, y, original_.z};
}

void LerpControlledBob::DoBobCycle() {
  phase_ = 1;
  t_ = 0;
  offset_ = 0;
}

void LerpControlledBob::Tick(float dt) {
  if (phase_ == 0) return;
  const float d = BobDuration > 0 ? BobDuration : 0;
  if (d <= 0) {
    phase_ = 0;
    offset_ = 0;
    return;
  }
  t_ += dt;
  if (phase_ == 1) {
    if (t_ < d) {
      offset_ = dh::Mathf::Lerp(0, BobAmount, t_ / d);
      return;
    }
    phase_ = 2;
    // The time left over from the way down counts towards the way back: with 0.15 s each way, a t_
    // of 0.17 enters the return at 0.02.
    t_ -= d;
  }
  if (t_ < d) {
    offset_ = dh::Mathf::Lerp(BobAmount, 0, t_ / d);
  } else {
    phase_ = 0;
    offset_ = 0;
  }
}

void FOVKick::Setup(dh::Camera* camera) {
  // This becomes the resting value that kicks add to, so call Setup while the camera is not
  // widened.
  if (camera) originalFov_ = camera->fieldOfView;
  direction_ = 0;
  t_ = 0;
}

void FOVKick::KickUp() { direction_ = 1; }
void FOVKick::KickDown() { direction_ = -1; }

void FOVKick::Tick(dh::Camera* camera, float dt) {
  if (direction_ == 0 || !camera) return;
  // t is where the kick stands, in seconds of widening, so a kick reversed half-way turns back
  // from where it is.
  if (direction_ > 0) {
    t_ = std::fmin(t_ + dt, TimeToIncrease);
    if (t_ >= TimeToIncrease) direction_ = 0;
  } else {
    // Converts narrowing time into widening time: with 1 s up and 0.5 s down, t_ falls by 2 per
    // second. A zero TimeToDecrease gives a rate so large that the kick ends at once.
    const float rate = TimeToDecrease > 0 ? TimeToIncrease / TimeToDecrease : 1e6f;
    t_ = std::fmax(t_ - dt * rate, 0.0f);
    if (t_ <= 0) direction_ = 0;
  }
  const float f = TimeToIncrease > 0 ? t_ / TimeToIncrease : 1;
  camera->fieldOfView = originalFov_ + IncreaseCurve.Evaluate(f) * FOVIncrease;
}

}  // namespace duskhouse
