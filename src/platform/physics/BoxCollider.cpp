/*
 * Keeps a box's extents finite and non-negative on both ways in: SetSize filters values set from
 * code, and Awake repairs the reflected field. shape() copies the result out.
 */
#include "physics/BoxCollider.h"

#include <cmath>

#include "core/Log.h"
#include "core/Reflect.h"

namespace dh {

DH_REFLECT(BoxCollider) { t.Field("size", &BoxCollider::size_); }

void BoxCollider::SetSize(Vec3 s) {
  if (!IsFinite(s)) return;
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  // An unchanged size returns early, so ShapeChanged() is not called.
  if (s == size_) return;
  size_ = s;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape sh;
  sh.kind = ColliderShape::Kind::Box;
  sh.center = center();
  sh.size = size_;
  return sh;
}

void BoxCollider::Awake() {
  // Tested first because NaN fails every < 0 comparison below.
  if (!IsFinite(size_)) {
    Log::Error("BoxCollider on '" + gameObject().name() +
               "': size is not a number; using [1, 1, 1]");
    size_ = Vec3::one();
  } else if (size_.x < 0 || size_.y < 0 || size_.z < 0) {
    Log::Error("BoxCollider on '" + gameObject().name() +
               "': negative size; using its absolute value");
    size_ = {std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)};
  }
}

}  // namespace dh
