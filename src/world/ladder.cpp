#include "world/ladder.h"

#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

namespace {
// The foot of the barn-room ladder in chapter 1, at camera height.
const dh::Vec3 kClimbStart{-89.54f, 2.2f, -90.31f};
}  // namespace

DH_REFLECT(ladder) {
  using namespace dh::lookup;
  t.Looks({Res("CameraLaddern")});
}

void ladder::OnSceneStart() { CameraLadderDefaultPos = kClimbStart; }

void ladder::TakeObject() {
  dh::GameObject* player = Player.get();
  if (!player || player->transform().position().y >= kGroundBelow) return;
  world().Instantiate("CameraLaddern", CameraLadderDefaultPos, dh::Quat::Euler(0, 90, 0));
}

}  // namespace duskhouse
