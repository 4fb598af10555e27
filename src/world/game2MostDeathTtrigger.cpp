/*
 * Moves a fallen player back to a fixed point. Start looks up the player and the point once, and
 * OnTriggerEnter uses those two references, so with either of them gone a fall changes nothing.
 */
#include "world/game2MostDeathTtrigger.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "world/ClickInteract.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

using dh::Log;

DH_REFLECT(game2MostDeathTtrigger) {
  using namespace dh::lookup;
  t.Looks({Obj(ClickInteract::kPlayerName), Obj("SpawnPoint"), Tag("Player")});
}

void game2MostDeathTtrigger::Start() {
  Player = world().Find("FPSController");
  world_fx::HideOwnRenderer(gameObject());
  spawnPoint_ = world().Find("SpawnPoint");
  if (!Player.get() || !spawnPoint_.get())
    Log::Error("game2MostDeathTtrigger on '" + gameObject().name() +
               "': the scene lacks \"FPSController\" or \"SpawnPoint\"; a fall into the river "
               "will not put the player back");
}

void game2MostDeathTtrigger::OnTriggerEnter(dh::Collider& other) {
  // The tag decides whether to react, but the object that gets moved is the one Start found by
  // name.
  if (!other.gameObject().CompareTag("Player")) return;
  dh::GameObject* player = Player.get();
  dh::GameObject* spawn = spawnPoint_.get();
  if (!player || !spawn) return;
  // The controller would carry its own idea of where it stands into the next move.
  dh::CharacterController* controller = player->GetComponent<dh::CharacterController>();
  if (controller) controller->SetEnabled(false);
  // The position alone is copied, so the player keeps the direction he was facing.
  player->transform().SetPosition(spawn->transform().position());
  if (controller) controller->SetEnabled(true);
}

}  // namespace duskhouse
