/*
 * Runs the frame the enemies share: look for the player, take the state's step, then notice when
 * the enemy has stopped moving. What differs between enemies comes from a row of constants, from
 * storage the class lends through pointers, and from hooks called between the steps. A sighting
 * close by starts the attack state, the kick leads to the after-catch state, and the respawn there
 * undoes what the attack set. Hiding, blood, the catch count and the ad latch live in
 * VariblesGlobal, so all enemies and other code see the same values.
 */
#include "enemies/EnemyPattern.h"

#include <string>

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "nav/NavMeshAgent.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/TextMesh.h"
#include "services/ADSS.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"

namespace duskhouse {

using dh::GameObject;
using dh::Transform;
using dh::Vec3;
using dh::World;

DH_REFLECT(EnemyPattern) {}

// The angle of mode 1 stands until Start reads the game mode, and remains if that mode lies
// outside 0 to 3.
EnemyPattern::EnemyPattern(const EnemyRow& row, const Own& own)
    : TimerAttack(row.kick.windUp), AngleSee(row.sight.angle[1]), row_(row), own_(own) {}

void EnemyPattern::Start() {
  World& w = world();
  sceneName = w.scenes().activeSceneName();
  StepSound = gameObject().GetComponent<dh::AudioSource>();
  Player = w.Find(kPlayer);
  *own_.camera = w.Find(row_.catchCamera);
  navMeshAgent = gameObject().GetComponent<dh::NavMeshAgent>();
  animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  if (!Player) ReportMissing("'FPSController'");
  if (!*own_.camera) ReportMissing(std::string("'") + row_.catchCamera + "'");
  if (!navMeshAgent)
    dh::Log::Error(std::string(row_.name) + " on '" + gameObject().name() +
                   "': no NavMeshAgent on its object; it cannot walk");

  // The hook runs before the mode's speed is applied, so a positive byMode entry overrides a speed
  // set there. The dog's entries are all 0, so the 3.6 m/s from its hook stays.
  OnSceneStart();

  // The local pose is taken before any catch can topple the camera; EndCatchView puts exactly this
  // pose back.
  GameObject* camera = own_.camera->get();
  if (camera) {
    *own_.cameraPos = camera->transform().localPosition();
    *own_.cameraRot = camera->transform().localEulerAngles();
    camera->SetActive(false);
  }
  const int mode = VariblesGlobal::GameMode;
  // The range check protects the four-entry tables. For the granny, mode 2 gives 160 degrees and
  // 3.5 m/s, while mode 1 gives 130 degrees and leaves the agent's speed alone.
  if (mode >= 0 && mode < 4) {
    AngleSee = row_.sight.angle[mode];
    if (row_.pace.byMode[mode] > 0) SetSpeed(row_.pace.byMode[mode]);
  }
}

void EnemyPattern::Update() {
  World& w = world();
  Transform& me = transform();
  const float dt = w.time().deltaTime();

  // 1. Pause, sight (a sighting within 2 m is a catch) and memory.
  const Sighting seen = Watch();
  // The humans have a chase speed of 0 and keep their pace; the dog goes to 9 m/s and stays there
  // until something else sets its speed.
  if (seen != Sighting::None && row_.pace.chase > 0) SetSpeed(row_.pace.chase);
  if (seen == Sighting::Caught && row_.kick.growl) PlaySound(row_.kick.growl);

  // 2. Its own step after sight.
  AfterSight();

  // 3. The state step.
  switch (State) {
    case 0:
      Walk();
      break;
    case 1:
      SetAnimate(row_.flags.search);
      TimerSearch -= dt;
      // A sighting sets TimerSearch to 0 in Watch, which ends the wait in the same frame.
      if (TimerSearch <= 0) {
        PickTarget();
        State = 0;
      }
      break;
    case 2:
      // Warping to its own position every frame holds the agent still for the whole stun. When the
      // time is up only the state changes; the next Walk gives it a destination again.
      TeleporteT(me.position());
      SetAnimate(kDieFlag);
      TimerDie -= dt;
      if (TimerDie <= 0) State = 0;
      break;
    case 3:
      Attack(dt);
      break;
    case 4:
      AfterCatch(dt);
      break;
    default:
      OwnState(dt);
      break;
  }

  // 4. Stuck detection: more than kStuckTime of standing still while walking (moved less than
  // kStillStep since the last frame) gives up the target.
  const Vec3 now = me.position();
  // State is read after the state step, so an enemy that has just arrived and begun to wait does
  // not count as stuck.
  if (Vec3::Distance(*own_.PositionOld, now) < kStillStep && State == 0) {
    SetAnimate(row_.flags.idle);
    TimerZastryala += dt;
    if (TimerZastryala > kStuckTime) {
      // Starting again from 0 gives the new target the full time before it too is given up.
      TimerZastryala = 0;
      PickTarget();
    }
  } else {
    TimerZastryala = 0;
  }
  *own_.PositionOld = now;

  // 5. Its own step after the frame.
  AfterFrame();
}

// Only the ray uses the raised eye and aim points. Angle and distance are taken between the two
// objects' own positions, so a height difference between them adds to the distance.
EnemyPattern::Geometry EnemyPattern::Measure(const Transform& self, const Transform& player) {
  const Vec3 me = self.position();
  const Vec3 him = player.position();
  Geometry g;
  g.eye = me + Vec3(0, kEyeHeight, 0);
  g.aim = him + Vec3(0, kAimHeight, 0);
  g.direction = (g.aim - g.eye).normalized();
  const Vec3 toPlayer = him - me;
  g.viewAngle = Vec3::Angle(toPlayer, self.forward());  // 0 for a zero vector
  g.distance = toPlayer.magnitude();
  return g;
}

bool EnemyPattern::Sees(const Geometry& g) const {
  // The cheap conditions first; the ray is cast only when they all hold (the result is the same).
  if (VariblesGlobal::PlayerHide != 0 || !Looks() || VariblesGlobal::GameMode < 1) return false;
  if (!(g.distance <= kSightRange)) return false;
  // The angle is measured to either side of forward, so 130 covers 260 degrees in all. Within the
  // all-round distance, 7 m for the granny, the angle no longer matters, but the ray below must
  // still reach the head.
  if (!(g.viewAngle < AngleSee || g.distance <= row_.sight.allRound)) return false;
  if (g.direction == Vec3::zero()) return false;
  dh::RaycastHit hit;
  if (!dh::Physics::Raycast(world(), g.eye, g.direction, hit, dh::PhysicsWorld::kInfinity,
                            dh::Layer::DefaultRaycastLayers, dh::QueryTriggers::Ignore,
                            &gameObject()))
    return false;
  // Hitting something is not enough: a wall in front of the player is hit instead of the head and
  // hides him.
  return hit.gameObject && hit.gameObject->CompareTag(kPlayerHeadTag);
}

// Caught is returned only in the frame that enters state 3, so the growl sounds once per catch.
// From then on Attack keeps PlayerHide at 1, and Sees refuses until EndCatchView clears it.
EnemyPattern::Sighting EnemyPattern::Watch() {
  Transform& me = transform();
  if (VariblesGlobal::PauseGame) TeleporteT(me.position());

  const GameObject* player = Player.get();
  int32_t& see = *row_.see;
  Sighting found = Sighting::None;
  if (player) {
    const Geometry g = Measure(me, player->transform());
    if (Sees(g)) {
      found = Sighting::Seen;
      see = 1;
      // Each sighting restarts the memory, so it counts from the last frame in which the player
      // was seen.
      TimerSee = 0;
      TimerSearch = 0;
      if (g.distance <= kCatchDistance && State != 3 && State != 4) {
        State = 3;
        found = Sighting::Caught;
      }
      *own_.PositionGo = player->transform().position();
    }
  }

  if (see == 1) {
    TimerSee += world().time().deltaTime();
    // Until the memory runs out the target stays where the player was last seen. At that moment it
    // is moved once to where he is now, so the enemy still heads for his newer position after
    // losing sight of him.
    if (TimerSee > row_.sight.memory) {
      see = 0;
      if (player) *own_.PositionGo = player->transform().position();
    }
  }
  return found;
}

void EnemyPattern::Walk() {
  SetAnimate(row_.flags.walk);
  GoDefault();
}

// True while still on the way. The destination is sent again each frame, so a target that Watch
// moves is followed; false leaves the arrival to the caller, which lets a GoDefault override
// change only that part.
bool EnemyPattern::WalkOn() {
  if (!(Vec3::Distance(transform().position(), *own_.PositionGo) > row_.pace.arrival))
    return false;
  if (navMeshAgent) navMeshAgent->SetDestination(*own_.PositionGo);
  return true;
}

void EnemyPattern::GoDefault() {
  if (WalkOn()) return;
  State = 1;
  TimerSearch = row_.pace.searchTime;
}

// Called every frame of state 3 until the wind-up has run out: 1 s for the humans, 1.5 s for the
// dog. The kick happens in the one frame that brings the timer to 0 or below.
void EnemyPattern::Attack(float dt) {
  GameObject* camera = own_.camera->get();
  const EnemyRow::Kick& k = row_.kick;
  // The caught player can neither move, shoot nor be seen, and the drink wears off.
  VariblesGlobal::PlayerHide = 1;
  VariblesGlobal::BankaEnergyTime = 0;
  if (k.bloodAtOnce) VariblesGlobal::tCanvasBlood = 1;
  TeleporteT(transform().position());
  if (camera) camera->SetActive(true);
  TimerAttack -= dt;
  const bool kick = TimerAttack <= 0;
  // With an after-kick flag the attack flag is skipped in the kick frame, so the dog goes straight
  // to "isIdle".
  if (!kick || !row_.flags.afterKick) SetAnimate(row_.flags.attack);
  if (!kick) return;

  // The kick: the held item is knocked out of his hand (dropped where he stands), the camera
  // turns kCameraTilt degrees down about its z axis (world Euler angles) and its body, let go,
  // is pushed once, in force mode, along its right vector, so the view topples.
  VariblesGlobal::SelectObject.clear();
  VariblesGlobal::ActionDropDown = 1;
  VariblesGlobal::tCanvasBlood = 1;
  if (camera) {
    Transform& t = camera->transform();
    Vec3 e = t.eulerAngles();
    e.z -= kCameraTilt;
    t.SetEulerAngles(e);
    if (dh::Rigidbody* body = camera->GetComponent<dh::Rigidbody>()) {
      // A kinematic body does not respond to forces, so it must be released before the push.
      body->SetKinematic(false);
      body->WakeUp();
      const float force = k.force > 0 ? k.force : VariblesGlobal::SpeedKick;
      body->AddForce(t.right() * force, dh::ForceMode::Force);
    }
  }
  // The wind-up and the ad step are armed here for the next catch, since the constructor runs only
  // once.
  TimerAttack = k.windUp;
  State = 4;
  StateAD = 0;
  for (const char* sound : k.sounds)
    if (sound) PlaySound(sound);
  if (k.laughOdds > 0) {
    // The upper bound is not drawn. The granny's odds of 3 give 0, 1 or 2, and only 0 has a laugh;
    // the check against 2 keeps the index inside the two-entry list.
    const int i = world().random().Range(0, k.laughOdds);
    if (i < 2 && k.laughs[i]) PlaySound(k.laughs[i]);
  }
  if (row_.flags.afterKick) SetAnimate(row_.flags.afterKick);
}

void EnemyPattern::AfterCatch(float dt) {
  World& w = world();
  const EnemyRow::Respawn& r = row_.respawn;
  TimerAttackOfftime -= dt;
  // The ad step, once per catch when at most kAdMoment seconds are left: the shared latch
  // ADcounter alternates, raising ShowADinter on every second catch by anyone.
  if (TimerAttackOfftime <= kAdMoment && StateAD == 0) {
    if (VariblesGlobal::ADcounter == 0) {
      VariblesGlobal::ADcounter = 1;
      VariblesGlobal::ShowADinter = true;
    } else if (VariblesGlobal::ADcounter == 1) {
      VariblesGlobal::ADcounter = 0;
    }
    // Set whichever way the latch went, so later frames of this catch leave it alone. A single
    // long frame that passes both limits still takes this step before the respawn.
    StateAD = 1;
  }
  if (TimerAttackOfftime > 0) return;

  // The respawn.
  if (r.log) dh::Log::Game(r.log);
  if (r.customAd) ADSS::Ins(w)->ShowCustomAd();
  EndCatchView();
  TimerAttackOfftime = kAfterCatchTime;
  State = r.nextState;
  // The catch view has already ended and the death been counted here. The dog reloads "game2"
  // while its door is locked and skips the moves below; with the door open it goes on to the
  // ordinary respawn.
  if (r.restart && RestartsChapter()) {
    UiElements::Show(w, "UI/PanelLoad", "PanelLoad");
    w.scenes().LoadScene(r.restart);
    return;
  }
  MovePlayerToSpawn();
  TeleporteT(*own_.home);
  if (r.badEnd >= 0 && VariblesGlobal::GameMode == 2) {
    // Written before the scene loads because the ending's cameras compare their own number with
    // it. The granny gives 0 and the grandpa 1; the dog's -1 never gets here.
    VariblesGlobal::BadEndNumber = r.badEnd;
    w.scenes().LoadScene("badend");
  }
}

void EnemyPattern::EndCatchView() {
  World& w = world();
  VariblesGlobal::tCanvasUpDown = 0;
  VariblesGlobal::PlayerHide = 0;
  VariblesGlobal::Death += 1;
  if (GameObject* label = w.Find(kDeathText)) {
    // The counter is a UI text on the HUD; a world caption works as well.
    if (dh::Text* text = label->GetComponent<dh::Text>())
      text->text = std::to_string(VariblesGlobal::Death);
    else if (dh::TextMesh* mesh = label->GetComponent<dh::TextMesh>())
      mesh->text = std::to_string(VariblesGlobal::Death);
  } else {
    ReportMissing("'IcoSkullText' (the catch counter)");
  }
  if (GameObject* camera = own_.camera->get()) {
    // Made kinematic again before the pose is restored, so that physics no longer moves the camera
    // and the next catch starts from a body at rest.
    if (dh::Rigidbody* body = camera->GetComponent<dh::Rigidbody>()) body->SetKinematic(true);
    camera->transform().SetLocalEulerAngles(*own_.cameraRot);
    camera->transform().SetLocalPosition(*own_.cameraPos);
    camera->SetActive(false);
  }
  VariblesGlobal::tCanvasBlood = 0;
}

void EnemyPattern::MovePlayerToSpawn() {
  GameObject* player = Player.get();
  GameObject* spawn = world().Find(kSpawnPoint);
  if (!spawn) ReportMissing("'SpawnPoint'; the player stays where he was caught");
  if (!player || !spawn) return;
  dh::CharacterController* controller = player->GetComponent<dh::CharacterController>();
  // The controller is off while the position is written and comes back on afterwards. Both objects
  // are checked first, so an early return never leaves it disabled.
  if (controller) controller->SetEnabled(false);
  player->transform().SetPosition(spawn->transform().position());
  if (controller) controller->SetEnabled(true);
}

void EnemyPattern::SetAnimate(const char* AnimT) {
  // Callers ask for their flag every frame; only a change reaches the animator and the step
  // volume.
  if (AnimT2 == AnimT) return;
  AnimT2 = AnimT;
  if (!animator_) animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  if (dh::Animator* animator = animator_.get()) {
    for (const char* flag : row_.flags.cleared) animator->SetBool(flag, false);
    animator->SetBool(AnimT, true);
  }
  // Compared as text, since equal names may be different pointers. The step source is only muted
  // or made audible here, not stopped.
  const std::string_view a(AnimT);
  const bool walking = a == row_.flags.walk || (row_.flags.walk2 && a == row_.flags.walk2);
  if (dh::AudioSource* step = StepSound.get()) step->volume = walking ? 1.0f : 0.0f;
}

// Drops the old path before the warp and then aims the agent at the same spot, so it has nowhere
// left to go. The transform is set as well, which also moves an enemy without an agent.
void EnemyPattern::TeleporteT(Vec3 PosTeleport) {
  if (dh::NavMeshAgent* agent = navMeshAgent.get()) {
    agent->SetStopped(true);
    agent->ResetPath();
    agent->Warp(PosTeleport);
    agent->SetDestination(PosTeleport);
  }
  transform().SetPosition(PosTeleport);
}

void EnemyPattern::SetSpeed(float metresPerSecond) {
  if (navMeshAgent) navMeshAgent->speed = metresPerSecond;
}

void EnemyPattern::OnTriggerEnter(dh::Collider& other) {
  // A bullet during the attack or after the catch is ignored: leaving those states early would
  // skip EndCatchView, and the player would stay hidden with the catch camera on. A hit during a
  // stun starts the full time again.
  if (!other.gameObject().CompareTag(kBulletTag) || State == 3 || State == 4) return;
  TimerDie = row_.stunTime;
  State = 2;
}

void EnemyPattern::PlaySound(const char* resource) { world().Instantiate(resource); }

void EnemyPattern::ReportMissing(std::string_view what) const {
  dh::Log::Error(std::string(row_.name) + ": the scene has no active object " +
                 std::string(what) + "; the steps that need it are skipped");
}

}  // namespace duskhouse
