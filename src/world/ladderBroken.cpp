/*
 * Swaps one ladder for another: scene start finds the long ladder and hides it, and an accepted
 * click shows it and destroys this object.
 */
#include "world/ladderBroken.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

DH_REFLECT(ladderBroken) {
  using namespace dh::lookup;
  t.Looks({Obj("ladderLong811u82"), Res("Sound/SoundComplete")});
}

ladderBroken::ladderBroken()
    : ClickInteract({kRadius, "Molotok", VariblesGlobalText::Text44, false}) {}

// Both conditions must hold: with the hammer selected but a nail count of 0 the gate stays shut.
bool ladderBroken::GateOpen() const {
  return VariblesGlobal::SelectObject == "Molotok" && VariblesGlobal::game2_Gvozdi > 0;
}

void ladderBroken::OnSceneStart() {
  // The reference is kept so that TakeObject can reach the ladder while it is hidden.
  ladderLong811u82 = world().Find("ladderLong811u82");
  if (dh::GameObject* long_ladder = ladderLong811u82.get())
    long_ladder->SetActive(false);
  else
    dh::Log::Error("ladderBroken on '" + gameObject().name() +
                   "': no \"ladderLong811u82\" in the scene; mending shows no ladder");
}

void ladderBroken::TakeObject() {
  world_fx::PlaySound(world(), "Sound/SoundComplete");
  if (dh::GameObject* long_ladder = ladderLong811u82.get()) long_ladder->SetActive(true);
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
