/*
 * Handles the finish screen's two buttons: one changes scene behind a loading panel, the other
 * opens a store address built from the application's identifier.
 */
#include "menus/FinishUi.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "state/UiElements.h"

namespace duskhouse {

DH_REFLECT(FinishUi) {
  using namespace dh::lookup;
  t.Looks({Res(MenuUi::kLoadingResource), Obj(UiElements::kCanvas), Scene("main")});
  t.Op("ButtonMainMenu", &FinishUi::ButtonMainMenu).Op("RateGame", &FinishUi::RateGame);
}

void FinishUi::ButtonMainMenu() {
  // The returned panel is ignored, so a null one does not stop the scene change.
  MenuUi::ShowLoadingPanel(world());
  world().scenes().LoadScene("main");
}

std::string FinishUi::StoreAppAddress(std::string_view identifier) {
  return "market://details?id=" + std::string(identifier);
}

void FinishUi::RateGame() { world().app().OpenURL(StoreAppAddress(world().app().identifier())); }

}  // namespace duskhouse
