// A hinged door, locked or not. Tapped within 4 it swings open or shut at once (no
// animation) about the vertical axis, from the rotation it had when the scene started. A
// locked door rattles at any distance unless the player holds its key; a touch-down within 4
// with the key unlocks it for good (the key stays in the hand) and the next valid tap opens
// it. Enemies walking into a closed door open it; they never close one.
//
// The dog reads Lock of the door on "doorKeyDark" (its yard gate).
#pragma once

#include <string>

#include "world/ClickInteract.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

class Door : public ClickInteract {
  DH_COMPONENT(Door, ClickInteract)
 public:
  static constexpr float kRadius = 4;

  Door() : ClickInteract({kRadius, nullptr, nullptr, false}) {}

  bool Lock = false;        // scene: locked; cleared for good when unlocked
  std::string LockNameKey;  // scene: the held item that unlocks it
  bool Open = false;        // scene: current state
  float Angle = 90;         // scene: degrees about the vertical axis from closed to open
  float AngleY = 0;         // the closed rotation about the vertical axis (scene start)
  std::string typeGO;       // scene: "door" sounds heavy at the door, anything else creaks

  void OnCollisionEnter(const dh::Collision& collision) override;
  void OnTriggerEnter(dh::Collider& other) override;

 private:
  void OnSceneStart() override;
  bool TouchDownFirst() override;
  void Accepted() override;
  void Action() override { OpenClose(); }
  void OpenClose();
  void EnemyContact();

  world_fx::HingeAngles hinge_;
};

}  // namespace duskhouse
