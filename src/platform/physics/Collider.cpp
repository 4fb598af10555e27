/*
 * Ties a collider to the physics world over its lifetime and turns its shape into world-space
 * triangles. OnEnable looks up the PhysicsWorld, keeps it in physics_ and hands the collider to
 * its BulletWorld. While proxy_ is 0 or more, setters pass changes on through ShapeChanged.
 * GetWorldTriangles works from shape() and the transform instead, with boxes, spheres and capsules
 * built through AddFacing.
 */
#include "physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/BulletWorld.h"
#include "physics/CharacterController.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "render/PrimitiveMesh.h"
#include "render/PrimitiveType.h"

namespace dh {

DH_REFLECT(Collider) {
  t.Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
}

namespace {

// Appends triangle (a, b, c) turned so that it faces away from `inside`.
void AddFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, std::vector<Vec3>& out) {
  // The cross product is twice the area long, so slivers below about 5e-8 square metres are
  // dropped. This removes the collapsed triangles at a capsule's poles.
  Vec3 n = Vec3::Cross(b - a, c - a);
  if (n.sqrMagnitude() < 1e-14f) return;
  if (Vec3::Dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// A capsule (a sphere when cylinder is 0) around `centre` along the unit `axis`.
void AppendCapsule(Vec3 centre, Vec3 axis, float radius, float cylinder, std::vector<Vec3>& out) {
  constexpr int kSlices = 12;
  constexpr int kStacks = 4;  // per half sphere
  // Crossing with up would give almost nothing for a near-vertical axis, so right is used there.
  Vec3 u = std::fabs(axis.y) < 0.9f ? Vec3::Cross(axis, Vec3::up()).normalized()
                                    : Vec3::Cross(axis, Vec3::right()).normalized();
  Vec3 v = Vec3::Cross(axis, u);
  // Rings from the bottom pole to the top pole; each ring knows its centre on the axis.
  struct Ring {
    Vec3 middle;
    float r;
  };
  // Each half brings its own equator ring, 10 in all. The band between rings 4 and 5 is the
  // cylinder wall; with cylinder 0 they coincide and AddFacing drops it.
  Ring rings[2 * (kStacks + 1)];
  int count = 0;
  for (int half = 0; half < 2; ++half) {
    const float sign = half == 0 ? -1.0f : 1.0f;
    const Vec3 cap = centre + axis * (sign * cylinder * 0.5f);
    for (int i = 0; i <= kStacks; ++i) {
      const int k = half == 0 ? kStacks - i : i;  // bottom: pole first; top: equator first
      const float phi = static_cast<float>(k) / kStacks * Mathf::PI * 0.5f;
      // With radius 0.5 and k = 2, phi is 45 degrees: the ring lies 0.354 beyond the cap centre
      // and is 0.354 wide in radius.
      rings[count++] = {cap + axis * (sign * std::sin(phi) * radius), std::cos(phi) * radius};
    }
  }
  auto point = [&](const Ring& ring, int s) {
    const float a = static_cast<float>(s) / kSlices * 2 * Mathf::PI;
    return ring.middle + (u * std::cos(a) + v * std::sin(a)) * ring.r;
  };
  for (int i = 0; i + 1 < count; ++i) {
    const Vec3 inside = (rings[i].middle + rings[i + 1].middle) * 0.5f;
    for (int s = 0; s < kSlices; ++s) {
      Vec3 a = point(rings[i], s), b = point(rings[i], s + 1);
      Vec3 c = point(rings[i + 1], s), d = point(rings[i + 1], s + 1);
      AddFacing(a, b, d, inside, out);
      AddFacing(a, d, c, inside, out);
    }
  }
}

}  // namespace

void Collider::SetTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 c) {
  // A NaN or infinite offset is refused and the old one stays.
  if (!IsFinite(c) || center_ == c) return;
  center_ = c;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // A controller moves itself, so it belongs to no body even below a Rigidbody.
  if (ComponentCast<CharacterController>(this)) return nullptr;
  return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged() {
  if (physics_ && proxy_ >= 0) physics_->bullet().ColliderChanged(*this);
}

void Collider::OnEnable() {
  PhysicsWorld* p = world().Get<PhysicsWorld>();
  if (!p) return;
  physics_ = p;
  p->bullet().AddCollider(*this);
}

void Collider::OnDisable() {
  // physics_ stays set after this, so it alone does not prove registration; physics() tests proxy_
  // too.
  if (!physics_) return;
  physics_->bullet().RemoveCollider(*this);
}

void Collider::OnDestroy() {
  // Asks the world rather than physics_, so that a collider never enabled is reported as well.
  // Clearing physics_ afterwards keeps the destructor from removing it again.
  if (PhysicsWorld* p = world().Get<PhysicsWorld>()) p->bullet().ColliderDestroyed(*this);
  physics_ = nullptr;
}

Collider::~Collider() {
  if (physics_ && proxy_ >= 0) physics_->bullet().RemoveCollider(*this);
}

void Collider::GetWorldTriangles(std::vector<Vec3>& out) const {
  const Transform& t = transform();
  // A controller gives the capsule it stands with now, upright and without the object's scale
  // applied here.
  if (auto* cc = dynamic_cast<const CharacterController*>(this)) {
    Vec3 centre;
    float r, cyl;
    cc->GetCapsule(centre, r, cyl);
    AppendCapsule(centre, Vec3::up(), r, cyl, out);
    return;
  }
  const ColliderShape sh = shape();
  const Vec3 s = t.lossyScale();
  const Quat q = t.rotation();
  const Vec3 centre = t.position() + q * Vec3::Scale(sh.center, s);
  switch (sh.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 h = Vec3::Scale(sh.size, s) * 0.5f;
      Vec3 corner[8];
      for (int i = 0; i < 8; ++i)
        corner[i] =
            centre + q * Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
      // Corner bits 0, 1 and 2 choose +x, +y and +z, so corner 5 is (+x, -y, +z). Each row walks
      // around its face; its winding is free because AddFacing turns the triangles.
      static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
      for (const auto& f : kFaces) {
        AddFacing(corner[f[0]], corner[f[1]], corner[f[2]], centre, out);
        AddFacing(corner[f[0]], corner[f[2]], corner[f[3]], centre, out);
      }
      break;
    }
    case ColliderShape::Kind::Sphere:
      AppendCapsule(centre, Vec3::up(),
                    sh.radius * std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z))),
                    0, out);
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(sh.direction, 0, 2);
      Vec3 dir;
      dir[axis] = 1;
      const float along = std::fabs(s[axis]);
      const float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
      const float r = sh.radius * across;
      // Height 2 and radius 0.5 along Y at scale (1, 1, 3) give r = 1.5 and a length of 2 - 3 =
      // -1, clamped to 0: a sphere.
      AppendCapsule(centre, q * dir, r, std::max(0.0f, sh.height * along - 2 * r), out);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      const Mat4& m = t.localToWorldMatrix();
      // An odd number of negative scales flips the winding, so push swaps b and c to keep normals
      // outward. AddFacing cannot do this, as a mesh may be concave.
      const bool mirrored = s.x * s.y * s.z < 0;
      auto push = [&](Vec3 a, Vec3 b, Vec3 c) {
        out.push_back(m.MultiplyPoint(a + sh.center));
        out.push_back(m.MultiplyPoint((mirrored ? c : b) + sh.center));
        out.push_back(m.MultiplyPoint((mirrored ? b : c) + sh.center));
      };
      if (sh.primitive >= 0 && sh.primitive < static_cast<int>(PrimitiveType::Count)) {
        const PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<PrimitiveType>(sh.primitive));
        auto at = [&](uint16_t i) {
          const float* p = mesh.vertices[i].position;
          return Vec3(p[0], p[1], p[2]);
        };
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
          push(at(mesh.indices[i]), at(mesh.indices[i + 1]), at(mesh.indices[i + 2]));
      } else if (sh.triangles) {
        const auto& tri = *sh.triangles;
        for (size_t i = 0; i + 2 < tri.size(); i += 3) push(tri[i], tri[i + 1], tri[i + 2]);
      }
      break;
    }
    case ColliderShape::Kind::None: break;
  }
}

}  // namespace dh
