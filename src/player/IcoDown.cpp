/*
 * Switches the player between two poses, with PositionUP as the guard: a press that asks for the
 * pose already held moves nothing, so the anchor shift and the lift are not applied twice. Start
 * copies the field into VariblesGlobal, and each press writes that shared flag again.
 */
#include "player/IcoDown.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "physics/CharacterController.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::Vec3;

DH_REFLECT(IcoDown) {
  using namespace dh::lookup;
  t.Looks({Obj("FPSController"), Obj("IcoUp"), Obj("IcoDown"), Optional(Obj("FPSimpulse"))});
  t.Field("PositionUP", &IcoDown::PositionUP)
      .Op("HumanDown", &IcoDown::HumanDown)
      .Op("HumanUp", &IcoDown::HumanUp);
}

namespace {

dh::CharacterController* ControllerOf(const dh::Ref<dh::GameObject>& player) {
  return player ? player->GetComponent<dh::CharacterController>() : nullptr;
}

void Show(const dh::Ref<dh::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void IcoDown::Start() {
  Player = world().Find("FPSController");
  FPSimpulse = world().Find("FPSimpulse");
  icoUp = world().Find("IcoUp");
  icoDown = world().Find("IcoDown");
  VariblesGlobal::PositionUP = PositionUP;
  // Hidden only after both lookups, since Find returns active objects only and a hidden button
  // would leave its reference empty.
  Show(icoUp, false);
}

void IcoDown::HumanDown() {
  if (PositionUP) {
    Show(icoUp, true);
    Show(icoDown, false);
    PositionUP = false;
    if (dh::CharacterController* cc = ControllerOf(Player)) cc->SetHeight(kCrouchHeight);
    if (FPSimpulse)
      FPSimpulse->transform().SetPosition(FPSimpulse->transform().position() +
                                          Vec3(0, kAnchorShift, 0));
  }
  // Outside the guard, so a repeated press still brings the shared flag back in line with the
  // pose.
  VariblesGlobal::PositionUP = false;
}

void IcoDown::HumanUp() {
  if (!PositionUP) {
    Show(icoUp, false);
    Show(icoDown, true);
    PositionUP = true;
    // Takes back exactly what HumanDown added: an anchor raised from 1.0 to 1.7 returns to 1.0.
    if (FPSimpulse)
      FPSimpulse->transform().SetPosition(FPSimpulse->transform().position() -
                                          Vec3(0, kAnchorShift, 0));
    dh::CharacterController* cc = ControllerOf(Player);
    if (cc) cc->SetHeight(kStandHeight);
    if (Player) {
      // Lifted with the capsule switched off, so the lift is not a walk through the floor.
      const bool wasOn = cc && cc->enabled();
      // Switched on again below only if it was on before, so standing up does not enable a
      // controller that other code had disabled.
      if (cc) cc->SetEnabled(false);
      Player->transform().SetPosition(Player->transform().position() + Vec3(0, kStandLift, 0));
      if (cc && wasOn) cc->SetEnabled(true);
    }
  }
  VariblesGlobal::PositionUP = true;
}

}  // namespace duskhouse
