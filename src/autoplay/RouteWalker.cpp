#include "autoplay/RouteWalker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "core/World.h"
#include "nav/NavMeshAgent.h"
#include "nav/Navigation.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "render/Camera.h"
#include "state/VariblesGlobal.h"
#include "ui/EventSystem.h"
#include "world/Door.h"
#include "world/DoorCode.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec2;
using dh::Vec3;

namespace {

// How the route's lines write figures.
constexpr auto Seconds = &RouteFormat::Seconds;
constexpr auto Metres = &RouteFormat::Metres;
constexpr auto Point = &RouteFormat::Point;

constexpr float kRadToDeg = 57.2957795f;

// Yaw of a direction about +y, degrees: 0 along +z, 90 along +x (a right turn).
float YawOf(Vec3 d) { return std::atan2(d.x, d.z) * kRadToDeg; }

float WrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Horizontal(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

RouteWalker::RouteWalker(dh::World& world) : world_(world), input_(world) {}

void RouteWalker::BeginStep() {
  stepStart_ = Now();
  target_ = nullptr;
  lastPlan_ = -1;
  sightFrames_ = 0;
  doorTaps_ = 0;
  sidestepUntil_ = lastSidestep_ = -1e9;
  lastDoorTap_ = -1e9;
  tapPhase_ = 0;
  replansWhenStuck_ = 0;
  hiddenSince_ = -1;
  viewSearched_ = hasViewpoint_ = false;
  detours_ = 0;
  viewSearches_ = 0;
  hasDetour_ = false;
}

double RouteWalker::Now() const { return world_.time().realtimeSinceStartup(); }

GameObject* RouteWalker::Player() {
  if (!player_ || !player_->activeInHierarchy()) player_ = world_.Find(RouteFormat::kPlayerName);
  return player_.get();
}

void RouteWalker::Fail(std::string_view why) {
  failed_ = true;
  failure_ = std::string(why);
}

std::string RouteWalker::TakeFailure() {
  failed_ = false;
  return std::move(failure_);
}

void RouteWalker::ReleaseAll(bool stick) {
  input_.ReleaseAll();
  lookTouch_ = -1;
  lookReleasePending_ = false;
  if (stick) stick_ = {};
}

void RouteWalker::ReleasePendingLook() {
  if (lookReleasePending_) ReleaseLook();
}

bool RouteWalker::LookAt(const RouteStep& step) {
  GameObject* target = world_.Find(step.target);
  if (!target) {
    Fail("no active object of that name");
    return false;
  }
  if (TurnTowards(target->transform().position(), true)) {
    ReleaseLook();
    return true;
  }
  if (Now() - stepStart_ >= step.timeout) Fail("the view did not come round to it");
  return false;
}

bool RouteWalker::Reachable(const std::string& name) {
  GameObject* player = Player();
  GameObject* target = world_.Find(name);
  const dh::Navigation* nav = world_.Get<dh::Navigation>();
  return player && target && nav &&
         nav->CalculatePath(player->transform().position(), target->transform().position(),
                            path_) &&
         path_.complete();
}

// ---- input ----

void RouteWalker::SetStick(Vec2 v) {
  if (std::fabs(v.x - stick_.x) < 0.02f && std::fabs(v.y - stick_.y) < 0.02f) return;
  stick_ = v;
  input_.SetJoystick(v);
}

bool RouteWalker::FreeLookPoint(Vec2& out) const {
  // The look area lies behind the buttons: find a point where it is the topmost thing.
  const dh::EventSystem* ui = world_.Get<dh::EventSystem>();
  const float w = static_cast<float>(world_.app().screenWidth());
  const float h = static_cast<float>(world_.app().screenHeight());
  static const float kTries[][2] = {{0.6f, 0.55f}, {0.5f, 0.5f}, {0.7f, 0.7f}, {0.4f, 0.6f},
                                    {0.6f, 0.3f},  {0.3f, 0.7f}, {0.8f, 0.5f}};
  for (const auto& t : kTries) {
    const Vec2 p(w * t[0], h * t[1]);
    const GameObject* hit = ui ? ui->Raycast(p) : nullptr;
    if (hit && hit->name() == kLookAreaName) {
      out = p;
      return true;
    }
  }
  return false;
}

void RouteWalker::Look(Vec2 px) {
  const float w = static_cast<float>(world_.app().screenWidth());
  if (lookTouch_ >= 0 && std::fabs(lookPos_.x + px.x - lookStart_.x) > w * 0.3f) ReleaseLook();
  if (lookTouch_ < 0) {
    // The press itself turns nothing (the area takes its first position then); the slide
    // starts with the next frame.
    if (!FreeLookPoint(lookStart_)) return;
    lookPos_ = lookStart_;
    lookTouch_ = input_.Press(lookPos_);
    lookPressedAt_ = Now();
    return;
  }
  lookReleasePending_ = false;
  if (px.x == 0 && px.y == 0) return;
  lookPos_ = lookPos_ + px;
  input_.Move(lookTouch_, lookPos_);
}

void RouteWalker::ReleaseLook() {
  if (lookTouch_ < 0) return;
  // The look finger also goes down on whatever the world shows there; lifted within the tap
  // time it would be a tap on that (the plank on the bench under the middle of the view).
  if (Now() - lookPressedAt_ <= kLookHold) {
    lookReleasePending_ = true;
    return;
  }
  input_.Release(lookTouch_);
  lookTouch_ = -1;
  lookReleasePending_ = false;
}

bool RouteWalker::TurnTowards(Vec3 point, bool pitchToo) {
  GameObject* player = Player();
  dh::Camera* cam = dh::Camera::main(world_);
  if (!player) return false;
  const Vec3 eye = cam ? cam->transform().position() : player->transform().position();
  const Vec3 to = point - eye;
  const float yawErr = WrapDegrees(YawOf(to) - YawOf(player->transform().forward()));
  float pitchErr = 0;
  if (pitchToo && cam) {
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const Vec3 f = cam->transform().forward();
    const float want = std::atan2(to.y, flat) * kRadToDeg;
    const float now = std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * kRadToDeg;
    pitchErr = want - now;  // positive: look up
  }
  if (std::fabs(yawErr) <= kLookTolerance && std::fabs(pitchErr) <= kLookTolerance) return true;
  const float sens = VariblesGlobal::Sensitivity > 0.001f ? VariblesGlobal::Sensitivity : 0.4f;
  const float yaw = Clamp(yawErr, -kMaxTurnPerFrame, kMaxTurnPerFrame);
  const float pitch = Clamp(pitchErr, -kMaxTurnPerFrame, kMaxTurnPerFrame);
  Look(Vec2(yaw / sens, pitch / sens));
  return false;
}

// ---- walking ----

Vec3 RouteWalker::AimPoint(const GameObject& target) const {
  // The middle of its collider: a door's origin is its hinge, at the floor.
  const dh::Collider* collider = target.GetComponent<dh::Collider>();
  return collider ? target.transform().TransformPoint(collider->center())
                  : target.transform().position();
}

int RouteWalker::AimPoints(const GameObject& target, Vec3* out, int max) const {
  int n = 0;
  if (max <= 0) return 0;
  out[n++] = AimPoint(target);
  const dh::BoxCollider* box = target.GetComponent<dh::BoxCollider>();
  if (!box) return n;
  // Well inside the faces: a ray to a point on the very edge may graze past the box.
  const Vec3 h = box->size() * 0.35f;
  const Vec3 c = box->center();
  for (int i = 0; i < 8 && n < max; ++i) {
    const Vec3 local(c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y),
                     c.z + (i & 4 ? h.z : -h.z));
    out[n++] = target.transform().TransformPoint(local);
  }
  return n;
}

bool RouteWalker::SeenFrom(Vec3 eye, const GameObject& target, Vec3& point) const {
  dh::Camera* cam = dh::Camera::main(world_);
  dh::PhysicsWorld* physics = world_.Get<dh::PhysicsWorld>();
  if (!physics) return false;
  const uint32_t mask =
      (cam ? cam->cullingMask : ~0u) & static_cast<uint32_t>(dh::Layer::DefaultRaycastLayers);
  Vec3 points[9];
  const int n = AimPoints(target, points, 9);
  for (int i = 0; i < n; ++i) {
    const Vec3 to = points[i] - eye;
    dh::RaycastHit hit;
    if (!physics->Raycast(eye, to, hit, to.magnitude() + 0.5f, mask, dh::QueryTriggers::Ignore,
                          player_.get()) ||
        hit.gameObject == &target) {
      point = points[i];
      return true;
    }
  }
  return false;
}

bool RouteWalker::InSight(const GameObject& target) const {
  dh::Camera* cam = dh::Camera::main(world_);
  if (!cam) return true;
  Vec3 point;
  return SeenFrom(cam->transform().position(), target, point);
}

GameObject* RouteWalker::SightBlocker(const GameObject& target) const {
  dh::Camera* cam = dh::Camera::main(world_);
  dh::PhysicsWorld* physics = world_.Get<dh::PhysicsWorld>();
  if (!cam || !physics) return nullptr;
  const Vec3 eye = cam->transform().position();
  const Vec3 to = AimPoint(target) - eye;
  dh::RaycastHit hit;
  if (!physics->Raycast(eye, to, hit, to.magnitude() + 0.5f,
                        cam->cullingMask & dh::Layer::DefaultRaycastLayers))
    return nullptr;
  return hit.gameObject == &target ? nullptr : hit.gameObject;
}

bool RouteWalker::FindViewpoint(const GameObject& target, float radius, Vec3& out) {
  GameObject* player = Player();
  const dh::Navigation* nav = world_.Get<dh::Navigation>();
  dh::Camera* cam = dh::Camera::main(world_);
  if (!player || !nav || !cam) return false;
  const Vec3 from = player->transform().position();
  // The eye's height above the floor the player stands on now, carried to each candidate.
  Vec3 floor;
  if (!nav->SamplePosition(from, kOffMeshReach, floor)) return false;
  const float eyeHeight = cam->transform().position().y - floor.y;
  const Vec3 at = target.transform().position();
  float best = 1e9f;
  bool found = false;
  for (float r : {1.0f, 1.5f, 2.0f, 2.5f}) {
    if (r > radius - 0.1f) break;
    for (int k = 0; k < 16; ++k) {
      const float a = static_cast<float>(k) * 6.2831853f / 16;
      Vec3 p;
      if (!nav->SamplePosition(Vec3(at.x + r * std::cos(a), at.y, at.z + r * std::sin(a)), 0.6f,
                               p))
        continue;
      // Where he stands is no view (that is why he looks for one).
      if (Horizontal(p, from) < 0.6f) continue;
      const Vec3 eye(p.x, p.y + eyeHeight, p.z);
      // Near enough to count as arrived there: the walk measures from the player's origin.
      if (Vec3::Distance(Vec3(p.x, from.y - floor.y + p.y, p.z), at) > radius - 0.05f) continue;
      Vec3 seen;
      if (!SeenFrom(eye, target, seen)) continue;
      if (!nav->CalculatePath(floor, p, path_) || !path_.complete()) continue;
      const float length = path_.length();
      if (length < best) {
        best = length;
        out = p;
        found = true;
      }
    }
  }
  return found;
}

bool RouteWalker::Walk(RouteStep& step) {
  const double now = Now();
  const double elapsed = now - stepStart_;
  GameObject* player = Player();
  if (!target_) target_ = world_.Find(step.target);
  GameObject* target = target_.get();
  if (!player) {
    Fail("no player 'FPSController' in scene '" + world_.scenes().activeSceneName() + "'");
    return false;
  }
  if (!target) {
    Fail("no active object of that name");
    return false;
  }
  const Vec3 from = player->transform().position();
  const Vec3 goal = target->transform().position();
  const float distance = Vec3::Distance(from, goal);
  // Near enough, and (unless the step says otherwise) with nothing between the eye and it,
  // so that the tap that usually follows reaches it: a door seen from behind its wall is not.
  // The sight must hold for a few frames of walking on: a glimpse past the end of a wall is
  // lost again as the player stops.
  const bool near = distance <= step.radius;
  const bool seen = near && (!step.sight || InSight(*target));
  sightFrames_ = seen ? sightFrames_ + 1 : 0;
  if (near && (!step.sight || sightFrames_ >= kSightFrames)) {
    SetStick({});
    ReleaseLook();
    return true;
  }
  // Near it but something hides it that the navmesh does not know (the pieces of a smashed
  // crate fallen over the jerrycan): walk round to a place from which it shows, as a player
  // steps aside to look past them.
  if (near && !seen) {
    if (hiddenSince_ < 0) hiddenSince_ = now;
  } else {
    hiddenSince_ = -1;
  }
  if (!viewSearched_ && viewSearches_ < kMaxViewSearches && hiddenSince_ >= 0 &&
      now - hiddenSince_ > kViewSearchAfter) {
    viewSearched_ = true;
    ++viewSearches_;
    hasViewpoint_ = FindViewpoint(*target, step.radius, viewpoint_);
    dh::Log::Game("autoplay: '" + step.target + "' hidden by '" +
                  (SightBlocker(*target) ? SightBlocker(*target)->name() : std::string("?")) +
                  "'; " + (hasViewpoint_ ? "looking from " + Point(viewpoint_) : "no view found"));
    lastPlan_ = -1e9;
    // The way there is measured from here on (a leaf in the way still calls for a detour).
    if (hasViewpoint_) bestDistance_ = Vec3::Distance(from, viewpoint_);
  }
  if (hasViewpoint_ && Horizontal(viewpoint_, from) <= kViewReached) {
    // There: stand and let the sight frames count; the search may run again if it still hides.
    hasViewpoint_ = false;
    viewSearched_ = false;
    hiddenSince_ = -1;
    SetStick({});
    return false;
  }
  if (hasDetour_ && Horizontal(detour_, from) <= kViewReached) {
    hasDetour_ = false;
    lastPlan_ = -1e9;
    bestDistance_ = 1e9f;
  }
  const Vec3 walkGoal = hasDetour_ ? detour_ : hasViewpoint_ ? viewpoint_ : goal;
  const float walkDistance = Vec3::Distance(from, walkGoal);
  if (elapsed >= step.timeout) {
    Fail("still " + Metres(distance) + " away after " + Seconds(step.timeout));
    return false;
  }
  const dh::Navigation* nav = world_.Get<dh::Navigation>();
  if (lastPlan_ < 0) {
    bestDistance_ = walkDistance;
    lastProgress_ = now;
  }
  if (walkDistance < bestDistance_ - 0.1f) {
    bestDistance_ = walkDistance;
    lastProgress_ = now;
  }
  // A shut door across the way is opened as a player does it: a tap on the leaf in front.
  if (now - lastProgress_ > kDoorCheckSeconds && doorTaps_ < kMaxDoorTaps &&
      now - lastDoorTap_ > kDoorCheckSeconds && TapDoorAhead(nextCorner_ - from)) {
    ++doorTaps_;
    lastDoorTap_ = now;
    lastProgress_ = now;
    return false;
  }
  // Something that moves (a figure standing in a hall) is not on the navmesh: step aside,
  // to the right first, then the left, and walk on.
  if (now < sidestepUntil_) {
    SetStick({sidestepSign_, 0.35f});
    return false;
  }
  if (now - lastProgress_ > kSidestepAfter && now - lastSidestep_ > kSidestepAfter) {
    lastSidestep_ = now;
    // A thing the navmesh does not know (an open door's leaf, a smashed crate's boards) across
    // the way: round its far end, as a player walks round an open door.
    // (On the way to a view of it too, which is walked on to from the detour's end.)
    if (detours_ < kMaxDetours && FindDetour(from, detour_)) {
      ++detours_;
      hasDetour_ = true;
      lastPlan_ = -1e9;
      lastProgress_ = now;
      bestDistance_ = 1e9f;
      return false;
    }
    sidestepSign_ = -sidestepSign_;
    sidestepUntil_ = now + kSidestepSeconds;
    return false;
  }
  if (now - lastProgress_ > kStuckSeconds) {
    if (++replansWhenStuck_ > 2) {
      Fail("stuck " + Metres(distance) + " away at " + Point(from) + " (no progress for " +
           Seconds(kStuckSeconds) + "; next corner " + Point(nextCorner_) + WhatIsAhead(from) +
           (near && SightBlocker(*target) ? "; near, but '" + SightBlocker(*target)->name() +
                                                "' hides it"
                                          : std::string()) +
           ")");
      return false;
    }
    lastProgress_ = now;
    lastPlan_ = -1e9;  // re-plan at once
  }
  if (lastPlan_ < 0 || now - lastPlan_ >= kReplanInterval) {
    lastPlan_ = now;
    corner_ = 1;
    if (!nav) {
      Fail("no navigation in this build");
      return false;
    }
    corners_.clear();
    Vec3 start = from;
    if (nav->CalculatePath(from, walkGoal, path_) ||
        (nav->SamplePosition(from, kOffMeshReach, start) &&
         nav->CalculatePath(start, walkGoal, path_))) {
      corners_.assign(path_.corners().begin(), path_.corners().end());
      // A path that ends short of it, with the player already at its end (the edge of the
      // loft, the goal on the floor below): on, over the edge, as a player steps down. Left to
      // the end of the mesh, the walk would hold him on the brink.
      if (!path_.complete() && !corners_.empty() &&
          Horizontal(corners_.back(), from) <= kCornerPassed)
        corners_.clear();
    }
    if (corners_.empty()) {
      // Off the mesh (the edge of the loft, a crate top): straight at it, as a player steps
      // down; the walk fails as stuck if that leads nowhere.
      corners_.push_back(from);
      corners_.push_back(walkGoal);
    }
  }
  // Corners are passed in order: reached, or nearly reached and already behind the player
  // along the next leg (the capsule is wider than the navmesh's agent, so a corner hugging a
  // wall cannot always be stood on). Skipping by distance alone would cut a U-turn round the
  // foot of the stairs through the stairs themselves.
  const std::vector<Vec3>& corners = corners_;
  while (corner_ + 1 < corners.size()) {
    const Vec3 c = corners[corner_], n = corners[corner_ + 1];
    const float d = Horizontal(c, from);
    const float ahead = (from.x - c.x) * (n.x - c.x) + (from.z - c.z) * (n.z - c.z);
    // Passed means on the next leg as well: beside the stairs' foot, level with their first
    // step, is ahead along the way up but not round the corner yet.
    const float leg = Horizontal(n, c);
    const float aside =
        leg > 1e-3f
            ? std::fabs((from.x - c.x) * (n.z - c.z) - (from.z - c.z) * (n.x - c.x)) / leg
            : 0.0f;
    if (d <= kCornerReached || (d <= kCornerPassed && ahead > 0 && aside <= kCornerAside)) {
      ++corner_;
    } else {
      break;
    }
  }
  Vec3 next = corner_ < corners.size() ? corners[corner_] : walkGoal;
  if (corner_ + 1 >= corners.size() && Horizontal(next, from) <= kCornerReached) next = walkGoal;
  nextCorner_ = next;
  // Coming nearer the corner ahead is progress too: round the foot of the stairs to a room
  // above, the straight distance hardly shrinks, and a sidestep there throws the walk off its
  // turn.
  if (Horizontal(next, cornerAhead_) > 0.05f) {
    cornerAhead_ = next;
    bestToCorner_ = 1e9f;
  }
  const float toCorner = Horizontal(next, from);
  if (toCorner < bestToCorner_ - 0.1f) {
    if (bestToCorner_ < 1e8f) lastProgress_ = now;
    bestToCorner_ = toCorner;
  }
  const Vec3 to(next.x - from.x, 0, next.z - from.z);
  if (to.x * to.x + to.z * to.z < 1e-6f) {
    SetStick({});
    return false;
  }
  // The stick pushes towards the corner relative to the body's facing, while the look turns
  // the body towards it, so the walk curves like a player's instead of crabbing sideways.
  const float rel = WrapDegrees(YawOf(to) - YawOf(player->transform().forward())) / kRadToDeg;
  SetStick({std::sin(rel), std::cos(rel)});
  // The view comes level as well (after a look down at a keypad, a door right ahead would be
  // above the screen, out of reach of a tap).
  const dh::Camera* cam = dh::Camera::main(world_);
  const float eyeY = cam ? cam->transform().position().y : player->transform().position().y;
  TurnTowards(Vec3(next.x, eyeY, next.z), true);
  return false;
}

bool RouteWalker::FindDetour(Vec3 from, Vec3& out) {
  dh::PhysicsWorld* physics = world_.Get<dh::PhysicsWorld>();
  const dh::Navigation* nav = world_.Get<dh::Navigation>();
  Vec3 heading = nextCorner_ - from;
  heading.y = 0;
  if (!physics || !nav || heading.magnitude() < 1e-3f) return false;
  dh::RaycastHit hit;
  if (!physics->Raycast(from, heading.normalized(), hit, 1.5f, dh::Layer::DefaultRaycastLayers,
                        dh::QueryTriggers::Ignore, player_.get()) ||
      !hit.gameObject || hit.gameObject->isStatic())
    return false;
  // Someone standing there walks on or is stepped aside from; only what lies still is gone
  // round.
  if (hit.gameObject->GetComponentInParent<dh::NavMeshAgent>() ||
      hit.gameObject->GetComponentInParent<dh::CharacterController>())
    return false;
  const dh::BoxCollider* box = hit.collider ? dynamic_cast<const dh::BoxCollider*>(hit.collider)
                                            : nullptr;
  if (!box) return false;
  // Its footprint, corner by corner, each pushed out along both of its sides by more than the
  // capsule (a door's leaf is thin: its corners are passed beside its end, not on its line).
  const dh::Transform& t = hit.gameObject->transform();
  const Vec3 h = box->size() * 0.5f;
  const Vec3 scale = t.lossyScale();
  const Vec3 pad(scale.x > 1e-3f ? 0.7f / scale.x : 0, 0, scale.z > 1e-3f ? 0.7f / scale.z : 0);
  float best = 1e9f;
  bool found = false;
  for (int i = 0; i < 4; ++i) {
    const float sx = i & 1 ? 1.0f : -1.0f, sz = i & 2 ? 1.0f : -1.0f;
    const Vec3 local(box->center().x + sx * (h.x + pad.x), box->center().y,
                     box->center().z + sz * (h.z + pad.z));
    const Vec3 p = t.TransformPoint(local);
    Vec3 onMesh;
    if (!nav->SamplePosition(p, 1.5f, onMesh) || Horizontal(onMesh, p) > 0.5f) continue;
    // Reached in a straight line from here (the point of it is to leave the path's line).
    const Vec3 knee(from.x, onMesh.y + 0.5f, from.z);
    const Vec3 to(onMesh.x - from.x, 0, onMesh.z - from.z);
    if (to.magnitude() < 0.3f) continue;
    dh::RaycastHit block;
    if (physics->Raycast(knee, to, block, to.magnitude(), dh::Layer::DefaultRaycastLayers,
                         dh::QueryTriggers::Ignore, player_.get())) {
      continue;
    }
    const float cost = to.magnitude() + Horizontal(onMesh, nextCorner_);
    if (cost < best) {
      best = cost;
      out = onMesh;
      found = true;
    }
  }
  if (found)
    dh::Log::Game("autoplay: round '" + hit.gameObject->name() + "' by " + Point(out));
  return found;
}

std::string RouteWalker::WhatIsAhead(Vec3 from) const {
  dh::PhysicsWorld* physics = world_.Get<dh::PhysicsWorld>();
  Vec3 heading = nextCorner_ - from;
  heading.y = 0;
  if (!physics || heading.magnitude() < 1e-3f) return "";
  GameObject* player = player_.get();
  dh::RaycastHit hit;
  if (!physics->Raycast(from, heading.normalized(), hit, 1.5f, dh::Layer::DefaultRaycastLayers,
                        dh::QueryTriggers::Ignore, player) ||
      !hit.gameObject)
    return "";
  return "; '" + hit.gameObject->name() + "' in the way";
}

bool RouteWalker::TapDoorAhead(Vec3 heading) {
  dh::Camera* cam = dh::Camera::main(world_);
  dh::PhysicsWorld* physics = world_.Get<dh::PhysicsWorld>();
  heading.y = 0;
  if (!cam || !physics || heading.magnitude() < 1e-3f) return false;
  const Vec3 eye = cam->transform().position();
  dh::RaycastHit hit;
  // At eye height and a little below: a door right in front is seen at the foot of the
  // screen, and lower points of it are already off the screen.
  for (float drop : {0.0f, 0.25f}) {
    const Vec3 from(eye.x, eye.y - drop, eye.z);
    if (!physics->Raycast(from, heading.normalized(), hit, 2.0f,
                          cam->cullingMask & dh::Layer::DefaultRaycastLayers) ||
        !hit.gameObject)
      continue;
    const Door* door = hit.gameObject->GetComponent<Door>();
    const DoorCode* code = hit.gameObject->GetComponent<DoorCode>();
    if ((door && door->Open) || (code && code->Open) || (!door && !code)) continue;
    const Vec3 s = cam->WorldToScreenPoint(hit.point);
    const float w = static_cast<float>(world_.app().screenWidth());
    const float h = static_cast<float>(world_.app().screenHeight());
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h) continue;
    const dh::EventSystem* ui = world_.Get<dh::EventSystem>();
    const GameObject* over = ui ? ui->Raycast(Vec2(s.x, s.y)) : nullptr;
    if (over && over->name() != kLookAreaName) continue;
    ReleaseLook();
    SetStick({});
    input_.Tap(Vec2(s.x, s.y));
    dh::Log::Game("autoplay: a tap on the door '" + hit.gameObject->name() + "' in the way");
    return true;
  }
  return false;
}

