/*
 * Handles the finish screen's two buttons, one ending in a scene load and the other in an address
 * handed to the application.
 */
#include "menus/FinishUi.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"

namespace duskhouse {

DH_REFLECT(FinishUi) {
  t.Op("ButtonMainMenu", &FinishUi::ButtonMainMenu).Op("RateGame", &FinishUi::RateGame);
}

void FinishUi::ButtonMainMenu() {
  MenuUi::ShowLoadingPanel(world());
  world().scenes().LoadScene("main");
}

std::string FinishUi::StoreAppAddress(std::string_view identifier) {
  return "market://details?id=" + std::string(identifier);
}

void FinishUi::RateGame() { world().app().OpenURL(StoreAppAddress(world().app().identifier())); }

}  // namespace duskhouse
