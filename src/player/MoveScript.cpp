/*
 * Carries the touch controls over to the FirstPersonController on the same object: the joystick's
 * direction becomes its RunAxis and the touch field's drag the LookAxis of its mouse look. Start
 * resolves the references once and Update copies the values every frame; the player is not moved
 * here.
 */
#include "player/MoveScript.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "player/FirstPersonController.h"
#include "player/FixedTouchField.h"
#include "state/VariblesGlobal.h"
#include "ui/FixedJoystick.h"

namespace duskhouse {

DH_REFLECT(MoveScript) {
  using namespace dh::lookup;
  // A joystick or touch field set in the data is used as it is; the jump button is extra.
  t.Looks({Obj("Fixed Joystick"), Obj("TouchField"), Optional(Obj("JoyButton"))});
  t.Field("MoveJoystick", &MoveScript::MoveJoystick)
      .Field("JumpButton", &MoveScript::JumpButton)
      .Field("TouchField", &MoveScript::TouchField)
      .Field("State", &MoveScript::State)
      .Field("TimerAchiev", &MoveScript::TimerAchiev);
}

void MoveScript::Start() {
  if (!MoveJoystick) MoveJoystick = world().Find("Fixed Joystick");
  if (!JumpButton) JumpButton = world().Find("JoyButton");
  if (!TouchField) TouchField = world().Find("TouchField");
  if (MoveJoystick) joystick_ = MoveJoystick->GetComponent<dh::FixedJoystick>();
  if (TouchField) touchField_ = TouchField->GetComponent<FixedTouchField>();
  controller_ = gameObject().GetComponent<FirstPersonController>();
  // A missing control is logged once and the rest keeps working, because Update checks each
  // reference separately.
  if (!joystick_)
    dh::Log::Error("MoveScript: no FixedJoystick on 'Fixed Joystick'; the player cannot walk");
  if (!touchField_)
    dh::Log::Error("MoveScript: no FixedTouchField on 'TouchField'; the view cannot turn");
  if (!controller_)
    dh::Log::Error("MoveScript on '" + gameObject().name() +
                   "' needs a FirstPersonController beside it");
}

void MoveScript::Update() {
  FirstPersonController* c = controller_.get();
  if (!c) return;
  const dh::FixedJoystick* stick = joystick_.get();
  // Zero is written while the player is hidden or has no joystick, since leaving RunAxis alone
  // would keep the last push in force. The look below has no such condition, so a hidden player
  // can still turn the view.
  c->RunAxis = VariblesGlobal::PlayerHide != 0 || !stick ? dh::Vec2() : stick->Direction();
  const FixedTouchField* field = touchField_.get();
  c->m_MouseLook.LookAxis = field ? field->TouchDist : dh::Vec2();
}

}  // namespace duskhouse
