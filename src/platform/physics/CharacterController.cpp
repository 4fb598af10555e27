#include "physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/BulletWorld.h"
#include "physics/ControllerColliderHit.h"
#include "physics/PhysicsWorld.h"

namespace dh {

DH_REFLECT(CharacterController) {
  t.Field("height", &CharacterController::height_)
      .Field("radius", &CharacterController::radius_)
      .Field("stepOffset", &CharacterController::stepOffset_)
      .Field("slopeLimit", &CharacterController::slopeLimit_)
      .Field("skinWidth", &CharacterController::skinWidth_);
}

namespace {
// Collide-and-slide passes per leg of a Move: a corner takes two, a third catches the rest.
constexpr int kMaxPasses = 4;
// A step is taken when it ends no higher than stepOffset plus this.
constexpr float kStepTolerance = 0.01f;
constexpr float kTiny = 1e-5f;

Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

// One way of carrying out a Move (without and with stepping up), so the two can be compared.
struct CharacterController::Attempt {
  Vec3 pos;  // capsule centre
  CollisionFlags flags = CollisionFlags::None;
  bool blocked = false;       // the side motion ran into a wall or a slope too steep to walk
  bool steepLanding = false;  // came down on a slope too steep to stand on
  bool landed = false;        // came down on walkable ground
  float groundY = 0;          // height of what it came down on
  float travelled = 0;        // metres moved so far
  Vec3 moveDirection;
  ControllerColliderHit hits[kMaxHits];
  int hitCount = 0;
};

// ---- fields ----

void CharacterController::SetHeight(float h) {
  if (!(h >= 0) || !std::isfinite(h)) return;
  height_ = h;  // grows or shrinks at the next Move
}

void CharacterController::SetRadius(float r) {
  if (!(r > 0) || !std::isfinite(r) || r == radius_) return;
  radius_ = r;
  cylinder_ = -1;
  ShapeChanged();
}

void CharacterController::SetStepOffset(float s) {
  if (s >= 0 && std::isfinite(s)) stepOffset_ = s;
}

void CharacterController::SetSlopeLimit(float deg) {
  if (std::isfinite(deg)) slopeLimit_ = std::clamp(deg, 0.0f, 180.0f);
}

void CharacterController::SetSkinWidth(float s) {
  if (s >= 0 && std::isfinite(s)) skinWidth_ = s;
}

void CharacterController::Sanitize() {
  const std::string where = "CharacterController on '" + gameObject().name() + "': ";
  if (!(radius_ > 0) || !std::isfinite(radius_)) {
    Log::Error(where + "radius is not a positive number; using 0.5");
    radius_ = 0.5f;
  }
  if (!(height_ >= 0) || !std::isfinite(height_)) {
    Log::Error(where + "height is not a number of 0 or more; using 2");
    height_ = 2;
  }
  if (!(stepOffset_ >= 0) || !std::isfinite(stepOffset_)) {
    Log::Error(where + "stepOffset is not a number of 0 or more; using 0.3");
    stepOffset_ = 0.3f;
  }
  if (!(slopeLimit_ >= 0 && slopeLimit_ <= 180)) {
    Log::Error(where + "slopeLimit is not between 0 and 180 degrees; using 45");
    slopeLimit_ = 45;
  }
  if (!(skinWidth_ >= 0) || !std::isfinite(skinWidth_)) {
    Log::Error(where + "skinWidth is not a number of 0 or more; using 0.08");
    skinWidth_ = 0.08f;
  }
}

void CharacterController::Awake() { Sanitize(); }

ColliderShape CharacterController::shape() const {
  ColliderShape sh;
  sh.kind = ColliderShape::Kind::Capsule;
  sh.center = center();
  sh.radius = radius_;
  sh.height = (cylinder_ >= 0 ? cylinder_ : desiredCylinder()) + 2 * radius_;
  sh.direction = 1;
  return sh;
}

float CharacterController::desiredCylinder() const { return std::max(0.0f, height_ - 2 * radius_); }

Vec3 CharacterController::CentreFromTransform() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * center();
}

void CharacterController::GetCapsule(Vec3& centre, float& radius, float& cylinder) const {
  centre = CentreFromTransform();
  radius = radius_;
  cylinder = cylinder_ >= 0 ? cylinder_ : desiredCylinder();
}

void CharacterController::PlaceCentre(Vec3 centre) {
  Transform& t = transform();
  t.SetPosition(centre - t.rotation() * center());
  ownVersion_ = t.version();
  lastCentre_ = centre;
}

// ---- outside changes ----

void CharacterController::OnEnable() {
  Collider::OnEnable();
  if (physics()) ResolveOutsidePose();
}

void CharacterController::ResolveOutsidePose() {
  PhysicsWorld* p = physics();
  if (!p) return;
  Transform& t = transform();
  if (haveLast_ && t.version() == ownVersion_) return;
  Vec3 now = CentreFromTransform();
  if (haveLast_) {
    const Vec3 delta = now - lastCentre_;
    const float dist = delta.magnitude();
    // A short shift (standing up with a lift) is swept with the shape that fitted where the
    // capsule was, so it cannot pass through a ceiling; a long one is a teleport.
    if (dist > kTiny && dist <= height_) {
      SweepHit hit;
      const Vec3 dir = delta / dist;
      if (p->bullet().SweepCapsule(*this, radius_, lastCylinder_, lastCentre_,
                                   now + dir * skinWidth_, hit) &&
          hit.distance - skinWidth_ < dist) {
        now = lastCentre_ + dir * std::max(0.0f, hit.distance - skinWidth_);
        PlaceCentre(now);
      }
    }
  }
  lastCentre_ = now;
  lastCylinder_ = cylinder_ >= 0 ? cylinder_ : desiredCylinder();
  haveLast_ = true;
  ownVersion_ = t.version();
  p->bullet().ControllerMoved(*this);
}

void CharacterController::Grow(Vec3& centre) {
  const float desired = desiredCylinder();
  const float current = cylinder_ >= 0 ? cylinder_ : desired;
  if (desired <= current + kTiny) {
    cylinder_ = desired;  // shrinking needs no room
    return;
  }
  BulletWorld& bw = physics()->bullet();
  const float delta = desired - current;
  // Room above the top cap and below the bottom one; grow evenly, then into what is left.
  auto room = [&](Vec3 from, Vec3 dir) {
    SweepHit hit;
    if (!bw.SweepCapsule(*this, radius_, 0, from, from + dir * (delta + skinWidth_), hit))
      return delta;
    return std::clamp(hit.distance - skinWidth_, 0.0f, delta);
  };
  const float upRoom = room(centre + Vec3::up() * (current * 0.5f), Vec3::up());
  const float downRoom = room(centre - Vec3::up() * (current * 0.5f), Vec3::down());
  float up = std::min(upRoom, delta * 0.5f);
  float down = std::min(downRoom, delta * 0.5f);
  float left = delta - up - down;
  const float extraUp = std::min(upRoom - up, left);
  up += extraUp;
  left -= extraUp;
  down += std::min(downRoom - down, left);
  cylinder_ = current + up + down;
  centre += Vec3::up() * ((up - down) * 0.5f);
}

void CharacterController::Depenetrate(Vec3& centre) {
  BulletWorld& bw = physics()->bullet();
  const float cylinder = cylinder_ >= 0 ? cylinder_ : desiredCylinder();
  Penetration found[4];
  for (int round = 0; round < 3; ++round) {
    const int n = bw.CapsulePenetrations(*this, radius_, cylinder, centre, found, 4);
    if (n == 0) return;
    Vec3 push;
    for (int i = 0; i < n; ++i) push += found[i].normal * (found[i].depth + 1e-3f);
    const float len = push.magnitude();
    if (len < kTiny) return;
    // Swept, so that leaving one thing never puts us into another.
    SweepHit hit;
    if (bw.SweepCapsule(*this, radius_, cylinder, centre, centre + push, hit))
      centre += push / len * std::max(0.0f, hit.distance - 1e-3f);
    else
      centre += push;
  }
}

// ---- moving ----

void CharacterController::RecordHit(Attempt& a, const SweepHit& hit, CollisionFlags flag) const {
  a.flags |= flag;
  if (!hit.collider || a.hitCount >= kMaxHits) return;
  for (int i = 0; i < a.hitCount; ++i)
    if (a.hits[i].collider == hit.collider) return;  // once per collider and Move
  ControllerColliderHit& h = a.hits[a.hitCount++];
  h.controller = const_cast<CharacterController*>(this);
  h.collider = hit.collider;
  h.gameObject = &hit.collider->gameObject();
  h.rigidbody = hit.collider->attachedRigidbody();
  h.point = hit.point;
  h.normal = hit.normal;
  h.moveDirection = a.moveDirection;
  h.moveLength = a.travelled;
}

bool CharacterController::StandsOnEdge(const SweepHit& hit, Vec3 centre) const {
  // The rounded bottom meets the edge of a step at a slant; the surface beyond the edge is
  // what we stand on. A steep slope is steep just past the contact as well.
  const Vec3 out = Horizontal(hit.point - centre).normalized();
  if (out == Vec3::zero()) return false;
  RaycastHit ground;
  const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f;
  return physics()->bullet().Raycast(hit.point + out * 0.02f + Vec3::up() * 0.05f, Vec3::down(),
                                     0.1f, Layer::AllLayers, false, &gameObject(), ground) &&
         ground.normal.y >= walkable;
}

void CharacterController::Slide(Attempt& a, Vec3& pos, Vec3 motion, bool vertical) const {
  BulletWorld& bw = physics()->bullet();
  const float cylinder = cylinder_ >= 0 ? cylinder_ : desiredCylinder();
  const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f;
  Vec3 remaining = motion;
  Vec3 firstNormal;
  bool haveFirst = false;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    const float len = remaining.magnitude();
    if (len < kTiny) break;
    const Vec3 dir = remaining / len;
    // Swept a skin further, so that we never end up nearer a surface than `skin`.
    SweepHit hit;
    float go = len;
    bool touched =
        bw.SweepCapsule(*this, radius_, cylinder, pos, pos + dir * (len + skinWidth_), hit);
    if (touched) {
      // Stop where `skin` of air is left between us and the surface, measured along its normal.
      const float facing = std::max(-Vec3::Dot(dir, hit.normal), 0.05f);
      go = std::clamp(hit.distance - skinWidth_ / facing, 0.0f, len);
      touched = hit.distance - skinWidth_ / facing < len;
    }
    pos += dir * go;
    a.travelled += go;
    if (!touched) break;

    // The leg of the Move says where it touched: the side motion at the sides, coming down
    // below (a slope walked up is touched at the side, then stood on).
    RecordHit(a, hit,
              vertical ? (motion.y > 0 ? CollisionFlags::Above : CollisionFlags::Below)
                       : CollisionFlags::Sides);

    Vec3 n = hit.normal;
    const bool canStand = n.y >= walkable || (vertical && n.y > 0 && StandsOnEdge(hit, pos));
    if (vertical) {
      if (canStand) {
        // On the ground: no sliding down what we may stand on. Come up to skin height if
        // we are nearer than that (an edge we came down on lets us sink below it).
        a.landed = true;
        a.groundY = hit.point.y;
        const float gap = hit.distance - go;
        const float lift = skinWidth_ / std::max(hit.normal.y, 0.05f) - gap;
        if (lift > 1e-4f) {
          SweepHit above;
          float up = lift;
          if (bw.SweepCapsule(*this, radius_, cylinder, pos, pos + Vec3::up() * lift, above))
            up = std::max(0.0f, above.distance - 1e-3f);
          pos += Vec3::up() * up;
        }
        break;
      }
      if (n.y > 0) a.steepLanding = true;
    } else if (!canStand) {
      // Walls and steep slopes are walls: sliding along them never lifts us.
      a.blocked = true;
      n = Horizontal(n).normalized();
      if (n == Vec3::zero()) break;
    }
    remaining = dir * (len - go);
    remaining -= n * Vec3::Dot(remaining, n);
    if (haveFirst && Vec3::Dot(n, firstNormal) < 0.999f) {
      // In a crease of two surfaces: only along the crease.
      const Vec3 crease = Vec3::Cross(firstNormal, n).normalized();
      remaining = crease * Vec3::Dot(remaining, crease);
    }
    firstNormal = n;
    haveFirst = true;
    if (Vec3::Dot(remaining, motion) <= 0) break;  // never back against the asked motion
  }
}

