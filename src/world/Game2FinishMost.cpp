/*
 * Ends the chapter when the player enters the volume: progress is stored first, then the loading
 * panel and sound are started, and the scene change is requested last.
 */
#include "world/Game2FinishMost.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/SaveLoadG.h"
#include "physics/Collider.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "world/ClickInteract.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

DH_REFLECT(Game2FinishMost) {
  using namespace dh::lookup;
  t.Looks({
      Obj(ClickInteract::kPlayerName), Tag("Player"), Res("Sound/SoundComplete"),
      Res(MenuUi::kLoadingResource), Obj(UiElements::kCanvas), Scene("final2")});
}

void Game2FinishMost::Start() {
  Player = world().Find("FPSController");
  world_fx::HideOwnRenderer(gameObject());
}

void Game2FinishMost::OnTriggerEnter(dh::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  VariblesGlobal::Achievement2 = 1;
  // Raises a lower level to 2 and keeps a higher one: 1 becomes 2, 3 stays 3.
  if (VariblesGlobal::Level <= 2) VariblesGlobal::Level = 2;
  // Must follow the two assignments above, so that the achievement and level are already set when
  // the save runs.
  SaveLoadG::SaveData(world());
  VariblesGlobal::game2_Final = 1;
  MenuUi::ShowLoadingPanel(world());
  SoundComplete();
  world().scenes().LoadScene("final2");
}

void Game2FinishMost::SoundComplete() { world_fx::PlaySound(world(), "Sound/SoundComplete"); }

}  // namespace duskhouse
