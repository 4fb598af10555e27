/*
 * Toggles a hatch about X from two sources, a valid tap and a collision with a "Bot" body. Lock is
 * tested only in the tap hooks, so collisions bypass it.
 */
#include "world/DoorV2.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "physics/Collision.h"

namespace duskhouse {

DH_REFLECT(DoorV2) {
  using namespace dh::lookup;
  t.Looks({Optional(Tag("Bot"))});
  t.Field("Lock", &DoorV2::Lock).Field("Open", &DoorV2::Open).Field("Angle", &DoorV2::Angle);
}

void DoorV2::OnSceneStart() {
  hinge_.Record(transform());
  AngleX = hinge_.Current(transform()).x;
}

void DoorV2::OpenClose() {
  const bool wasOpen = Open;
  Open = !wasOpen;
  dh::Vec3 e = hinge_.Current(transform());
  // Both targets derive from the recorded AngleX, so repeated toggling does not accumulate
  // rotation.
  e.x = wasOpen ? AngleX : AngleX + Angle;
  hinge_.Set(transform(), e);
}

void DoorV2::OnCollisionEnter(const dh::Collision& collision) {
  if (world_fx::BodyTagged(collision, "Bot")) OpenClose();
}

}  // namespace duskhouse
