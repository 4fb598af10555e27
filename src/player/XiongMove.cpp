/*
 * Drives a creature that roams near the player. Start caches the capsule, the player and two lists
 * of renderers, which SetShown later switches together. Update first checks the distance to the
 * player, then turns the creature if it is stuck, then walks it; Replace hides and moves it and
 * leaves its return to a delayed SHowModel. The enabled state of the capsule doubles as the
 * walking flag.
 */
#include "player/XiongMove.h"

#include <cmath>

#include "core/Reflect.h"
#include "core/World.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "render/MeshRenderer.h"
#include "render/SkinnedMeshRenderer.h"

namespace duskhouse {

using dh::Vec3;

DH_REFLECT(XiongMove) {
  using namespace dh::lookup;
  t.Looks({Tag("Player")});
  t.Op("SHowModel", &XiongMove::SHowModel);
}

void XiongMove::Start() {
  cc = gameObject().GetComponent<dh::CharacterController>();
  player = world().FindWithTag("Player");
  transform().Rotate(Vec3(0, static_cast<float>(world().random().Range(0, 360)), 0));
  std::vector<dh::SkinnedMeshRenderer*> skinned;
  gameObject().GetComponentsInChildren<dh::SkinnedMeshRenderer>(skinned, true);
  for (auto* r : skinned) mr.emplace_back(r);
  std::vector<dh::MeshRenderer*> plain;
  gameObject().GetComponentsInChildren<dh::MeshRenderer>(plain, true);
  // The exact type comparison leaves out subclasses that the search may also return.
  for (auto* r : plain)
    if (&r->type() == &dh::MeshRenderer::StaticType()) mr2.emplace_back(r);
}

void XiongMove::SetShown(bool on) {
  for (auto& r : mr)
    if (r) r->SetEnabled(on);
  for (auto& r : mr2)
    if (r) r->SetEnabled(on);
  if (cc) cc->SetEnabled(on);
}

void XiongMove::SHowModel() { SetShown(true); }

void XiongMove::Replace(const dh::GameObject& p) {
  SetShown(false);
  stuckFor_ = 0;
  const Vec3 at = p.transform().position();
  // The farthest draw, -20 on both axes, lies about 28.3 units away, inside kRoam (30), so a fresh
  // spot does not by itself trigger another move.
  const int a = world().random().Range(-kSideways, kSideways);
  const int b = world().random().Range(-kSideways, kSideways);
  Vec3 spot{at.x + static_cast<float>(a), at.y + kDropHeight, at.z + static_cast<float>(b)};
  // It walks without gravity: left in the air it would walk in the air.
  dh::RaycastHit ground;
  if (dh::Physics::Raycast(world(), spot, Vec3(0, -1, 0), ground, kGroundReach, dh::Layer::DefaultRaycastLayers,
                           dh::QueryTriggers::Ignore, &p))
    spot.y = ground.point.y + (cc ? cc->height() * 0.5f + cc->skinWidth() : 0.5f);
  transform().SetPosition(spot);
  transform().Rotate(Vec3(0, static_cast<float>(world().random().Range(0, 360)), 0));
  Invoke("SHowModel", kHiddenTime);
}

void XiongMove::Update() {
  dh::GameObject* p = player.get();
  const Vec3 here = transform().position();
  if (p) {
    const Vec3 them = p->transform().position();
    // This test also runs while the creature is hidden, since the capsule check comes later.
    if (std::fabs(here.y - them.y) > kLeash || std::hypot(here.x - them.x, here.z - them.z) > kRoam) Replace(*p);
  }
  // Held up by a wall or fence, it turns away and walks on (put elsewhere it could land in a
  // doorway the player needs).
  if (stuckFor_ >= kStuckTime) {
    stuckFor_ = 0;
    transform().Rotate(Vec3(0, static_cast<float>(world().random().Range(90, 271)), 0));
  }
  dh::CharacterController* capsule = cc.get();
  if (!capsule || !capsule->enabled()) return;
  const float step = kSpeed * world().time().deltaTime();
  const Vec3 before = transform().position();
  capsule->Move(transform().forward() * step);
  const Vec3 after = transform().position();
  const float got = std::hypot(after.x - before.x, after.z - before.z);
  // At 60 frames per second a step is 0.1, so moving under 0.025 adds the frame's time; one better
  // frame resets the count.
  stuckFor_ = got < 0.25f * step ? stuckFor_ + world().time().deltaTime() : 0;
}

}  // namespace duskhouse
