// The finish screen after an escape: back to the main menu, or rate the game in the store app.
#pragma once

#include <string>

#include "core/Component.h"

namespace duskhouse {

class FinishUi : public dh::Component {
  DH_COMPONENT(FinishUi, dh::Component)
 public:
  // Puts up the loading panel and loads "main".
  void ButtonMainMenu();
  // Opens "market://details?id=" and the running application's identifier.
  void RateGame();

  static std::string StoreAppAddress(std::string_view identifier);
};

}  // namespace duskhouse
