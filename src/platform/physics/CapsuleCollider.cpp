/*
 * Holds a capsule's dimensions and hands them out as a ColliderShape; the setters ignore bad
 * values and keep the old one, while Awake logs bad scene values and replaces them with defaults.
 */
#include "physics/CapsuleCollider.h"

#include <cmath>

#include "core/Log.h"
#include "core/Reflect.h"

namespace dh {

DH_REFLECT(CapsuleCollider) {
  t.Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float r) {
  // NaN is refused too, since r > 0 is false for it; an unchanged radius returns before
  // ShapeChanged, sparing a rebuild.
  if (!(r > 0) || !std::isfinite(r) || r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (!(h >= 0) || !std::isfinite(h) || h == height_) return;
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2 || axis == direction_) return;
  direction_ = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape sh;
  sh.kind = ColliderShape::Kind::Capsule;
  sh.center = center();
  sh.radius = radius_;
  // Passed on unclamped: with radius 0.5, a height of 0.6 stays 0.6 though the two ends alone span
  // 1.
  sh.height = height_;
  sh.direction = direction_;
  return sh;
}

void CapsuleCollider::Awake() {
  const std::string where = "CapsuleCollider on '" + gameObject().name() + "': ";
  if (!(radius_ > 0) || !std::isfinite(radius_)) {
    Log::Error(where + "radius is not a positive number; using 0.5");
    radius_ = 0.5f;
  }
  // Checked apart from the radius, so a height below twice the radius is kept.
  if (!(height_ >= 0) || !std::isfinite(height_)) {
    Log::Error(where + "height is not a number of 0 or more; using 2");
    height_ = 2;
  }
  if (direction_ < 0 || direction_ > 2) {
    Log::Error(where + "direction " + std::to_string(direction_) +
               " is not 0 (X), 1 (Y) or 2 (Z); using 1");
    direction_ = 1;
  }
}

}  // namespace dh
