/*
 * Stateless helpers for the scripted shots: the caller owns the timers, positions and last flag,
 * and passes them in by reference or pointer to be updated. StartEndingCamera prepares an ending's
 * camera, AdvanceTimeline and MoveTarget then step it frame by frame, and Push finally hands it to
 * physics.
 */
#include "enemies/CinemaShot.h"

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/World.h"
#include "physics/Rigidbody.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;

void CinemaShot::SetAnimate(dh::Animator* animator, std::string& AnimT2, std::string_view AnimT,
                            const char* const* flags) {
  // A caller that needs the same flag set again must clear AnimT2 first, as ChInfoModel::OnEnable
  // does.
  if (AnimT2 == AnimT) return;
  AnimT2 = AnimT;
  if (!animator) return;
  // Reads exactly kFlagCount entries, so a shorter array would be overrun.
  for (int i = 0; i < kFlagCount; ++i) animator->SetBool(flags[i], false);
  animator->SetBool(AnimT, true);
}

void CinemaShot::Spawn(dh::World& world, std::string_view resource) { world.Instantiate(resource); }

void CinemaShot::SpawnAt(dh::World& world, std::string_view resource, Vec3 position) {
  world.Instantiate(resource, position, dh::Quat::identity());
}

GameObject* CinemaShot::OpenDeathPanel(dh::World& world) {
  return UiElements::Show(world, kDeathPanelResource, kDeathPanelName);
}

void CinemaShot::AdvanceTimeline(float* timers, int steps, int& state, float dt) {
  // After the last step state equals steps, and further calls do nothing.
  if (state < 0 || state >= steps) return;
  timers[state] -= dt;
  // The overshoot is dropped: 0.01 s left and a 0.05 s frame give -0.04, yet the next timer starts
  // in full.
  if (timers[state] < 0) ++state;
}

void CinemaShot::MoveTarget(Vec3& pos, GameObject* target, Vec3 rate, float dt) {
  pos = pos + rate * dt;
  if (target) target->transform().SetPosition(pos);
}

void CinemaShot::LookAt(dh::Transform& self, const GameObject* target) {
  if (target) self.LookAt(target->transform().position());
}

bool CinemaShot::StartEndingCamera(dh::Component& self, int number, const char* lookTarget,
                                   Vec3& CamPos, Vec3& LookPos, dh::Ref<GameObject>& LookCamera1,
                                   dh::Ref<dh::AudioSource>& Drag) {
  GameObject& me = self.gameObject();
  if (VariblesGlobal::BadEndNumber != number) {
    // The output arguments stay unset on this path, so the caller must stop when it gets false.
    self.world().Destroy(&me);
    return false;
  }
  CamPos = me.transform().position();
  LookCamera1 = self.world().Find(lookTarget);
  if (GameObject* target = LookCamera1.get())
    LookPos = target->transform().position();
  else
    dh::Log::Error(self.type().name() + " on '" + me.name() + "': the scene has no active '" +
                   lookTarget + "'; the camera keeps its view");
  Drag = me.GetComponent<dh::AudioSource>();
  return true;
}

dh::Rigidbody* CinemaShot::Push(GameObject& camera, Vec3 force) {
  // A camera that already carries a body (scene data) is let go instead of given a second one.
  dh::Rigidbody* body = camera.GetComponent<dh::Rigidbody>();
  // A kinematic body ignores forces, so it is released before AddForce.
  if (body)
    body->SetKinematic(false);
  else
    body = camera.AddComponent<dh::Rigidbody>();
  body->AddForce(force, dh::ForceMode::Force);
  return body;
}

}  // namespace duskhouse
