// Shared set-up of the game-state tests: registers the classes that scene data in these tests
// names, until the game's own registration list carries them.
#pragma once

namespace dhtest {

void RegisterStateClasses();

}  // namespace dhtest
