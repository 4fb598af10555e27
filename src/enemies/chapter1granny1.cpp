/*
 * Plays the ending from one table of rates and one switch, both driven by StateLook. CamPos and
 * LookPos hold the positions between frames; Update adds to them, and the camera's is written to
 * the transform only until the kick hands the camera to physics. The granny herself is cued
 * through the static chapter1granny1granny::Action.
 */
#include "enemies/chapter1granny1.h"

#include <string>

#include "audio/AudioSource.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/BadEndActors.h"
#include "enemies/CinemaShot.h"
#include "state/UiElements.h"

namespace duskhouse {

using dh::Vec3;

namespace {

// How fast the look target and the camera move during each step, metres per second.
struct StepRates {
  Vec3 target;
  Vec3 camera;
};
// By the end of step 4 (16 s) the target has gone 6 + 9 + 6 + 4.8 + 8 = 33.8 m along x and the
// camera 32 m, so the two nearly keep pace.
constexpr StepRates kRates[chapter1granny1::kSteps] = {
    {{2, 0, 0}, {}},                    // 0
    {{3, 0, 0}, {}},                    // 1
    {{2, 0, -0.15f}, {}},               // 2
    {{1.6f, 0, 0.3f}, {}},              // 3
    {{2, 0, -0.15f}, {}},               // 4
    {{}, {}},                           // 5
    {{0, -1.2f, -5}, {}},               // 6: the view drops to the side
    {{7, 0.003f, 6.2f}, {0, 0.8f, 0}},  // 7: and swings back while the camera is lifted
    {{}, {}},                           // 8
    {{}, {}},                           // 9
    {{}, {}},                           // 10
    {{}, {}},                           // 11
    {{}, {}},                           // 12
};

}  // namespace

DH_REFLECT(chapter1granny1) {
  using namespace dh::lookup;
  // The bad endings' cameras: each looks at its own target, then opens the death panel.
  t.Looks({
      Obj(kLookTarget), Res("sound/kickSound"), Res("soundHuman/SoundGrannyLaught2"),
      Res("sound/deadman"), Res(CinemaShot::kDeathPanelResource), Obj(UiElements::kCanvas)});
  t.Field("CamPos", &chapter1granny1::CamPos)
      .Field("LookPos", &chapter1granny1::LookPos)
      .Field("LookCamera1", &chapter1granny1::LookCamera1)
      .Field("Drag", &chapter1granny1::Drag)
      .Field("TimerMove", &chapter1granny1::TimerMove)
      .Field("StateLook", &chapter1granny1::StateLook)
      .Field("StateAddForce", &chapter1granny1::StateAddForce)
      .Field("StateDeath", &chapter1granny1::StateDeath);
}

void chapter1granny1::Start() {
  CinemaShot::StartEndingCamera(*this, 0, kLookTarget, CamPos, LookPos, LookCamera1, Drag);
}

void chapter1granny1::Update() {
  if (gameObject().destroying()) return;  // the other ending's camera, going at frame end
  dh::World& w = world();
  dh::Transform& me = transform();
  dh::GameObject* target = LookCamera1.get();
  const float dt = w.time().deltaTime();

  TimerMove -= dt;
  // The slide is timed apart from the steps: its 17.5 s end halfway through step 6, half a second
  // after the drag sound is muted at 17 s.
  if (TimerMove > 0) CamPos.x += kSlideX * dt;

  CinemaShot::LookAt(me, target);

  CinemaShot::AdvanceTimeline(TimerLook.data(), kSteps, StateLook, dt);

  if (StateLook < kSteps) {
    const StepRates& r = kRates[StateLook];
    if (r.target != Vec3::zero()) CinemaShot::MoveTarget(LookPos, target, r.target, dt);
    // Only step 7 has a camera rate: 0.8 m/s for 1.1 s lifts it 0.88 m.
    CamPos = CamPos + r.camera * dt;
  }
  switch (StateLook) {
    case 6:
      if (dh::AudioSource* drag = Drag.get()) drag->SetVolume(0);
      break;
    case 9:
      // Cued at 19.14 s, one second before the kick of step 10.
      chapter1granny1granny::Action = 1;
      break;
    case 10:
      // Step 10 lasts 1 s; without the latch the sounds and the push would be repeated on each of
      // its frames.
      if (StateAddForce == 0) {
        StateAddForce = 1;
        CinemaShot::Spawn(w, "sound/kickSound");
        CinemaShot::Spawn(w, "soundHuman/SoundGrannyLaught2");
        CinemaShot::Push(gameObject(), me.right() * kKickForce);
      }
      break;
    case 12:
      if (StateDeath == 0) {
        StateDeath = 1;
        CinemaShot::Spawn(w, "sound/deadman");
        CinemaShot::OpenDeathPanel(w);
      }
      break;
    default:
      break;
  }

  if (StateLook <= kLastFixedStep) me.SetPosition(CamPos);
}

}  // namespace duskhouse
