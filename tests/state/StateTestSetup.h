// Shared set-up of the game-state tests: registers the classes that the scene and resource
// data of these tests name (the engine's, the UI's, audio's and the game state's own).
#pragma once

namespace dhtest {

void RegisterStateClasses();

}  // namespace dhtest
