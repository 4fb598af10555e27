// The death panel ("UI/PanelDeath", put up as "mPanelDead" at the end of a bad ending). Its
// main-menu button "MainMenu" stays hidden for the first 5 seconds of game time.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace duskhouse {

class PanelDeath : public dh::Component {
  DH_COMPONENT(PanelDeath, dh::Component)
 public:
  float TimerLeft = 5.0f;             // seconds until the button shows
  dh::Ref<dh::GameObject> bMainMenu;  // the button "MainMenu", found inside the panel

  void Start() override;
  void Update() override;
  // The button: back to the main menu.
  void MainMenu();
};

}  // namespace duskhouse
