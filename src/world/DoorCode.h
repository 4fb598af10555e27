// The door behind the keypad: a plain hinged door once the keypad has taken the code
// (VariblesGlobal::CODEnumberGenerateOpen = "OPEN"); before that a tap does nothing at all,
// not even a sound. Enemies do not open it.
#pragma once

#include "world/ClickInteract.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

class DoorCode : public ClickInteract {
  DH_COMPONENT(DoorCode, ClickInteract)
 public:
  static constexpr float kRadius = 4;

  DoorCode() : ClickInteract({kRadius, nullptr, nullptr, false}) {}

  bool Open = false;  // scene: current state
  float Angle = 90;   // scene: degrees about the vertical axis from closed to open
  float AngleY = 0;   // the closed rotation about the vertical axis (scene start)

 private:
  void OnSceneStart() override;
  void Action() override { OpenClose(); }
  void OpenClose();

  world_fx::HingeAngles hinge_;
};

}  // namespace duskhouse
