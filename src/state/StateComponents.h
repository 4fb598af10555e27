// Registers the component classes of the game state, the level start, the notices and
// overlays, the message table with its captions and language buttons, and the ad bridge, so
// that scene and resource data can name them. Safe to call more than once.
#pragma once

namespace duskhouse {

void RegisterStateComponents();

}  // namespace duskhouse
