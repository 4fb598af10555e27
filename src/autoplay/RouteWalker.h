// The route's fingers: it walks the player to an object along the navmesh with the on-screen
// stick, turns the view through the look area, taps objects in the world (coming nearer when
// something hides them) and the shut doors in its way, as a player would.
//
// Walking re-plans its path twice a second from where the player stands, steers the stick
// towards the next corner relative to the body's facing and turns the body towards it through
// the look area (a shut door that stops it gets a tap, as a player opens it), and ends when
// the straight distance between the two origins is within the radius (the distance the tap
// protocol measures).
//
// Use: BeginStep() when a step starts, then each frame the step's call (Walk, LookAt,
// TapObject) until it returns true; failed() says the step cannot be done, failure() why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "autoplay/RouteFormat.h"
#include "core/Ref.h"
#include "math/Vec.h"
#include "nav/NavMeshPath.h"
#include "ui/ScriptedInput.h"

namespace dh {
class GameObject;
class World;
}  // namespace dh

namespace duskhouse {

class RouteWalker {
 public:
  static constexpr float kReplanInterval = 0.5f;   // seconds between path queries
  static constexpr float kCornerReached = 0.35f;   // metres (horizontal): a corner reached
  static constexpr float kCornerPassed = 0.9f;     // metres: near enough once it is behind
  static constexpr float kCornerAside = 0.55f;     // metres off the next leg's line at most
  static constexpr float kMaxTurnPerFrame = 8;     // degrees of look per frame
  static constexpr float kLookTolerance = 2.5f;    // degrees, lookAt done
  static constexpr float kLookHold = 0.4f;        // seconds the look finger stays down at least
  static constexpr float kApproachRadius = 1.6f;  // metres a tap with its view blocked walks to
  static constexpr int kSightFrames = 8;           // frames in sight before a walk arrives
  static constexpr float kDoorCheckSeconds = 0.6f;  // no progress this long: a door ahead?
  static constexpr int kMaxDoorTaps = 10;           // per walk (a locked one takes two)
  static constexpr float kSidestepAfter = 1.2f;     // no progress this long: step aside
  static constexpr float kSidestepSeconds = 0.7f;
  static constexpr float kOffMeshReach = 2.5f;     // metres to look for the mesh from off it
  static constexpr float kStuckSeconds = 6;        // no progress this long: re-plan, then fail
  static constexpr float kViewSearchAfter = 1.0f;  // near but hidden this long: find a view
  static constexpr float kViewReached = 0.4f;      // metres (horizontal): at the viewpoint
  static constexpr int kMaxDetours = 4;            // per walk, round things off the navmesh
  static constexpr int kMaxViewSearches = 3;       // per walk
  static constexpr const char* kLookAreaName = "TouchField";

  explicit RouteWalker(dh::World& world);

  // Forgets the last step's walk and starts the clock of the next one.
  void BeginStep();
  // Each returns true once done; false while under way or when it failed (failed()).
  bool Walk(RouteStep& step);
  bool LookAt(const RouteStep& step);
  bool TapObject(RouteStep& step);
  bool TapUi(std::string_view name) { return input_.TapUi(name); }
  // Whether a complete navmesh path leads from the player to the active object `name`.
  bool Reachable(const std::string& name);

  // Lifts every finger (and lets go of the stick when `stick`).
  void ReleaseAll(bool stick);
  // A look finger held back from lifting too early (a tap, else) is lifted now if it may be.
  void ReleasePendingLook();

  bool failed() const { return failed_; }
  // Why the step cannot be done; reading it clears the failure.
  std::string TakeFailure();
  dh::GameObject* Player();
  double Now() const;

 private:
  void Fail(std::string_view why);
  // Turns the view a little towards `point`; true when it looks there within tolerance.
  bool TurnTowards(dh::Vec3 point, bool pitchToo);
  dh::Vec3 AimPoint(const dh::GameObject& target) const;
  // Points of its collider a tap may land on: the middle first, then towards the corners of a
  // box (a plank fallen across a pickup leaves some of it in view).
  int AimPoints(const dh::GameObject& target, dh::Vec3* out, int max) const;
  // The first of those seen from `eye` (the player's body never blocks); false if none is.
  bool SeenFrom(dh::Vec3 eye, const dh::GameObject& target, dh::Vec3& point) const;
  bool InSight(const dh::GameObject& target) const;
  // A point on the navmesh within `radius` of it from which some of it is in sight, the one
  // nearest to walk to; false when there is none.
  bool FindViewpoint(const dh::GameObject& target, float radius, dh::Vec3& out);
  // What stands between the eye and it, or null.
  dh::GameObject* SightBlocker(const dh::GameObject& target) const;
  // Taps the shut door (Door or DoorCode) within 2 m along `heading`; false when none.
  bool TapDoorAhead(dh::Vec3 heading);
  std::string WhatIsAhead(dh::Vec3 from) const;
  // A point on the mesh past the end of the movable thing (not part of the navmesh) that
  // stands in the way to the next corner, reached in a straight line; false if none.
  bool FindDetour(dh::Vec3 from, dh::Vec3& out);

  // The look finger: pressed on the look area, slid by `px`; lifted and pressed again near
  // the edge of the screen.
  void Look(dh::Vec2 px);
  void ReleaseLook();
  void SetStick(dh::Vec2 v);
  bool FreeLookPoint(dh::Vec2& out) const;

  dh::World& world_;
  dh::ScriptedInput input_;
  bool failed_ = false;
  std::string failure_;
  double stepStart_ = 0;

  dh::Ref<dh::GameObject> player_;
  dh::Ref<dh::GameObject> target_;
  dh::NavMeshPath path_;
  std::vector<dh::Vec3> corners_;  // the walk's path, or a straight line when off the mesh
  dh::Vec3 nextCorner_;
  size_t corner_ = 1;
  double lastPlan_ = -1;
  double lastProgress_ = 0;
  float bestDistance_ = 0;
  dh::Vec3 cornerAhead_;       // the corner walked to, and the nearest the player came to it
  float bestToCorner_ = 1e9f;
  int replansWhenStuck_ = 0;
  double hiddenSince_ = -1;     // near it but without sight since then; < 0 while in sight
  bool viewSearched_ = false;   // a viewpoint has been looked for in this walk
  bool hasViewpoint_ = false;   // and walked to instead of the object itself
  dh::Vec3 viewpoint_;
  bool hasDetour_ = false;      // round something in the way first
  dh::Vec3 detour_;
  int detours_ = 0;
  int viewSearches_ = 0;
  float approachRadius_ = kApproachRadius;  // a tap's walk to a view of it
  int tapPhase_ = 0;
  int sightFrames_ = 0;
  int doorTaps_ = 0;
  double sidestepUntil_ = -1e9;
  double lastSidestep_ = -1e9;
  float sidestepSign_ = -1;
  double lastDoorTap_ = -1e9;
  int lookTouch_ = -1;
  double lookPressedAt_ = 0;
  bool lookReleasePending_ = false;
  dh::Vec2 lookPos_;
  dh::Vec2 lookStart_;
  dh::Vec2 stick_;
};

}  // namespace duskhouse
