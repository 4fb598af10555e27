/*
 * Replaces the crate with its broken pieces in one call of TakeObject, which takes position and
 * rotation from the crate before asking for its destruction.
 */
#include "world/ActionBox.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/Noise.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

namespace {
const dh::Vec3 kPiecesOffset{1.2f, 0.6f, 1.2f};
}  // namespace

DH_REFLECT(ActionBox) {
  using namespace dh::lookup;
  t.Looks({Res("BoxEmu"), Res("Sound/breakwood")});
  t.Field("SoundKick", &ActionBox::SoundKick);
}

ActionBox::ActionBox() : ClickInteract({kRadius, "Axe", VariblesGlobalText::Text18, false}) {}

void ActionBox::TakeObject() {
  // The noise carries the player's position, not the crate's; with no player it is skipped and the
  // crate still breaks.
  if (dh::GameObject* player = Player.get(); player && SoundKick)
    Noise::Make(player->transform().position());
  world().Instantiate("BoxEmu", transform().position() + kPiecesOffset, transform().rotation());
  world_fx::PlaySoundAt(world(), "Sound/breakwood", transform().position());
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
