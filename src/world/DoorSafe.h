// The safe's door, forced with the screwdriver. A touch-down within 4 without it says that
// something sharp is needed (Text12). Opening turns the door to its open angle and slides it
// 1.34 along world X out of the way; shutting turns and slides it back. The screwdriver is
// not used up: the safe can be shut and opened again.
#pragma once

#include "world/ClickInteract.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

class DoorSafe : public ClickInteract {
  DH_COMPONENT(DoorSafe, ClickInteract)
 public:
  static constexpr float kRadius = 4;
  static constexpr float kSlide = 1.34f;  // units along world X

  DoorSafe();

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
