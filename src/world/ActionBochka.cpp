/*
 * Swaps a whole barrel for its pieces: TakeObject reports the noise, spawns the pieces, plays the
 * sound and destroys the barrel last.
 */
#include "world/ActionBochka.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/Noise.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

namespace {
const dh::Vec3 kPiecesOffset{1.5f, 0.6f, 1.5f};
}  // namespace

DH_REFLECT(ActionBochka) {
  using namespace dh::lookup;
  t.Looks({Res("BochkaEmu"), Res("Sound/breakwood")});
  t.Field("SoundKick", &ActionBochka::SoundKick);
}

ActionBochka::ActionBochka() : ClickInteract({kRadius, "Axe", VariblesGlobalText::Text18, false}) {}

void ActionBochka::TakeObject() {
  if (dh::GameObject* player = Player.get(); player && SoundKick)
    Noise::Make(player->transform().position());
  // The offset is added along the world axes, not turned with the barrel: one at (10, 0, 4) puts
  // its pieces at (11.5, 0.6, 5.5).
  world().Instantiate("BochkaEmu", transform().position() + kPiecesOffset, transform().rotation());
  world_fx::PlaySoundAt(world(), "Sound/breakwood", transform().position());
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
