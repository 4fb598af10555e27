/*
 * Ends the chapter on a click that the paddle rule accepts: progress is set and saved first, then
 * the loading panel and the chime go up, and the scene change is requested last.
 */
#include "world/canoe.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/SaveLoadG.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

DH_REFLECT(canoe) {
  using namespace dh::lookup;
  t.Looks({Res("Sound/SoundComplete"), Res(MenuUi::kLoadingResource), Scene("final2")});
}

canoe::canoe() : ClickInteract({kRadius, "canoePaddle", VariblesGlobalText::Text46, false}) {}

void canoe::TakeObject() {
  VariblesGlobal::Achievement3 = 1;
  // Raises a lower level to 2 and leaves a higher one alone: 1 becomes 2, 3 stays 3.
  if (VariblesGlobal::Level <= 2) VariblesGlobal::Level = 2;
  SaveLoadG::SaveData(world());
  VariblesGlobal::game2_Final = 0;
  MenuUi::ShowLoadingPanel(world());
  SoundComplete();
  world().scenes().LoadScene("final2");
}

void canoe::SoundComplete() { world_fx::PlaySound(world(), "Sound/SoundComplete"); }

}  // namespace duskhouse
