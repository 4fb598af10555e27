// Registers the enemies' component classes (the granny, the grandpa, the dog and the bridge
// marker) so that scene and resource data can name them, and the granny as the listener of
// every noise (Noise::Make). Safe to call more than once.
#pragma once

namespace duskhouse {

void RegisterEnemyComponents();

}  // namespace duskhouse
