// Registers the player's component classes (the hand and its buttons, movement and look,
// crouch, hiding, drinks, the climb, the stun gun, the wandering creature) together with the
// tap protocol and the pickups of src/world, so that scene and resource data can name them.
// Safe to call more than once.
#pragma once

namespace duskhouse {

void RegisterPlayerComponents();

}  // namespace duskhouse
