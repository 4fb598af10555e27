/*
 * Watches a running game for states that must not occur and describes the first one found. Index
 * runs for a new scene and records the player, the extent of the static colliders, the agents and
 * the cameras; Reindex refreshes the object lists within the same scene. Check then tests the held
 * item, the hide flag, the notice boxes and the positions, returning false with a message at the
 * first failure. Some checks carry state from call to call, such as the time spent outside the
 * level, so they rely on Check being called regularly.
 */
#include "SoakInvariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "nav/NavMeshAgent.h"
#include "nav/Navigation.h"
#include "physics/BoxCollider.h"
#include "player/MeHuman.h"
#include "render/Camera.h"
#include "state/VariblesGlobal.h"

namespace duskhouse::soak {

using dh::GameObject;
using dh::Vec3;

namespace {

constexpr int kMaxDepth = 64;  // deeper trees are cut by the loader

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Text(Vec3 v) {
  // snprintf cuts the text at the buffer's size, so very large coordinates shorten the message
  // instead of overflowing it.
  char b[96];
  std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return b;
}

}  // namespace

void SoakInvariants::Index() {
  player_ = world_.FindIncludingInactive(kPlayerName);
  // A negative value means the player is not outside; a time left from the old scene would count
  // against the new one.
  outsideSince_ = -1;
  sinceFullCount_ = kFullNoticeCountEvery;  // count at once in the new scene
  // The level's extent: every static box collider, corners in world space.
  std::vector<dh::BoxCollider*> boxes;
  world_.FindObjectsOfType(boxes, true);
  haveBounds_ = false;
  for (const dh::BoxCollider* box : boxes) {
    const GameObject& go = box->gameObject();
    // Only static colliders define the level, as moving ones would stretch it to wherever they
    // happened to be.
    if (!go.isStatic()) continue;
    const dh::Transform& t = go.transform();
    const Vec3 c = box->center(), h = box->size() * 0.5f;
    // The bits of i pick the sign per axis: i = 5 gives +x, -y, +z. All eight corners are needed
    // because a rotated box can reach its extreme at any of them.
    for (int i = 0; i < 8; ++i) {
      const Vec3 p =
          t.TransformPoint(c + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
      if (!Finite(p)) continue;
      // The first finite corner seeds both ends, so the extent never includes an origin that no
      // collider touches. With no corner at all the bounds check is skipped.
      if (!haveBounds_) {
        min_ = max_ = p;
        haveBounds_ = true;
      }
      min_ = Vec3(std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z));
      max_ = Vec3(std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z));
    }
  }
  IndexAgentsAndCameras();
}

// Leaves the extent and the outside timer alone, so refreshing the lists in mid-scene does not
// give a lost player more time.
void SoakInvariants::Reindex() {
  if (!player_) player_ = world_.FindIncludingInactive(kPlayerName);
  IndexAgentsAndCameras();
}

void SoakInvariants::IndexAgentsAndCameras() {
  std::vector<dh::NavMeshAgent*> agents;
  world_.FindObjectsOfType(agents, true);
  // Kept as references that become null when an object is destroyed, which the checks test before
  // use.
  agents_.assign(agents.begin(), agents.end());
  std::vector<dh::Camera*> cameras;
  world_.FindObjectsOfType(cameras, true);
  cameras_.assign(cameras.begin(), cameras.end());
}

// The && chain stops at the first failure, so broken holds one message and the later checks
// neither run nor count in that call.
bool SoakInvariants::Check(std::string& broken) {
  return CheckHeldItem(broken) && CheckPlayerHide(broken) && CheckNotices(broken) &&
         CheckPlayer(broken) && CheckEnemies(broken) && CheckCameras(broken);
}

bool SoakInvariants::CheckHeldItem(std::string& broken) {
  ++checks_;
  const std::string& held = VariblesGlobal::SelectObject;
  // An empty name means an empty hand, which is valid and not counted as a held frame.
  if (held.empty()) return true;
  ++heldFrames_;
  if (MeHuman::FindItem(held)) return true;
  broken = "the held item '" + held + "' is not in the hand's catalogue";
  return false;
}

bool SoakInvariants::CheckPlayerHide(std::string& broken) {
  ++checks_;
  const int32_t hide = VariblesGlobal::PlayerHide;
  // Adds one when the comparison is true and nothing otherwise.
  hiddenFrames_ += hide == 1;
  if (hide == 0 || hide == 1) return true;
  broken = "PlayerHide is " + std::to_string(hide);
  return false;
}

// Counts the object itself and everything below it, active or not. At the depth limit the object
// still counts but its children are not visited.
int SoakInvariants::CountNotices(const GameObject& go, int depth) const {
  int n = go.name() == kNoticeName ? 1 : 0;
  if (depth >= kMaxDepth) return n;
  const dh::Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i)
    n += CountNotices(t.GetChild(i)->gameObject(), depth + 1);
  return n;
}

