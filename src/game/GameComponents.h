// Start-up and process-wide resets for runs of the game. The game's own classes register
// themselves (DH_REFLECT) when the program starts; there is no list of them to keep.
#pragma once

namespace duskhouse {

// Registers the engine's classes (the game's are registered already). Safe to call more than
// once.
void RegisterAllComponents();

// Puts every game static back to the value a fresh process starts with, through the reset
// each class declares in its DH_REFLECT block (the shared game state, the enemies' shared
// targets, the splash's and the save's once-per-process latches, the home page's first-visit
// sign-in). For runs of the whole game in one process (tests, benchmarks, the soak's
// relaunch).
void ResetProcessState();

}  // namespace duskhouse
