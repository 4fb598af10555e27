// A small creature that walks straight ahead at 6 units per second (no gravity) and keeps to
// the player's surroundings: once it is more than 50 units above or below the player, or more
// than 30 away from him across the ground, it vanishes, is put 10 units above the player within
// 20 sideways (then set down on the ground under that spot, if there is one within reach),
// turned a random way, and shows itself and walks again 10 seconds later (SHowModel). Held up by
// a wall or fence for 2 seconds, it turns away by 90 to 270 degrees. Without these it walked
// off open ground for good, or stood pressing against a fence.
// Needs a CharacterController on its object and an object tagged "Player".
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class CharacterController;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace dh

namespace duskhouse {

class XiongMove : public dh::Component {
  DH_COMPONENT(XiongMove, Component)
 public:
  static constexpr float kSpeed = 6;        // units per second
  static constexpr float kLeash = 50;       // vertical distance that re-places it
  static constexpr float kDropHeight = 10;  // above the player when re-placed
  static constexpr int kSideways = 20;      // x and z offsets drawn from -20 to 19
  static constexpr float kHiddenTime = 10;  // seconds before it shows itself again
  static constexpr float kRoam = 30;        // metres across the ground from the player
  static constexpr float kStuckTime = 2;    // seconds of walking at under a quarter of its speed
  static constexpr float kGroundReach = 60; // how far under the re-placing spot ground is looked for

  dh::Ref<dh::CharacterController> cc;
  dh::Ref<dh::GameObject> player;  // the object tagged "Player" (its transform is what counts)
  std::vector<dh::Ref<dh::SkinnedMeshRenderer>> mr;
  std::vector<dh::Ref<dh::MeshRenderer>> mr2;  // the plain ones only

  void Start() override;
  void Update() override;
  // Every renderer and the capsule back on.
  void SHowModel();

 private:
  void SetShown(bool on);
  void Replace(const dh::GameObject& player);

  float stuckFor_ = 0;  // seconds it has walked without getting on
};

}  // namespace duskhouse
