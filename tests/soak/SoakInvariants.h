// What must hold on every frame of a soak, whatever the player did: the held item is a name
// of the hand's catalogue or empty; at most one notice box ("infobox"); PlayerHide is 0 or 1;
// every enemy that walks stands on the navmesh; the player is inside the level (or back in it
// within a respawn's time); no player, enemy or camera position is NaN or infinite.
//
// The checker looks up what it watches when a scene has loaded (Index) and again now and then
// for objects made later (Reindex), never by scanning every object each frame: the player by
// name, the enemies by their navmesh agents, the cameras, the level's extent from its static
// box colliders. Check() runs the checks once; the first one that fails is described.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {
class Camera;
class GameObject;
class NavMeshAgent;
class World;
}  // namespace dh

namespace duskhouse::soak {

class SoakInvariants {
 public:
  static constexpr const char* kPlayerName = "FPSController";
  static constexpr const char* kNoticeName = "infobox";
  // Metres an enemy's feet may be from the nearest mesh point (the mesh floats a little
  // above or below the floor).
  static constexpr float kEnemyMeshReach = 1.0f;
  // Metres around the level's static geometry that still count as inside (doorsteps, the
  // yard's edge).
  static constexpr float kLevelMargin = 3.0f;
  // Seconds of game time the player may spend outside before a respawn must have brought
  // him back.
  static constexpr float kRespawnSeconds = 4.0f;
  // Checks between two full counts of notice boxes over the whole tree.
  static constexpr int kFullNoticeCountEvery = 300;

  explicit SoakInvariants(dh::World& world) : world_(world) {}

  // What the checks watch, from the scene as it stands (after each scene load).
  void Index();
  // Picks up enemies and cameras made since (instantiated); the bounds stay.
  void Reindex();
  // Runs every check once; false with `broken` naming the first that failed.
  bool Check(std::string& broken);

  int64_t checks() const { return checks_; }  // single checks made so far
  // What the checks saw: frames with an item in hand, with a notice up, with the player
  // hidden, and enemies found standing on the mesh (one per enemy and frame).
  int64_t heldFrames() const { return heldFrames_; }
  int64_t noticeFrames() const { return noticeFrames_; }
  int64_t hiddenFrames() const { return hiddenFrames_; }
  int64_t enemiesOnMesh() const { return enemiesOnMesh_; }
  bool hasPlayer() const { return static_cast<bool>(player_); }
  bool hasBounds() const { return haveBounds_; }
  int enemyCount() const { return static_cast<int>(agents_.size()); }
  dh::Vec3 boundsMin() const { return min_; }
  dh::Vec3 boundsMax() const { return max_; }

 private:
  bool CheckHeldItem(std::string& broken);
  bool CheckNotices(std::string& broken);
  bool CheckPlayerHide(std::string& broken);
  bool CheckEnemies(std::string& broken);
  bool CheckPlayer(std::string& broken);
  bool CheckCameras(std::string& broken);
  int CountNotices(const dh::GameObject& go, int depth) const;
  void IndexAgentsAndCameras();

  dh::World& world_;
  dh::Ref<dh::GameObject> player_;
  std::vector<dh::Ref<dh::NavMeshAgent>> agents_;
  std::vector<dh::Ref<dh::Camera>> cameras_;
  bool haveBounds_ = false;
  dh::Vec3 min_, max_;
  double outsideSince_ = -1;  // game time the player left the level, -1 while inside
  int64_t checks_ = 0;
  int64_t heldFrames_ = 0, noticeFrames_ = 0, hiddenFrames_ = 0, enemiesOnMesh_ = 0;
  int sinceFullCount_ = 0;
};

}  // namespace duskhouse::soak
