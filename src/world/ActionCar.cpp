/*
 * Collects the parts of the car and ends the chapter once it is complete. OnSceneStart hides the
 * front wheels and zeroes the two counters; TakeObject raises those counters from the held item
 * and, in the same call, picks a notice or the departure.
 */
#include "world/ActionCar.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/SaveLoadG.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

DH_REFLECT(ActionCar) {
  using namespace dh::lookup;
  t.Looks({
      Obj("NormalCar1_FrontLeftWheel"), Obj("NormalCar1_FrontRightWheel"),
      Res("Sound/SoundComplete"), Res(MenuUi::kLoadingResource), Scene("final")});
}

void ActionCar::OnSceneStart() {
  // Looked up before they are hidden; TakeObject shows them later through these kept references.
  NormalCar1_FrontLeftWheel = world().Find("NormalCar1_FrontLeftWheel");
  NormalCar1_FrontRightWheel = world().Find("NormalCar1_FrontRightWheel");
  if (!NormalCar1_FrontLeftWheel.get() || !NormalCar1_FrontRightWheel.get())
    dh::Log::Error(
        "ActionCar on '" + gameObject().name() +
        "': a front wheel (\"NormalCar1_FrontLeftWheel\", \"NormalCar1_FrontRightWheel\") "
        "is missing; a fitted wheel will not show");
  if (dh::GameObject* w = NormalCar1_FrontLeftWheel.get()) w->SetActive(false);
  if (dh::GameObject* w = NormalCar1_FrontRightWheel.get()) w->SetActive(false);
  VariblesGlobal::carKoleso = 0;
  VariblesGlobal::carBenzin = 0;
}

void ActionCar::TakeObject() {
  // A reference to the shared field, so clearing it empties the hand and makes the later tests in
  // this call see an empty string.
  std::string& held = VariblesGlobal::SelectObject;
  if (held == "wheel1") {
    if (dh::GameObject* w = NormalCar1_FrontLeftWheel.get()) w->SetActive(true);
    VariblesGlobal::carKoleso += 1;
    held = "";
    SoundComplete();
  }
  if (held == "wheel2") {
    if (dh::GameObject* w = NormalCar1_FrontRightWheel.get()) w->SetActive(true);
    VariblesGlobal::carKoleso += 1;
    held = "";
    SoundComplete();
  }
  if (held == "jerrycan") {
    VariblesGlobal::carBenzin += 1;
    held = "";
    SoundComplete();
  }

  // Reads the counters after the fitting above: the second wheel raises carKoleso from 1 to 2, so
  // that same tap already asks for petrol.
  if (VariblesGlobal::carKoleso <= 1) {
    RaiseNotice(VariblesGlobalText::Text5);
  } else if (VariblesGlobal::carBenzin == 0) {
    RaiseNotice(VariblesGlobalText::Text6);
  } else if (held == "keycar") {
    // Keeps a Level of 2 from dropping back to 1.
    if (VariblesGlobal::Level <= 1) {
      VariblesGlobal::Level = 1;
      SaveLoadG::SaveData(world());
    }
    MenuUi::ShowLoadingPanel(world());
    SoundComplete();
    VariblesGlobal::Achievement1 = 1;
    // Achievement1 is set after the save above, so only this one can include it.
    SaveLoadG::SaveData(world());
    world().scenes().LoadScene("final");
  } else {
    RaiseNotice(VariblesGlobalText::Text7);
  }
}

void ActionCar::SoundComplete() { world_fx::PlaySound(world(), "Sound/SoundComplete"); }

}  // namespace duskhouse
