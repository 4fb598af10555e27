// The desktop's keys and pad for the game's HUD: E (pad A) taps under the centre dot, Q (B)
// the drop button, C (Y) the crouch or stand button, F (right trigger) the fire button, H (X)
// the come-out button of a hiding place, F1 the key help. Escape (pad Start) is read by the
// settings icon itself. The HUD buttons are pressed by their names, so a button the game
// hides (no item in hand, no stun gun) does nothing.
#pragma once

namespace dh {
class World;
struct KeyActionsSetup;
}  // namespace dh

namespace duskhouse {

dh::KeyActionsSetup KeyboardPlaySetup();
// Installs the keys into `world` (after the engine's systems).
void InstallKeyboardPlay(dh::World& world);

}  // namespace duskhouse
