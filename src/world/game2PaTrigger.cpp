#include "world/game2PaTrigger.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

DH_REFLECT(game2PaTrigger) {
  using namespace dh::lookup;
  // The grandpa's way marker waits for him ("Bot") to pass.
  t.Looks({Tag("Bot")});
}

void game2PaTrigger::Start() { world_fx::HideOwnRenderer(gameObject()); }

void game2PaTrigger::OnTriggerEnter(dh::Collider& other) {
  if (world_fx::BodyTagged(other, "Bot")) Passed();
}

void game2PaTrigger::OnCollisionEnter(const dh::Collision& collision) {
  if (world_fx::BodyTagged(collision, "Bot")) Passed();
}

void game2PaTrigger::Passed() {
  // A trigger and a collision in the same step would both arrive; the marker reacts once.
  if (gameObject().destroying()) return;
  VariblesGlobal::game2_PosGrandPA = 1;
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