void CharacterController::RunAttempt(Attempt& a, Vec3 start, Vec3 motion, bool stepUp) const {
  BulletWorld& bw = physics()->bullet();
  const float cylinder = cylinder_ >= 0 ? cylinder_ : desiredCylinder();
  a.pos = start;
  a.moveDirection = motion.normalized();
  const Vec3 side = Horizontal(motion);
  const float rise = std::max(motion.y, 0.0f);
  const float step = stepUp ? stepOffset_ : 0.0f;

  // Up: the step first, then any upward part of the motion.
  float stepPart = 0;
  if (step + rise > kTiny) {
    const float want = step + rise;
    SweepHit hit;
    float went = want;
    if (bw.SweepCapsule(*this, radius_, cylinder, a.pos, a.pos + Vec3::up() * (want + skinWidth_),
                        hit)) {
      went = std::clamp(hit.distance - skinWidth_, 0.0f, want);
      if (rise > 0 && went < want) RecordHit(a, hit, CollisionFlags::Above);
    }
    a.pos += Vec3::up() * went;
    a.travelled += went;
    stepPart = std::min(went, step);
  }

  Slide(a, a.pos, side, false);

  // Down: undo the step, then any downward part of the motion.
  const float down = stepPart + std::max(-motion.y, 0.0f);
  if (down > kTiny) Slide(a, a.pos, Vec3::down() * down, true);
  // Walking down a slope or off a low step: keep to the ground within stepOffset.
  if (!a.landed && isGrounded() && motion.y <= 0 && stepOffset_ > 0) {
    SweepHit hit;
    const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f;
    if (bw.SweepCapsule(*this, radius_, cylinder, a.pos, a.pos + Vec3::down() * stepOffset_, hit) &&
        (hit.normal.y >= walkable || (hit.normal.y > 0 && StandsOnEdge(hit, a.pos)))) {
      const float go = std::max(0.0f, hit.distance - skinWidth_ / std::max(hit.normal.y, 0.05f));
      a.pos += Vec3::down() * go;
      a.travelled += go;
      RecordHit(a, hit, CollisionFlags::Below);
      a.landed = true;
      a.groundY = hit.point.y;
    }
  }
}