bool SoakInvariants::CheckNotices(std::string& broken) {
  ++checks_;
  int count = 0;
  // The full walk is costly, so it runs once every kFullNoticeCountEvery calls; the calls between
  // look only at the siblings of the box that Find returns.
  if (++sinceFullCount_ >= kFullNoticeCountEvery) {
    // Now and then the whole tree, inactive boxes included.
    sinceFullCount_ = 0;
    for (const GameObject* root : world_.rootObjects())
      if (root) count += CountNotices(*root, 0);
  } else if (const GameObject* box = world_.Find(kNoticeName)) {
    // Every frame: a second box is raised beside the first (under the same canvas).
    const dh::Transform* parent = box->transform().parent();
    if (parent) {
      for (int i = 0; i < parent->childCount(); ++i)
        count += parent->GetChild(i)->gameObject().name() == kNoticeName ? 1 : 0;
    } else {
      // A box without a parent has the other root objects as its siblings.
      for (const GameObject* root : world_.rootObjects())
        count += root && root->name() == kNoticeName ? 1 : 0;
    }
  }
  // Counts frames with a box on screen, whichever way the boxes were counted above.
  noticeFrames_ += world_.Find(kNoticeName) != nullptr;
  if (count <= 1) return true;
  broken = std::to_string(count) + " notice boxes ('infobox') at once";
  return false;
}

bool SoakInvariants::CheckPlayer(std::string& broken) {
  const GameObject* player = player_.get();
  // A scene without a player, or one whose player was destroyed, passes without counting a check.
  if (!player) return true;
  ++checks_;
  const Vec3 p = player->transform().position();
  if (!Finite(p)) {
    broken = "the player's position is " + Text(p);
    return false;
  }
  // An inactive player is not judged by place, and an outside time already running is kept as it
  // is.
  if (!haveBounds_ || !player->activeInHierarchy()) return true;
  ++checks_;
  const float m = kLevelMargin;
  const bool inside = p.x >= min_.x - m && p.x <= max_.x + m && p.y >= min_.y - m &&
                      p.y <= max_.y + m && p.z >= min_.z - m && p.z <= max_.z + m;
  // Unscaled time goes on when the game is paused or slowed, so the allowance is measured in real
  // seconds.
  const double now = world_.time().unscaledTime();
  if (inside) {
    // Coming back inside clears the timer: only one unbroken stay outside can fail.
    outsideSince_ = -1;
    return true;
  }
  if (outsideSince_ < 0) outsideSince_ = now;
  if (now - outsideSince_ <= kRespawnSeconds) return true;
  broken = "the player at " + Text(p) + " has been outside the level " + Text(min_) + " .. " +
           Text(max_) + " for " + std::to_string(static_cast<int>(now - outsideSince_)) +
           " s without a respawn";
  return false;
}

bool SoakInvariants::CheckEnemies(std::string& broken) {
  const dh::Navigation* nav = world_.Get<dh::Navigation>();
  // Without a navmesh only the finite-position check applies to the agents.
  const bool mesh = nav && nav->navMesh();
  for (const auto& ref : agents_) {
    const dh::NavMeshAgent* agent = ref.get();
    if (!agent) continue;
    const GameObject& go = agent->gameObject();
    ++checks_;
    const Vec3 p = go.transform().position();
    if (!Finite(p)) {
      broken = "enemy '" + go.name() + "' is at " + Text(p);
      return false;
    }
    // Agents that are switched off (held for a scene, carried by a shot) do not walk.
    if (!mesh || !agent->isActiveAndEnabled()) continue;
    ++checks_;
    if (!agent->isOnNavMesh()) {
      broken = "enemy '" + go.name() + "' at " + Text(p) + " has left the navmesh";
      return false;
    }
    // The object's position sits baseOffset above the ground: at height 1.0 with an offset of 1.0
    // the feet are at 0, and that is the point to compare with the mesh.
    const Vec3 feet = p - Vec3(0, agent->baseOffset, 0);
    Vec3 hit;
    // Tests the real distance in addition to the agent's own flag, so an agent that claims to be
    // on the mesh but has drifted from it is caught.
    if (!nav->SamplePosition(feet, kEnemyMeshReach, hit)) {
      broken = "enemy '" + go.name() + "' at " + Text(p) + " is more than " +
               std::to_string(kEnemyMeshReach).substr(0, 4) + " m from the navmesh";
      return false;
    }
    ++enemiesOnMesh_;
  }
  return true;
}

bool SoakInvariants::CheckCameras(std::string& broken) {
  // The list was gathered with inactive objects included, so switched-off cameras are checked too.
  for (const auto& ref : cameras_) {
    const dh::Camera* cam = ref.get();
    if (!cam) continue;
    ++checks_;
    const Vec3 p = cam->transform().position();
    if (Finite(p)) continue;
    broken = "camera '" + cam->gameObject().name() + "' is at " + Text(p);
    return false;
  }
  return true;
}

}  // namespace duskhouse::soak