// ---- tapping an object ----

bool RouteWalker::TapObject(RouteStep& step) {
  const double elapsed = Now() - stepStart_;
  GameObject* target = world_.Find(step.target);
  if (!target) {
    Fail("no active object of that name");
    return false;
  }
  dh::Camera* cam = dh::Camera::main(world_);
  if (!cam) {
    Fail("no main camera to tap through");
    return false;
  }
  const Vec3 p = AimPoint(*target);
  if (tapPhase_ == 2) {
    const float keep = step.radius;
    step.radius = approachRadius_;
    const bool there = Walk(step);
    step.radius = keep;
    if (there) tapPhase_ = 0;
    return false;
  }
  if (tapPhase_ == 0) {
    // Face it first: a tap on something at the edge of the view would work on a phone too,
    // but one in the middle is what a player does and keeps the HUD out of the way.
    SetStick({});
    if (!TurnTowards(p, true) && elapsed < step.timeout) return false;
    ReleaseLook();
    tapPhase_ = 1;
    return false;  // the look finger lifts in the next frame, before the tap goes down
  }
  if (lookTouch_ >= 0) return false;  // the look finger is still held past the tap time
  // On the part of it in view, when something covers its middle.
  Vec3 aim = p;
  if (!SeenFrom(cam->transform().position(), *target, aim)) aim = p;
  const Vec3 s = cam->WorldToScreenPoint(aim);
  const float w = static_cast<float>(world_.app().screenWidth());
  const float h = static_cast<float>(world_.app().screenHeight());
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h) {
    Fail("it is not on the screen");
    return false;
  }
  const Vec2 point(s.x, s.y);
  // The same cast the tap picker makes: the object's own collider must be the first hit.
  if (dh::PhysicsWorld* physics = world_.Get<dh::PhysicsWorld>()) {
    const dh::Ray ray = cam->ScreenPointToRay(point);
    dh::RaycastHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, hit, cam->farClipPlane,
                          cam->cullingMask & dh::Layer::DefaultRaycastLayers) ||
        !hit.gameObject) {
      Fail("a tap there hits no collider");
      return false;
    }
    if (hit.gameObject != target) {
      // Something came between (an open door's leaf, a corner): walk closer and look again.
      if (Now() - stepStart_ < step.timeout) {
        tapPhase_ = 2;
        // Nearer, or (when the way on is blocked too) round to a side from which it shows.
        approachRadius_ = kApproachRadius;
        if (GameObject* player = Player())
          approachRadius_ = std::max(
              kApproachRadius, Vec3::Distance(player->transform().position(),
                                              target->transform().position()));
        hiddenSince_ = -1;
        viewSearched_ = hasViewpoint_ = hasDetour_ = false;
        viewSearches_ = 0;
        lastPlan_ = -1;
        sightFrames_ = 0;
        return false;
      }
      Fail("a tap there lands on '" + hit.gameObject->name() + "' in front of it");
      return false;
    }
  }
  if (const dh::EventSystem* ui = world_.Get<dh::EventSystem>()) {
    const GameObject* over = ui->Raycast(point);
    if (over && over->name() != kLookAreaName) {
      Fail("the HUD's '" + over->name() + "' covers it");
      return false;
    }
  }
  input_.Tap(point);
  return true;
}


}  // namespace duskhouse
