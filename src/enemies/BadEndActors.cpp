/*
 * Drives the people and dogs of two endings as small state machines stepped once a frame. Each
 * human's Start keeps or destroys its object by BadEndNumber, and its Update then turns the figure
 * and sets the animator flag for the current Action. That Action is static and is raised from
 * outside, while each dog holds its own and leaves 0 when BadEndDog1 becomes 1. The dogs share one
 * Start and Update; the second dog runs the shared Update first and then its own two countdowns.
 */
#include "enemies/BadEndActors.h"

#include <string>

#include "anim/Animator.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/CinemaShot.h"
#include "nav/NavMeshAgent.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::GameObject;
using dh::Quat;
using dh::Vec3;

namespace {

// The actor's rotation this frame: a tenth of the way to looking along (point - itself).
void TurnTowards(dh::Transform& self, const GameObject* point, float share) {
  if (!point) return;
  const Vec3 along = point->transform().position() - self.position();
  // Coinciding points give LookRotation no direction, so within a millionth of a unit (squared,
  // 1e-12) the facing stays as it is.
  if (along.sqrMagnitude() < 1e-12f) return;
  self.SetRotation(Quat::Slerp(self.rotation(), Quat::LookRotation(along), share));
}

void ReportNoPlayer(const GameObject& self, const char* who) {
  dh::Log::Error(std::string(who) + " on '" + self.name() +
                 "': no \"Player\" point set in the scene; the figure keeps its facing");
}

}  // namespace

// ---- the granny ----

DH_REFLECT(chapter1granny1granny) {
  t.Field("Player", &chapter1granny1granny::Player).Field("AnimT2", &chapter1granny1granny::AnimT2);
}

void chapter1granny1granny::Start() {
  if (VariblesGlobal::BadEndNumber != 0) {
    world().Destroy(&gameObject());
    return;
  }
  // Being static, Action outlives the scene; a 1 left from an earlier showing would start the
  // attack at once.
  Action = 0;
  animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  if (!Player) ReportNoPlayer(gameObject(), "chapter1granny1granny");
}

void chapter1granny1granny::Update() {
  // Start returned early for a figure marked for destruction, so its animator was never looked up.
  if (gameObject().destroying()) return;
  TurnTowards(transform(), Player.get(), kTurn);
  if (Action == 1)
    CinemaShot::SetAnimate(animator_.get(), AnimT2, "attack", CinemaShot::kHumanFlags);
}

// ---- the grandpa ----

DH_REFLECT(chapter1grandpa1grandpa) {
  t.Field("Player", &chapter1grandpa1grandpa::Player)
      .Field("AnimT2", &chapter1grandpa1grandpa::AnimT2)
      .Field("Timer1", &chapter1grandpa1grandpa::Timer1)
      .Field("Timer2", &chapter1grandpa1grandpa::Timer2)
      .Field("Pos", &chapter1grandpa1grandpa::Pos);
}

void chapter1grandpa1grandpa::Start() {
  if (VariblesGlobal::BadEndNumber != 1) {
    world().Destroy(&gameObject());
    return;
  }
  Action = 0;
  // Update writes the whole position from Pos, so it must begin where he stands or his first step
  // would make him jump.
  Pos = transform().position();
  animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  if (!Player) ReportNoPlayer(gameObject(), "chapter1grandpa1grandpa");
}

void chapter1grandpa1grandpa::Update() {
  if (gameObject().destroying()) return;
  const float dt = world().time().deltaTime();
  TurnTowards(transform(), Player.get(), kTurn);
  dh::Animator* animator = animator_.get();
  if (Action == 1) {
    CinemaShot::SetAnimate(animator, AnimT2, "walk", CinemaShot::kHumanFlags);
    // The step is along world z whatever his facing; at the default 2 s he covers about 2 m.
    Pos.z += kWalkZ * dt;
    Timer1 -= dt;
    if (Timer1 <= 0) Action = 2;
    transform().SetPosition(Pos);
  }
  // A plain if, not an else: the frame that ends the walk also begins the search. With dt 0.02,
  // Timer2 goes from 2 to 1.98 in that same frame.
  if (Action == 2) {
    CinemaShot::SetAnimate(animator, AnimT2, "search", CinemaShot::kHumanFlags);
    Timer2 -= dt;
    if (Timer2 <= 0) Action = 3;
  }
  if (Action == 3) CinemaShot::SetAnimate(animator, AnimT2, "idle", CinemaShot::kHumanFlags);
}

// ---- the dogs ----

DH_REFLECT(BadEndDog) {
  using namespace dh::lookup;
  // The dogs run to their master at the whistle.
  t.Looks({Obj("GrandPa1"), Res("sound/soundDogAttack"), Res("soundHuman/SoundDeathMe")});
  t.Field("navMeshAgent", &BadEndDog::navMeshAgent)
      .Field("AnimT2", &BadEndDog::AnimT2)
      .Field("Action", &BadEndDog::Action);
}
DH_REFLECT(chapter1dog1) {}
DH_REFLECT(chapter1dog3) {}
DH_REFLECT(chapter1dog2) {
  t.Field("Timer1", &chapter1dog2::Timer1).Field("Timer2", &chapter1dog2::Timer2);
}

void BadEndDog::Start() {
  navMeshAgent = gameObject().GetComponent<dh::NavMeshAgent>();
  animator_ = gameObject().GetComponentInChildren<dh::Animator>();
  if (dh::NavMeshAgent* agent = navMeshAgent.get())
    agent->speed = StartSpeed();
  else
    dh::Log::Error(std::string(type().name()) + " on '" + gameObject().name() +
                   "': no NavMeshAgent on the dog; it will not come at the whistle");
  SetAnimate("isWalking2");
}

void BadEndDog::SetAnimate(const char* AnimT) {
  CinemaShot::SetAnimate(animator_.get(), AnimT2, AnimT, CinemaShot::kDogFlags);
}

void BadEndDog::Update() {
  if (VariblesGlobal::BadEndDog1 != 1 || Action != 0) return;
  // Set before the lookup, so the destination is given once, from where the master stands at that
  // moment, and a missing master is logged once rather than every frame.
  Action = 2;
  GameObject* master = world().Find(kMaster);
  dh::NavMeshAgent* agent = navMeshAgent.get();
  if (master && agent)
    agent->SetDestination(master->transform().position());
  else if (!master)
    dh::Log::Error(std::string(type().name()) + " on '" + gameObject().name() +
                   "': the scene has no active 'GrandPa1' to run to");
}

void chapter1dog2::Update() {
  // Must come first: it moves Action to 2, and Timer1 then starts falling in the same frame.
  BadEndDog::Update();
  dh::World& w = world();
  const float dt = w.time().deltaTime();
  if (Action == 2) {
    Timer1 -= dt;
    if (Timer1 <= 0) {
      Action = 3;
      if (dh::NavMeshAgent* agent = navMeshAgent.get()) agent->speed = kChargeSpeed;
      SetAnimate("isAttacking");
      CinemaShot::Spawn(w, "sound/soundDogAttack");
    }
  }
  if (Action == 3) {
    Timer2 -= dt;
    if (Timer2 <= 0) {
      // No branch matches 4, so the cry and the panel come only once.
      Action = 4;
      CinemaShot::Spawn(w, "soundHuman/SoundDeathMe");
      CinemaShot::OpenDeathPanel(w);
    }
  }
}

}  // namespace duskhouse
