/*
 * Flies the camera through three timed phases, then ends the shot and lets the enemies move. Start
 * copies the raised position into Xpos, Ypos and Zpos; each Update changes those numbers as
 * State1, State2 and State3 direct and writes them back at the end, so a move made to the
 * transform by anything else is overwritten. The phase blocks stand in order, so a phase that runs
 * out starts the next within the same frame.
 */
#include "enemies/PromoGame2.h"

#include <string>

#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/CinemaShot.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::Vec3;

DH_REFLECT(PromoGame2) {
  using namespace dh::lookup;
  // Chapter 2's flying shot; the blocking panel goes with the title when there.
  t.Looks({
      Obj("FPSController"), Obj("PromoSphere"), Res("UI/Chapter2"), Obj(UiElements::kCanvas),
      Optional(Obj("PanelBlock"))});
  t.Field("Player", &PromoGame2::Player)
      .Field("PromoSphere", &PromoGame2::PromoSphere)
      .Field("Ypos", &PromoGame2::Ypos)
      .Field("Xpos", &PromoGame2::Xpos)
      .Field("Zpos", &PromoGame2::Zpos)
      .Field("YYpos", &PromoGame2::YYpos)
      .Field("Yrot", &PromoGame2::Yrot)
      .Field("SpeedX", &PromoGame2::SpeedX)
      .Field("TimeLeft1", &PromoGame2::TimeLeft1)
      .Field("TimeLeft2", &PromoGame2::TimeLeft2)
      .Field("TimerLeft3", &PromoGame2::TimerLeft3)
      .Field("State1", &PromoGame2::State1)
      .Field("State2", &PromoGame2::State2)
      .Field("State3", &PromoGame2::State3);
}

void PromoGame2::Start() {
  dh::World& w = world();
  dh::Transform& me = transform();
  // Raised before the position is read below, so the phases start from the raised height.
  me.SetPosition(me.position() + Vec3(0, kRaise, 0));
  Player = w.Find("FPSController");
  PromoSphere = w.Find("PromoSphere");
  const Vec3 p = me.position();
  Xpos = p.x;
  Ypos = p.y;
  Zpos = p.z;
  if (dh::GameObject* sphere = PromoSphere.get())
    YYpos = sphere->transform().position().y;
  else
    dh::Log::Error(
        "PromoGame2 on '" + gameObject().name() +
        "': the scene has no active 'PromoSphere'; the shot looks nowhere in particular");
  Yrot = 90;
  me.SetRotation(dh::Quat::Euler(0, Yrot, 0));
  sound_ = gameObject().GetComponent<dh::AudioSource>();
  VariblesGlobal::PauseGame = true;
}

void PromoGame2::Update() {
  if (gameObject().destroying()) return;
  dh::World& w = world();
  dh::Transform& me = transform();
  dh::GameObject* sphere = PromoSphere.get();
  const float dt = w.time().deltaTime();

  // 1. Sinking towards the lowest height.
  if (State1 == 0) {
    TimeLeft1 -= dt;
    if (TimeLeft1 > 0) {
      // Tests the height written last frame, so the last sinking step may end a little under
      // kLowest.
      if (me.position().y > kLowest) Ypos -= kSink * dt;
    } else {
      TimeLeft2 = kPhase2;
      State1 = 1;
      State2 = 1;
    }
  }
  // 2. Braking the drift, edging along z and climbing.
  if (State2 == 1) {
    TimeLeft2 -= dt;
    if (TimeLeft2 > 0) {
      // The drift falls from 5 to about 1 m/s in 4 / 0.9 = 4.4 s, and the z edging stops with it
      // after about 4 m; the climb goes on for the full 6 s, 1.2 m in all.
      if (SpeedX > 1) {
        SpeedX -= kBrake * dt;
        Zpos += kEdgeZ * dt;
      }
      Ypos += kClimb * dt;
    } else {
      TimerLeft3 = kPhase3;
      State2 = 0;
      State3 = 1;
    }
  }
  // 3. The sphere rises; in the last second the sound fades and the enemies go free.
  if (State3 == 1) {
    TimerLeft3 -= dt;
    if (TimerLeft3 > 0) {
      YYpos += kSphereRise * dt;
      if (sphere) {
        const Vec3 s = sphere->transform().position();
        sphere->transform().SetPosition({s.x, YYpos, s.z});
      }
    } else {
      UiElements::Show(w, "UI/Chapter2", "Chapter2");
      if (dh::GameObject* block = w.Find("PanelBlock")) w.Destroy(block);
      w.Destroy(&gameObject());
    }
    // Stands after the ending branch, so a long frame that jumps from over a second left to below
    // zero still clears PauseGame before the shot goes.
    if (TimerLeft3 < kReleaseTime) {
      if (dh::AudioSource* sound = sound_.get()) sound->SetVolume(sound->volume - dt);
      VariblesGlobal::PauseGame = false;
    }
  }
  // 4. The drift, the look, the move.
  Xpos += SpeedX * dt;
  CinemaShot::LookAt(me, sphere);
  me.SetPosition({Xpos, Ypos, Zpos});
}

}  // namespace duskhouse
