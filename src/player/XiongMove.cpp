#include "player/XiongMove.h"

#include <cmath>

#include "core/Reflect.h"
#include "core/World.h"
#include "physics/CharacterController.h"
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

void XiongMove::Update() {
  dh::GameObject* p = player.get();
  if (p && std::fabs(transform().position().y - p->transform().position().y) > kLeash) {
    SetShown(false);
    const Vec3 at = p->transform().position();
    const int a = world().random().Range(-kSideways, kSideways);
    const int b = world().random().Range(-kSideways, kSideways);
    transform().SetPosition(
        {at.x + static_cast<float>(a), at.y + kDropHeight, at.z + static_cast<float>(b)});
    transform().Rotate(Vec3(0, static_cast<float>(world().random().Range(0, 360)), 0));
    Invoke("SHowModel", kHiddenTime);
  }
  if (dh::CharacterController* capsule = cc.get(); capsule && capsule->enabled())
    capsule->Move(transform().forward() * (kSpeed * world().time().deltaTime()));
}

}  // namespace duskhouse
