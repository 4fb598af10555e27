/*
 * Breaks the wall in one call: sound, noise, pieces, then removal.
 */
#include "world/WallBreak.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/Noise.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

namespace {
// Added along the world axes, whatever the wall's rotation: a wall at (2, 0, 5) gets its pieces at
// (2.26, 1.5, 5).
const dh::Vec3 kPiecesOffset{0.26f, 1.5f, 0};  // from the wall's origin at its foot
}  // namespace

DH_REFLECT(WallBreak) {
  using namespace dh::lookup;
  t.Looks({Res("Sound/wallBreak"), Res("WallEmu")});
}

WallBreak::WallBreak() : ClickInteract({kRadius, "Molotok", VariblesGlobalText::Text15, false}) {}

void WallBreak::TakeObject() {
  world_fx::PlaySound(world(), "Sound/wallBreak");
  // Without a player reference the noise is skipped, but the wall still breaks.
  if (dh::GameObject* player = Player.get()) Noise::Make(player->transform().position());
  world().Instantiate("WallEmu", transform().position() + kPiecesOffset, transform().rotation());
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
