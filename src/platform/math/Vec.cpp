/*
 * Computes the interpolation, stepping and angle helpers that are too long for the header. The
 * angle functions build on one another: Repeat wraps a value, DeltaAngle turns that into a signed
 * shortest turn, and the angle versions of stepping and blending add it to the current angle.
 * Nothing is stored between calls; SmoothDamp's velocity belongs to the caller.
 */
#include "math/Vec.h"

#include <algorithm>

namespace dh {

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vec3 Vec3::MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
  Vec3 d = to - from;
  float m = d.magnitude();
  if (m <= maxDelta || m < 1e-9f) return to;
  return from + d / m * maxDelta;
}

float Vec3::Angle(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can carry the cosine slightly past 1, which acos would turn into NaN.
  float c = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 n) {
  float sq = n.sqrMagnitude();
  if (sq < 1e-15f) return v;
  return v - n * (Dot(v, n) / sq);
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Mathf {

float Repeat(float t, float length) {
  if (length <= 0) return 0;
  // floor rounds downwards, so negatives wrap too: -30 with length 360 gives 330. The clamp
  // absorbs rounding error.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // True when the step has passed the target; the value then snaps to it and the velocity drops to
  // zero.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace Mathf
}  // namespace dh
