/*
 * Drives the ending camera by a step counter, StateLook: rates from kTargetRates move the look
 * target, and a switch fires the sounds and cues. A step's case runs on every frame of that step,
 * so the one-time actions are latched by StateAddForce, StateDestroy, StateSvist and StateDeath.
 * Other actors are cued through shared statics, chapter1grandpa1grandpa::Action and
 * VariblesGlobal::BadEndDog1, which Start clears before the timeline can raise them.
 */
#include "enemies/chapter1grandpa1.h"

#include <string>

#include "audio/AudioSource.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/BadEndActors.h"
#include "enemies/CinemaShot.h"
#include "physics/Rigidbody.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::Vec3;

namespace {

// How fast the look target moves during each step, metres per second.
constexpr Vec3 kTargetRates[chapter1grandpa1::kSteps] = {
    {0, 0, -0.6f},      // 0
    {0, 0, -0.2f},      // 1
    {-0.2f, 0, -0.4f},  // 2
    {0.5f, 0, -1},      // 3
    {-0.2f, 0, -1},     // 4
    {},                 // 5
    {},                 // 6
    {},                 // 7
    {0, -1, -22},       // 8: the view swings round at the whistle
    {},                 // 9
    {},                 // 10
    {},                 // 11
    {},                 // 12
};

}  // namespace

DH_REFLECT(chapter1grandpa1) {
  using namespace dh::lookup;
  t.Looks({
      Obj(kLookTarget), Res("soundHuman/SoundGrannyLaught1"), Res("sound/SoundDropMe"),
      Res("soundHuman/SoundSvist"), Res("soundHuman/SoundDogs"), Res("sound/deadman"),
      Res(CinemaShot::kDeathPanelResource), Obj(UiElements::kCanvas)});
  t.Field("CamPos", &chapter1grandpa1::CamPos)
      .Field("LookPos", &chapter1grandpa1::LookPos)
      .Field("LookCamera1", &chapter1grandpa1::LookCamera1)
      .Field("Drag", &chapter1grandpa1::Drag)
      .Field("TimerMove", &chapter1grandpa1::TimerMove)
      .Field("StateLook", &chapter1grandpa1::StateLook)
      .Field("StateDestroy", &chapter1grandpa1::StateDestroy)
      .Field("StateAddForce", &chapter1grandpa1::StateAddForce)
      .Field("StateDeath", &chapter1grandpa1::StateDeath)
      .Field("StateSvist", &chapter1grandpa1::StateSvist);
}

void chapter1grandpa1::Start() {
  // Both endings share the dogs and the grandpa's cue: they start quiet in either.
  chapter1grandpa1grandpa::Action = 0;
  VariblesGlobal::BadEndDog1 = 0;
  CinemaShot::StartEndingCamera(*this, 1, kLookTarget, CamPos, LookPos, LookCamera1, Drag);
}

void chapter1grandpa1::Update() {
  if (gameObject().destroying()) return;  // the other ending's camera, going at frame end
  dh::World& w = world();
  dh::Transform& me = transform();
  dh::GameObject* target = LookCamera1.get();
  const float dt = w.time().deltaTime();

  TimerMove -= dt;
  // TimerMove outlasts the use of CamPos: only the 12 s of steps 0 to 5 reach the transform, 0.8 *
  // 12 = 9.6 m.
  if (TimerMove > 0) CamPos.z += kSlideZ * dt;

  CinemaShot::AdvanceTimeline(TimerLook.data(), kSteps, StateLook, dt);

  // After the last step StateLook is 13, one past the table, so the bound is tested before the
  // rate is read.
  if (StateLook < kSteps && kTargetRates[StateLook] != Vec3::zero())
    CinemaShot::MoveTarget(LookPos, target, kTargetRates[StateLook], dt);
  switch (StateLook) {
    case 6:
      if (dh::AudioSource* drag = Drag.get()) drag->SetVolume(0);
      if (StateAddForce == 0) {
        StateAddForce = 1;
        CinemaShot::Spawn(w, "soundHuman/SoundGrannyLaught1");
        CinemaShot::Spawn(w, "sound/SoundDropMe");
        chapter1grandpa1grandpa::Action = 1;
        // The force is negative, so it pushes against the view direction. The body is kept for
        // step 7 to remove.
        body_ = CinemaShot::Push(gameObject(), me.forward() * kThrowForce);
      }
      break;
    case 7:
      if (StateDestroy == 0) {
        StateDestroy = 1;
        // Step 7 starts 1 s after the throw; with the body gone physics no longer moves the
        // camera, and nothing here writes its position either.
        if (dh::Rigidbody* body = body_.get()) w.Destroy(body);
        body_ = nullptr;
      }
      break;
    case 8:
      if (StateSvist == 0) {
        StateSvist = 1;
        CinemaShot::Spawn(w, "soundHuman/SoundSvist");
        CinemaShot::Spawn(w, "soundHuman/SoundDogs");
        VariblesGlobal::BadEndDog1 = 1;
      }
      break;
    case 12:
      if (StateDeath == 0) {
        StateDeath = 1;
        CinemaShot::Spawn(w, "sound/deadman");
      }
      break;
    default:
      break;
  }

  // From step 6 on CamPos must not be written, or it would pull the thrown camera back to its
  // line. The look still runs, so the view follows the target during the throw.
  if (StateLook <= kLastFixedStep) me.SetPosition(CamPos);
  CinemaShot::LookAt(me, target);
}

}  // namespace duskhouse
