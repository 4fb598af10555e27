/*
 * Start finds and hides the main-menu button and keeps the reference, Update counts TimerLeft down
 * by the frame time until that button may show, and MainMenu loads the scene.
 */
#include "menus/PanelDeath.h"

#include <string>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "menus/MenuUi.h"
#include "menus/VariblesGlobalText.h"
#include "ui/Text.h"

namespace duskhouse {

DH_REFLECT(PanelDeath) {
  using namespace dh::lookup;
  t.Looks({Child("TextMainMenu"), Child("MainMenu"), Scene("main")});
  t.Field("TimerLeft", &PanelDeath::TimerLeft).Op("MainMenu", &PanelDeath::MainMenu);
}

namespace {
constexpr const char* kWho = "PanelDeath";
}  // namespace

void PanelDeath::Start() {
  if (dh::Text* label = MenuUi::FindLabelBelow(gameObject(), "TextMainMenu", kWho))
    label->text = VariblesGlobalText::Text31;
  bMainMenu = MenuUi::FindBelow(gameObject(), "MainMenu");
  if (!bMainMenu) {
    dh::Log::Error(std::string(kWho) +
                   ": the death panel has no button 'MainMenu' to show after its timer");
    return;
  }
  bMainMenu->SetActive(false);
}

void PanelDeath::Update() {
  TimerLeft -= world().time().deltaTime();
  // With the default 5.0 and frames of 0.5 seconds, the tenth update reaches 0 and shows the
  // button. A null bMainMenu skips the call, so the countdown then has no effect.
  if (TimerLeft <= 0 && bMainMenu) bMainMenu->SetActive(true);
}

void PanelDeath::MainMenu() { world().scenes().LoadScene("main"); }

}  // namespace duskhouse
