// The one list of the game's component classes. Scene data can name a class only once it is
// registered here.
#pragma once

namespace duskhouse {

// Registers the engine's classes and every game class. Safe to call more than once.
void RegisterAllComponents();

}  // namespace duskhouse
