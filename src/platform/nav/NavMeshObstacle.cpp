/*
 * Works out the box an obstacle carves and signs the obstacle up with Navigation. LocalBox takes
 * the box from the fields or, when size is zero, from the joined bounds of the object's solid
 * colliders; WorldBox then moves it into world space through the object's transform. Both return
 * false with a reason when no usable box results. Awake registers the obstacle and OnDestroy takes
 * it out again.
 */
#include "nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "nav/NavCarve.h"
#include "nav/Navigation.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"

namespace dh {

DH_REFLECT(NavMeshObstacle) {
  t.Field("carve", &NavMeshObstacle::carve)
      .Field("size", &NavMeshObstacle::size)
      .Field("center", &NavMeshObstacle::center)
      .Field("margin", &NavMeshObstacle::margin);
}

namespace {

// The bounds of a collider's shape in its object's local space (before the object's scale).
bool ShapeBounds(const ColliderShape& s, Vec3& lo, Vec3& hi) {
  Vec3 half;
  switch (s.kind) {
    case ColliderShape::Kind::Box: half = s.size * 0.5f; break;
    case ColliderShape::Kind::Sphere: half = Vec3(s.radius, s.radius, s.radius); break;
    case ColliderShape::Kind::Capsule: {
      // A capsule is at least as long as it is wide: height 1 with radius 0.6 gives a half length
      // of 0.6, not 0.5.
      const float along = std::max(s.height * 0.5f, s.radius);
      half = Vec3(s.radius, s.radius, s.radius);
      if (s.direction == 0)
        half.x = along;
      else if (s.direction == 2)
        half.z = along;
      else
        half.y = along;
      break;
    }
    case ColliderShape::Kind::Mesh:
      if (s.triangles && !s.triangles->empty()) {
        lo = hi = (*s.triangles)[0];
        for (const Vec3& p : *s.triangles) {
          lo = Vec3::Min(lo, p);
          hi = Vec3::Max(hi, p);
        }
        lo += s.center;
        hi += s.center;
        return true;
      }
      // The renderer's primitives, as render/PrimitiveType.h sizes them.
      switch (s.primitive) {
        case 0: half = Vec3(0.5f, 0.5f, 0.5f); break;  // cube
        case 1: half = Vec3(0.5f, 0.5f, 0.5f); break;  // sphere
        case 2:
        case 3: half = Vec3(0.5f, 1.0f, 0.5f); break;  // capsule, cylinder
        case 4: half = Vec3(5.0f, 0.0f, 5.0f); break;  // plane
        case 5: half = Vec3(0.5f, 0.5f, 0.0f); break;  // quad
        default: return false;
      }
      break;
    default: return false;
  }
  lo = s.center - half;
  hi = s.center + half;
  return true;
}

bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

NavMeshObstacle::NavMeshObstacle() = default;
NavMeshObstacle::~NavMeshObstacle() = default;

bool NavMeshObstacle::LocalBox(Vec3& c, Vec3& s, std::string* why) const {
  if (!IsFinite(size) || !IsFinite(center)) {
    if (why) *why = "size and center must be finite numbers";
    return false;
  }
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(margin >= 0 && margin <= 10)) {
    if (why) *why = "margin must be 0..10 m";
    return false;
  }
  // Only an all-zero size falls through to the colliders, and `center` then plays no part; a size
  // such as (1, 0, 1) is refused below.
  if (size != Vec3::zero()) {
    if (!Positive(size.x) || !Positive(size.y) || !Positive(size.z)) {
      if (why) *why = "size must be above 0 on every axis (or all 0 to take the colliders' bounds)";
      return false;
    }
    c = center;
    s = size;
    return true;
  }
  bool any = false;
  Vec3 lo, hi;
  for (const auto& comp : gameObject().components()) {
    const auto* col = dynamic_cast<const Collider*>(comp.get());
    if (!col || col->isTrigger() || dynamic_cast<const CharacterController*>(col)) continue;
    Vec3 a, b;
    if (!ShapeBounds(col->shape(), a, b)) continue;
    // The first collider sets the bounds outright; joining it with the unset lo and hi could
    // stretch the box to a point no collider reaches.
    lo = any ? Vec3::Min(lo, a) : a;
    hi = any ? Vec3::Max(hi, b) : b;
    any = true;
  }
  if (!any) {
    if (why) *why = "size is 0 and the object has no solid collider to take the box from";
    return false;
  }
  // A flat collider (a quad, a plane) still stands in the way: give it a hair of depth.
  s = Vec3::Max(hi - lo, Vec3(0.01f, 0.01f, 0.01f));
  // Taken from the bounds before padding, so a flat collider gets half of its 0.01 on each side.
  c = (lo + hi) * 0.5f;
  return true;
}

bool NavMeshObstacle::WorldBox(NavCarveBox& out, std::string* why) const {
  Vec3 c, s;
  if (!LocalBox(c, s, why)) return false;
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  out.center = t.TransformPoint(c);
  // A mirrored object has a negative scale, which must not turn the extents negative.
  out.size = Vec3(std::fabs(s.x * scale.x), std::fabs(s.y * scale.y), std::fabs(s.z * scale.z));
  out.rotation = t.rotation();
  out.margin = margin;
  // Catches a zero scale on any axis, and overflow.
  if (!IsFinite(out.center) || !IsFinite(out.size) ||
      !(out.size.x > 0 && out.size.y > 0 && out.size.z > 0)) {
    if (why) *why = "its object's scale leaves no box";
    return false;
  }
  return true;
}

void NavMeshObstacle::Awake() {
  // Without a Navigation nav_ stays null and the obstacle is not registered.
  nav_ = world().Get<Navigation>();
  if (nav_) nav_->AddObstacle(*this);
}

void NavMeshObstacle::OnDestroy() {
  if (nav_) nav_->RemoveObstacle(*this);
  nav_ = nullptr;
}

}  // namespace dh
