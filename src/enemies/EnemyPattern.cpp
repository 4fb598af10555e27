/*
 * Carries out the shared steps of an enemy's frame and of a catch as static functions that store
 * nothing themselves: the caller's fields arrive by reference, and what the enemies share sits in
 * VariblesGlobal. Watch feeds the result of Measure into Sees and writes the outcome into the
 * hunting fields. KeepCatchCamera has to run before a kick, because RestoreCatchCamera puts back
 * the pose it saved. HoldCaughtPlayer and EndCatchView set and clear PlayerHide, which Sees reads.
 */
#include "enemies/EnemyPattern.h"

#include <string>

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/World.h"
#include "nav/NavMeshAgent.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/TextMesh.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"

namespace duskhouse {

using dh::GameObject;
using dh::Transform;
using dh::Vec3;
using dh::World;

// Angle and distance run from origin to origin, while the ray runs from eye to aim point. On level
// ground 10 m apart the distance is 10, yet the ray drops 0.9 m on its way (1.7 down to 0.8).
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

bool EnemyPattern::Sees(World& world, const GameObject& self, const Geometry& g, float angleSee,
                        float allRound, bool canLook) {
  // The cheap conditions first; the ray is cast only when they all hold (the result is the same).
  if (VariblesGlobal::PlayerHide != 0 || !canLook || VariblesGlobal::GameMode < 1) return false;
  // The negated comparison also turns away a distance that is not a number.
  if (!(g.distance <= kSightRange)) return false;
  // viewAngle is the turn to either side and never exceeds 180, so an angleSee of 210 always
  // passes. With 140 and an allRound of 12, a player 150 degrees off passes at 11 m but not at 13
  // m.
  if (!(g.viewAngle < angleSee || g.distance <= allRound)) return false;
  if (g.direction == Vec3::zero()) return false;
  dh::RaycastHit hit;
  if (!dh::Physics::Raycast(world, g.eye, g.direction, hit, dh::PhysicsWorld::kInfinity,
                            dh::Layer::DefaultRaycastLayers, dh::QueryTriggers::Ignore, &self))
    return false;
  return hit.gameObject && hit.gameObject->CompareTag(kPlayerHeadTag);
}

EnemyPattern::Sighting EnemyPattern::Watch(World& world, GameObject& self, dh::NavMeshAgent* agent,
                                           const GameObject* player, const Eyes& eyes,
                                           const Hunt& hunt) {
  Transform& me = self.transform();
  if (VariblesGlobal::PauseGame) TeleporteT(agent, me, me.position());

  Sighting found = Sighting::None;
  if (player) {
    const Geometry g = Measure(me, player->transform());
    if (Sees(world, self, g, eyes.angleSee, eyes.allRound, eyes.canLook)) {
      found = Sighting::Seen;
      hunt.see = 1;
      hunt.TimerSee = 0;
      hunt.TimerSearch = 0;
      // Without the state check, a player still in sight would start the same catch again during
      // the attack or the after-catch view.
      if (g.distance <= kCatchDistance && hunt.State != 3 && hunt.State != 4) {
        hunt.State = 3;
        found = Sighting::Caught;
      }
      hunt.PositionGo = player->transform().position();
    }
  }

  // This runs on the sighting frame too, so TimerSee leaves that frame at one deltaTime, not 0.
  // Until the memory lapses the target stays where the player was last seen; then it jumps to
  // where he is now, seen or not.
  if (hunt.see == 1) {
    hunt.TimerSee += world.time().deltaTime();
    if (hunt.TimerSee > eyes.memory) {
      hunt.see = 0;
      if (player) hunt.PositionGo = player->transform().position();
    }
  }
  return found;
}

void EnemyPattern::SetAnimate(dh::Animator* animator, dh::AudioSource* stepSound,
                              std::string& AnimT2, std::string_view AnimT, const char* const* flags,
                              int flagCount, bool walking) {
  // An unchanged flag leaves the step volume alone as well, so a new `walking` value takes effect
  // only together with a new flag.
  if (AnimT2 == AnimT) return;
  AnimT2 = AnimT;
  if (animator) {
    for (int i = 0; i < flagCount; ++i) animator->SetBool(flags[i], false);
    animator->SetBool(AnimT, true);
  }
  if (stepSound) stepSound->volume = walking ? 1.0f : 0.0f;
}

void EnemyPattern::TeleporteT(dh::NavMeshAgent* agent, Transform& self, Vec3 p) {
  if (agent) {
    agent->SetStopped(true);
    agent->ResetPath();
    agent->Warp(p);
    agent->SetDestination(p);
  }
  // Outside the agent check, so an enemy without an agent is still placed.
  self.SetPosition(p);
}

EnemyPattern::Stillness EnemyPattern::StuckStep(Vec3 old, Vec3 now, bool walking, float dt,
                                                float& TimerZastryala) {
  if (!(Vec3::Distance(old, now) < kStillStep) || !walking) {
    TimerZastryala = 0;
    return Stillness::Moving;
  }
  // The limit is strict: with steps of 0.5 s, twelve still frames reach 6.0 and return Still, and
  // the thirteenth gives up. The reset then makes GaveUp a single-frame answer, with a full new
  // wait before the next.
  TimerZastryala += dt;
  if (TimerZastryala > kStuckTime) {
    TimerZastryala = 0;
    return Stillness::GaveUp;
  }
  return Stillness::Still;
}

void EnemyPattern::KeepCatchCamera(GameObject* camera, Vec3& localPosition, Vec3& localEuler) {
  if (!camera) return;
  localPosition = camera->transform().localPosition();
  localEuler = camera->transform().localEulerAngles();
  camera->SetActive(false);
}

void EnemyPattern::KickCatchCamera(GameObject* camera, float force) {
  if (!camera) return;
  Transform& t = camera->transform();
  Vec3 e = t.eulerAngles();
  e.z -= kCameraTilt;
  t.SetEulerAngles(e);
  if (dh::Rigidbody* body = camera->GetComponent<dh::Rigidbody>()) {
    // The body must stop being kinematic first, since forces do not move a kinematic body. The
    // push uses the right vector as it stands after the tilt.
    body->SetKinematic(false);
    body->WakeUp();
    body->AddForce(t.right() * force, dh::ForceMode::Force);
  }
}

void EnemyPattern::RestoreCatchCamera(GameObject* camera, Vec3 localPosition, Vec3 localEuler) {
  if (!camera) return;
  // Held before the pose is written, so that physics no longer moves the camera away from it.
  if (dh::Rigidbody* body = camera->GetComponent<dh::Rigidbody>()) body->SetKinematic(true);
  camera->transform().SetLocalEulerAngles(localEuler);
  camera->transform().SetLocalPosition(localPosition);
  camera->SetActive(false);
}

void EnemyPattern::HoldCaughtPlayer() {
  // While this stays 1, Sees fails for every enemy that calls it, so a second one cannot start its
  // own catch.
  VariblesGlobal::PlayerHide = 1;
  VariblesGlobal::BankaEnergyTime = 0;
}

void EnemyPattern::DropHeldItem() {
  VariblesGlobal::SelectObject.clear();
  VariblesGlobal::ActionDropDown = 1;
}

void EnemyPattern::AdStep(float TimerAttackOfftime, int& StateAD) {
  // StateAD latches the step for this catch, so the caller has to set it back to 0 before the next
  // one. Starting from ADcounter 0, the first catch raises ShowADinter and leaves 1, the second
  // only returns it to 0, and the third raises it again.
  if (!(TimerAttackOfftime <= kAdMoment) || StateAD != 0) return;
  if (VariblesGlobal::ADcounter == 0) {
    VariblesGlobal::ADcounter = 1;
    VariblesGlobal::ShowADinter = true;
  } else if (VariblesGlobal::ADcounter == 1) {
    VariblesGlobal::ADcounter = 0;
  }
  StateAD = 1;
}

void EnemyPattern::EndCatchView(World& world, GameObject* camera, Vec3 localPosition,
                                Vec3 localEuler) {
  VariblesGlobal::tCanvasUpDown = 0;
  VariblesGlobal::PlayerHide = 0;
  VariblesGlobal::Death += 1;
  if (GameObject* label = world.Find(kDeathText)) {
    // The counter is a UI text on the HUD; a world caption works as well.
    if (dh::Text* text = label->GetComponent<dh::Text>())
      text->text = std::to_string(VariblesGlobal::Death);
    else if (dh::TextMesh* mesh = label->GetComponent<dh::TextMesh>())
      mesh->text = std::to_string(VariblesGlobal::Death);
  } else {
    ReportMissing("the catch", "'IcoSkullText' (the catch counter)");
  }
  RestoreCatchCamera(camera, localPosition, localEuler);
  VariblesGlobal::tCanvasBlood = 0;
}

void EnemyPattern::MovePlayerToSpawn(World& world, GameObject* player) {
  GameObject* spawn = world.Find(kSpawnPoint);
  if (!spawn) ReportMissing("the catch", "'SpawnPoint'; the player stays where he was caught");
  // A missing spawn point is reported, a missing player is not. Only the position is written
  // below, so the player keeps the direction he was facing.
  if (!player || !spawn) return;
  dh::CharacterController* controller = player->GetComponent<dh::CharacterController>();
  if (controller) controller->SetEnabled(false);
  player->transform().SetPosition(spawn->transform().position());
  if (controller) controller->SetEnabled(true);
}

void EnemyPattern::PlaySound(World& world, std::string_view resource) {
  world.Instantiate(resource);
}

void EnemyPattern::ReportMissing(std::string_view enemy, std::string_view what) {
  dh::Log::Error(std::string(enemy) + ": the scene has no active object " + std::string(what) +
                 "; the steps that need it are skipped");
}

}  // namespace duskhouse
