// A small creature that walks straight ahead at 6 units per second (no gravity) and keeps to
// the player's surroundings: once it is more than 50 units above or below the player it
// vanishes, is put 10 units above the player within 20 sideways, turned a random way, and
// shows itself and walks again 10 seconds later (SHowModel).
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
};

}  // namespace duskhouse
