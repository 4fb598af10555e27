// The iron grate over the basement stairs, pried open with the crowbar. A touch-down within 4
// without the crowbar asks for one (Text20); the release must still find the crowbar in hand.
// Prying tilts it about X, drops it 0.62 down and switches its box collider off: the grate
// stays open for good and can never be tapped again. Enemies do not move it.
#pragma once

#include "world/ClickInteract.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

class DoorReshetka : public ClickInteract {
  DH_COMPONENT(DoorReshetka, ClickInteract)
 public:
  static constexpr float kRadius = 4;
  static constexpr float kDrop = 0.62f;  // units the pried grate sinks

  DoorReshetka();

  bool Open = false;  // scene: current state
  float Angle = 90;   // scene: degrees about X when pried open
  float AngleX = 0;   // the rotation about X at scene start

 private:
  void OnSceneStart() override;
  bool ReleaseAllowed() const override;
  void Action() override { OpenClose(); }
  void OpenClose();

  world_fx::HingeAngles hinge_;
};

}  // namespace duskhouse
