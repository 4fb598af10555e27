// A capsule that walks: Move(motion) slides it along walls, steps it up stairs and small
// ledges, keeps it on walkable slopes and off steep ones, and reports what it touched. It is
// our own collide-and-slide on sweep tests, not a simulated body.
//
// The capsule stands upright whatever the object's rotation: total `height` (ends included)
// around `center` (an offset turned with the object), `radius` around the vertical axis; a
// height below twice the radius is a sphere. It keeps `skinWidth` of air between itself and
// everything solid, so it rests that high above the floor. It collides with the solid
// colliders of every layer except its own object's and those below it.
//
// Use: call Move from FixedUpdate with velocity x the step time; read the returned flags,
// isGrounded() and velocity(). Before Move returns, OnControllerColliderHit reaches the
// components of the controller's object once for every collider the Move ran into. Triggers
// it overlaps report enter and exit after the physics step, as for any moving body; rigid
// bodies bounce off it (pushing them is up to OnControllerColliderHit).
//
// Disabled, it collides with nothing and its transform may be set directly (a respawn). A
// pose set from outside is taken as it is when it lies farther than `height` from where the
// capsule was; a shorter shift (standing up with a lift) is swept from the old place, so it
// stops below a ceiling instead of passing through it. A height change takes effect at the
// next Move: the capsule never grows into what is above or below it; under a low ceiling it
// stays as tall as there is room for and finishes growing once there is.
#pragma once

#include <cstdint>

#include "physics/Collider.h"

namespace dh {

struct SweepHit;

enum class CollisionFlags : uint32_t {
  None = 0,
  Sides = 1,  // hit something at the side
  Above = 2,  // hit something above (a ceiling)
  Below = 4,  // stands on something
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

class CharacterController : public Collider {
  DH_COMPONENT(CharacterController, Collider)
 public:
  float height() const { return height_; }
  void SetHeight(float h);  // metres, total
  float radius() const { return radius_; }
  void SetRadius(float r);  // metres, > 0
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float s);  // tallest ledge climbed, metres
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float deg);  // steepest walkable slope, degrees
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float s);  // metres of air kept around the capsule

  // Moves by `motion` (metres, world space) as far as the world allows. Does nothing (None)
  // while disabled or without a physics world.
  CollisionFlags Move(Vec3 motion);
  // Stood on something at the end of the last Move.
  bool isGrounded() const { return Any(flags_ & CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  // Distance actually moved by the last Move divided by the step time, m/s.
  Vec3 velocity() const { return velocity_; }

  ColliderShape shape() const override;
  // World centre, radius and cylinder length (height minus both ends) of the capsule as it
  // stands now, which may be shorter than asked for under a low ceiling.
  void GetCapsule(Vec3& centre, float& radius, float& cylinder) const;

  void Awake() override;
  void OnEnable() override;

 private:
  friend class BulletWorld;
  struct Attempt;
  static constexpr int kMaxHits = 8;

  float desiredCylinder() const;
  Vec3 CentreFromTransform() const;
  void PlaceCentre(Vec3 centre);
  // Takes in a pose set from outside since the last Move (see the class comment).
  void ResolveOutsidePose();
  void Grow(Vec3& centre);
  void Depenetrate(Vec3& centre);
  void RunAttempt(Attempt& a, Vec3 start, Vec3 motion, bool stepUp) const;
  void Slide(Attempt& a, Vec3& pos, Vec3 motion, bool vertical) const;
  bool StandsOnEdge(const SweepHit& hit, Vec3 centre) const;
  void RecordHit(Attempt& a, const SweepHit& hit, CollisionFlags flag) const;
  void Sanitize();

  float height_ = 2;
  float radius_ = 0.5f;
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45;
  float skinWidth_ = 0.08f;

  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_;
  bool haveLast_ = false;    // lastCentre_ / lastCylinder_ are known
  Vec3 lastCentre_;          // capsule centre where we last put it
  float lastCylinder_ = 0;   // cylinder length we last stood with
  float cylinder_ = -1;      // cylinder length standing now (< 0: as the fields say)
  uint32_t ownVersion_ = 0;  // transform version after our last write
  bool moving_ = false;      // inside Move (its hit callbacks may not Move again)
};

}  // namespace dh
