// Copies the touch controls into the player's controller every frame: the joystick "Fixed
// Joystick" into RunAxis (held at (0, 0) while VariblesGlobal::PlayerHide is set, so a hidden
// or caught player cannot walk, and then off the screen) and the look area "TouchField" into the look delta, which
// turns the view in hiding too.
// Lives on "FPSController" beside its FirstPersonController; the three objects are found by
// name at start unless the data names them.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class FixedJoystick;
class Graphic;
}  // namespace dh

namespace duskhouse {

class FirstPersonController;
class FixedTouchField;

class MoveScript : public dh::Component {
  DH_COMPONENT(MoveScript, Component)
 public:
  dh::Ref<dh::GameObject> MoveJoystick;  // "Fixed Joystick"
  dh::Ref<dh::GameObject> JumpButton;    // "JoyButton"; no jump in play
  dh::Ref<dh::GameObject> TouchField;    // "TouchField"
  int State = 0;                         // kept for the data
  float TimerAchiev = 0;                 // kept for the data

  void Start() override;
  void Update() override;

 private:
  dh::Ref<dh::FixedJoystick> joystick_;
  dh::Ref<FixedTouchField> touchField_;
  dh::Ref<FirstPersonController> controller_;
  std::vector<dh::Ref<dh::Graphic>> stickGraphics_;  // what draws the stick and its handle
  bool stickHidden_ = false;
};

}  // namespace duskhouse
