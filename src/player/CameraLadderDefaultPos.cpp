/*
 * Plays the climb as a timed camera move, then places the player at the top and destroys its own
 * object. The player is not touched until the time runs out.
 */
#include "player/CameraLadderDefaultPos.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "physics/CharacterController.h"

namespace duskhouse {

DH_REFLECT(CameraLadderDefaultPos) {
  using namespace dh::lookup;
  // The climb camera, made by the ladder: where the top is and whom to put there.
  t.Looks({Obj("tp_ladder"), Obj("FPSController")});
  t.Field("TimeLeft", &CameraLadderDefaultPos::TimeLeft);
}

void CameraLadderDefaultPos::Start() {
  TP_ladder = world().Find("tp_ladder");
  Player = world().Find("FPSController");
  Ypos = transform().position().y;
}

void CameraLadderDefaultPos::Update() {
  const float dt = world().time().deltaTime();
  dh::Vec3 p = transform().position();
  if (p.y < kTopHeight) Ypos += kRiseSpeed * dt;
  // The drift itself grows: at 60 frames per second it is 0.012 units a frame after 4 seconds,
  // about 1.45 units in all.
  Xpos += kDriftGrowth * dt;
  transform().SetPosition({p.x + Xpos, Ypos, p.z});

  TimeLeft -= dt;
  if (!(TimeLeft < 0)) return;
  if (dh::GameObject* player = Player.get()) {
    auto* cc = player->GetComponent<dh::CharacterController>();
    const bool wasOn = cc && cc->enabled();
    // The controller is off while the position is set, and comes back on only if it was on before.
    if (cc) cc->SetEnabled(false);
    if (TP_ladder) player->transform().SetPosition(TP_ladder->transform().position());
    if (wasOn) cc->SetEnabled(true);
  }
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
