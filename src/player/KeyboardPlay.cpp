/*
 * Builds the table that ties keys to HUD button names and hands it to the world as a KeyActions
 * system.
 */
#include "player/KeyboardPlay.h"

#include <memory>

#include "core/World.h"
#include "state/GameTexts.h"
#include "ui/KeyActions.h"

namespace duskhouse {

using dh::Key;

dh::KeyActionsSetup KeyboardPlaySetup() {
  dh::KeyActionsSetup s;
  s.tapKey = Key::E;
  s.helpKey = Key::F1;
  s.bindings = {
      {Key::Q, {"IcoDropDown"}},
      {Key::C, {"IcoDown", "IcoUp"}},  // one of the pair is shown at a time
      {Key::F, {"IcoShoot"}},
      {Key::H, {"icoShowMe"}},
  };
  for (const char* line : GameTexts::KeyHelp) s.helpLines.emplace_back(line);
  return s;
}

void InstallKeyboardPlay(dh::World& world) {
  // The world takes ownership of the system through the unique_ptr, so nothing is kept here.
  world.Install(std::make_unique<dh::KeyActions>(KeyboardPlaySetup()));
}

}  // namespace duskhouse
