// Chapter 2: the shed door whose lock is its power. Until the cable is cut
// (VariblesGlobal::game2_OpenDoor = 1) every touch-down, from any distance, tells the player
// to follow the wire (Text50) and rattles; afterwards it is a plain hinged door that enemies
// open by walking into it. An initially open door is turned open when the scene starts.
#pragma once

#include <string>

#include "world/ClickInteract.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

class DoorGame2 : public ClickInteract {
  DH_COMPONENT(DoorGame2, ClickInteract)
 public:
  static constexpr float kRadius = 4;

  DoorGame2() : ClickInteract({kRadius, nullptr, nullptr, false}) {}

  // The fields of a door; the power flag stands in for Lock and LockNameKey, kept so that
  // scene data written for either door reads the same.
  bool Lock = false;
  std::string LockNameKey;
  bool Open = false;   // scene: current state
  float Angle = 90;    // scene: degrees about the vertical axis from closed to open
  float AngleY = 0;    // the closed rotation about the vertical axis (scene start)
  std::string typeGO;  // scene: "door" sounds heavy at the door, anything else creaks

  void OnCollisionEnter(const dh::Collision& collision) override;
  void OnTriggerEnter(dh::Collider& other) override;

 private:
  void OnSceneStart() override;
  bool TouchDownFirst() override;
  void Action() override { OpenClose(); }
  void OpenClose();
  void EnemyContact();

  world_fx::HingeAngles hinge_;
};

}  // namespace duskhouse
