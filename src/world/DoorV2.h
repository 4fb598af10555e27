// A hatch that tilts open about its X axis, silently. While Lock is set it ignores taps
// (nothing in the game clears it: such a hatch only opens for the enemies). Every collision
// with an enemy body toggles it, so an enemy bumping an open hatch shuts it again; its
// trigger volumes are ignored.
#pragma once

#include "world/ClickInteract.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

class DoorV2 : public ClickInteract {
  DH_COMPONENT(DoorV2, ClickInteract)
 public:
  static constexpr float kRadius = 4;

  DoorV2() : ClickInteract({kRadius, nullptr, nullptr, false}) {}

  bool Lock = false;  // scene: taps are ignored while set
  bool Open = false;  // scene: current state
  float Angle = 90;   // scene: degrees about X from closed to open
  float AngleX = 0;   // the closed rotation about X (scene start)

  void OnCollisionEnter(const dh::Collision& collision) override;

 private:
  void OnSceneStart() override;
  bool TouchDownFirst() override { return !Lock; }
  bool ReleaseAllowed() const override { return !Lock; }
  void Action() override { OpenClose(); }
  void OpenClose();

  world_fx::HingeAngles hinge_;
};

}  // namespace duskhouse
