#include "world/screwObject.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "physics/Rigidbody.h"
#include "state/Destroy.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

namespace {

const ClickRule kScrewRule{screws::kRadius, "wrench01", VariblesGlobalText::Text17, false};

// Lets `name` fall (pushed by `push` when given) and removes it later. False when there is
// nothing (left) to free: the object is gone, or another group already set it falling.
bool Free(dh::World& world, const char* name, const dh::Vec3* push) {
  dh::GameObject* go = world.Find(name);
  if (!go || go->GetComponent<dh::Rigidbody>() || go->GetComponent<Destroy>()) return false;
  dh::Rigidbody* body = go->AddComponent<dh::Rigidbody>();
  if (push) body->AddForce(*push);
  go->AddComponent<Destroy>()->DestroyTimer = screws::kRemoveAfter;
  return true;
}

// The panels break away from the cupboard along the player's view, with a crash.
void FreePanel(dh::World& world, const char* name, const dh::GameObject* player) {
  const dh::Vec3 push = player ? player->transform().forward() * screws::kPush : dh::Vec3{};
  if (Free(world, name, player ? &push : nullptr))
    world_fx::PlaySound(world, "sound/SoundDoorCrash");
}

}  // namespace

DH_REFLECT(screwObject) {
  using namespace dh::lookup;
  // The screws hold a lid ("Krishka") and two panels ("Dver", "Dver2"); freeing one that is
  // already gone is nothing.
  t.Looks({Obj("Krishka")});
}
DH_REFLECT(screwObject2) {
  using namespace dh::lookup;
  t.Looks({Obj("Krishka")});
}
DH_REFLECT(screwObject3) {
  using namespace dh::lookup;
  t.Looks({Obj("Dver"), Res("sound/SoundDoorCrash")});
}
DH_REFLECT(screwObject4) {
  using namespace dh::lookup;
  t.Looks({Obj("Dver2"), Res("sound/SoundDoorCrash")});
}

screwObject::screwObject() : ClickInteract(kScrewRule) {}
screwObject2::screwObject2() : ClickInteract(kScrewRule) {}
screwObject3::screwObject3() : ClickInteract(kScrewRule) {}
screwObject4::screwObject4() : ClickInteract(kScrewRule) {}

void screwObject::TakeObject() {
  if (++VariblesGlobal::Wrench > screws::kHeld) Free(world(), "Krishka", nullptr);
  world().Destroy(&gameObject());
}

void screwObject2::TakeObject() {
  if (++VariblesGlobal::Wrench2 > screws::kHeld) Free(world(), "Krishka", nullptr);
  world().Destroy(&gameObject());
}

void screwObject3::TakeObject() {
  if (++VariblesGlobal::Wrench3 > screws::kHeld) FreePanel(world(), "Dver", Player.get());
  world().Destroy(&gameObject());
}

void screwObject4::TakeObject() {
  if (++VariblesGlobal::Wrench4 > screws::kHeld) FreePanel(world(), "Dver2", Player.get());
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
