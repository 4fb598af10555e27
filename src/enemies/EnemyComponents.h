// Registers the enemies' component classes (the granny, the grandpa, the dog and the bridge
// marker) so that scene and resource data can name them. Safe to call more than once.
#pragma once

namespace duskhouse {

void RegisterEnemyComponents();

}  // namespace duskhouse
