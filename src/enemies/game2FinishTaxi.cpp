/*
 * Adds up x in its own field and writes it back each frame, so a change made to x elsewhere does
 * not last.
 */
#include "enemies/game2FinishTaxi.h"

#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

DH_REFLECT(game2FinishTaxi) {
  t.Field("Xpos", &game2FinishTaxi::Xpos).Field("Speed", &game2FinishTaxi::Speed);
}

void game2FinishTaxi::Start() { Xpos = transform().position().x; }

void game2FinishTaxi::Update() {
  Xpos += Speed * world().time().deltaTime();
  const dh::Vec3 p = transform().position();
  transform().SetPosition({Xpos, p.y, p.z});
}

}  // namespace duskhouse
