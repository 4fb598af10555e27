/*
 * Runs two countdowns in one Update, one for a pair of crash sounds and one for a staged camera
 * turn, with state fields that let each sound play once and each stage follow the last.
 */
#include "enemies/CameraFinish.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/CinemaShot.h"

namespace duskhouse {

DH_REFLECT(CameraFinish) {
  using namespace dh::lookup;
  t.Looks({Res("Sound/SoundBoxCrash"), Res("Sound/SoundBoxCrash2")});
  t.Field("Angle", &CameraFinish::Angle)
      .Field("Speed", &CameraFinish::Speed)
      .Field("State", &CameraFinish::State)
      .Field("State2", &CameraFinish::State2)
      .Field("State3", &CameraFinish::State3)
      .Field("Time1", &CameraFinish::Time1)
      .Field("Time2", &CameraFinish::Time2);
}

void CameraFinish::Update() {
  dh::World& w = world();
  dh::Transform& me = transform();
  const float dt = w.time().deltaTime();
  Time1 -= dt;
  Time2 -= dt;

  if (Time2 < 0 && State2 == 0) {
    State2 = 1;
    CinemaShot::SpawnAt(w, "Sound/SoundBoxCrash", me.position());
  }
  if (Time2 < -0.5f && State3 == 0) {
    State3 = 1;
    CinemaShot::SpawnAt(w, "Sound/SoundBoxCrash2", me.position());
  }

  if (Time1 > 0) return;
  // The share is of what remains, so the turn slows as it nears Angle; each stage therefore ends
  // at a threshold short of its target.
  me.SetRotation(dh::Quat::Slerp(me.rotation(), dh::Quat::Euler(0, Angle, 0), dt * Speed));
  const float y = me.rotation().y;
  if (State == 0 && y < kStage1Below) {
    State = 1;
    Angle = 95;
    Speed = 0.9f;
  }
  // Yaw 95 gives y = sin 47.5°, about 0.737, just over the threshold; a target of 90 gives 0.707
  // and would never end this stage.
  if (State == 1 && y > kStage2Above) {
    State = 2;
    Angle = 90;
    Speed = 0.9f;
  }
}

}  // namespace duskhouse
