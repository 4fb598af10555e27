// Crouch and stand: the button group "icoDownUp" with the crouch button "IcoDown" (HumanDown)
// and the stand button "IcoUp" (HumanUp), one of them shown at a time. Crouching shrinks the
// player's capsule to 0.2 (VariblesGlobal::PositionUP false halves the walking speed);
// standing grows it back to 1.8 and lifts the player by 1 unit. The drop anchor "FPSimpulse"
// moves up 0.7 with the crouch and back with the stand. The hand hides the whole group inside
// the ventilation duct, so nobody stands up in there.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class IcoDown : public dh::Component {
  DH_COMPONENT(IcoDown, Component)
 public:
  static constexpr float kCrouchHeight = 0.2f;  // capsule height crouched, metres
  static constexpr float kStandHeight = 1.8f;   // capsule height standing, metres
  static constexpr float kAnchorShift = 0.7f;   // the drop anchor's rise when crouching
  static constexpr float kStandLift = 1.0f;     // the player's lift when standing up

  dh::Ref<dh::GameObject> Player;      // "FPSController"
  dh::Ref<dh::GameObject> FPSimpulse;  // the drop anchor
  dh::Ref<dh::GameObject> icoUp;       // "IcoUp"
  dh::Ref<dh::GameObject> icoDown;     // "IcoDown"
  bool PositionUP = true;              // standing

  void Start() override;
  void HumanDown();
  void HumanUp();
};

}  // namespace duskhouse