CollisionFlags CharacterController::Move(Vec3 motion) {
  PhysicsWorld* p = physics();
  if (moving_ || !p || !isActiveAndEnabled()) return CollisionFlags::None;
  FrameProbeScope probe(world().frameProbe(), FramePhase::ControllerMove);
  if (!IsFinite(motion)) {
    Log::Error("CharacterController on '" + gameObject().name() +
               "': Move with a motion that is not a number; ignored");
    return flags_;
  }
  moving_ = true;
  BulletWorld& bw = p->bullet();
  bw.Sync();
  ResolveOutsidePose();

  Vec3 start = CentreFromTransform();
  Grow(start);
  Depenetrate(start);

  Attempt plain;
  RunAttempt(plain, start, motion, false);
  const Attempt* chosen = &plain;
  Attempt stepped;
  if (plain.blocked && isGrounded() && stepOffset_ > 0 &&
      Horizontal(motion).sqrMagnitude() > kTiny * kTiny) {
    RunAttempt(stepped, start, motion, true);
    const float plainGot = Horizontal(plain.pos - start).magnitude();
    const float steppedGot = Horizontal(stepped.pos - start).magnitude();
    // How high the step is: what it stands on now against the floor under it before (the
    // capsule's bottom may hang below an edge it rests on).
    const float floorBefore =
        start.y - (cylinder_ >= 0 ? cylinder_ : desiredCylinder()) * 0.5f - radius_ - skinWidth_;
    const float climbed =
        (stepped.landed ? stepped.groundY : stepped.pos.y - start.y + floorBefore) - floorBefore;
    if (steppedGot > plainGot + 1e-4f && !stepped.steepLanding &&
        climbed <= stepOffset_ + std::max(motion.y, 0.0f) + kStepTolerance)
      chosen = &stepped;
  }

  PlaceCentre(chosen->pos);
  lastCylinder_ = cylinder_ >= 0 ? cylinder_ : desiredCylinder();
  haveLast_ = true;
  bw.ControllerMoved(*this);
  // Outside a frame (set-up code) the step time stands in.
  const float frame = world().time().deltaTime();
  const float dt = frame > 0 ? frame : world().time().fixedDeltaTime();
  velocity_ = dt > 0 ? (chosen->pos - start) / dt : Vec3::zero();
  flags_ = chosen->flags;

  // Reported before Move returns, as the game's push-the-body code expects.
  GameObject& go = gameObject();
  for (int i = 0; i < chosen->hitCount; ++i) {
    const ControllerColliderHit& hit = chosen->hits[i];
    const size_t n = go.components().size();
    for (size_t k = 0; k < n && k < go.components().size(); ++k)
      go.components()[k]->OnControllerColliderHit(hit);
  }
  moving_ = false;
  return flags_;
}

}  // namespace dh
