// The one list of the game's component classes. Scene data can name a class only once it is
// registered here.
#pragma once

namespace duskhouse {

// Registers the engine's classes and every game class. Safe to call more than once.
void RegisterAllComponents();

// Puts every game static back to the value a fresh process starts with: the shared game
// state, the enemies' shared targets, the splash's and the save's once-per-process latches,
// the home page's first-visit sign-in. For runs of the whole game in one process (tests,
// benchmarks, the soak's relaunch).
void ResetProcessState();

}  // namespace duskhouse
