/*
 * Keeps the sphere's radius positive and finite by two routes: SetRadius ignores a bad value and
 * keeps the old one, while Awake replaces one with 0.5.
 */
#include "physics/SphereCollider.h"

#include <cmath>

#include "core/Log.h"
#include "core/Reflect.h"

namespace dh {

DH_REFLECT(SphereCollider) { t.Field("radius", &SphereCollider::radius_); }

void SphereCollider::SetRadius(float r) {
  // Written as !(r > 0) because NaN fails every ordering comparison.
  if (!(r > 0) || !std::isfinite(r) || r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape sh;
  sh.kind = ColliderShape::Kind::Sphere;
  sh.center = center();
  sh.radius = radius_;
  return sh;
}

void SphereCollider::Awake() {
  if (!(radius_ > 0) || !std::isfinite(radius_)) {
    Log::Error("SphereCollider on '" + gameObject().name() + "': radius " +
               std::to_string(radius_) + " is not a positive number; using 0.5");
    radius_ = 0.5f;
  }
}

}  // namespace dh
