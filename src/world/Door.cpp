#include "world/Door.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(Door) {
  using namespace dh::lookup;
  // Doors also swing open for an enemy ("Bot") walking into them, where there is one.
  t.Looks({
      Res("Sound/doorClose"), Res("Sound/SoundDoor2"), Res("Sound/doorOpen"),
      Optional(Tag("Bot"))});
  t.Field("Lock", &Door::Lock)
      .Field("LockNameKey", &Door::LockNameKey)
      .Field("Open", &Door::Open)
      .Field("Angle", &Door::Angle)
      .Field("typeGO", &Door::typeGO);
}

void Door::OnSceneStart() {
  hinge_.Record(transform());
  AngleY = transform().eulerAngles().y;
}

bool Door::TouchDownFirst() {
  // Runs before the distance test, hence the rattle from afar. With the key in hand the touch goes
  // on to that test, and only a touch-down in reach gets to Accepted.
  if (Lock && LockNameKey != VariblesGlobal::SelectObject) {
    world_fx::PlaySound(world(), "Sound/doorClose");
    return false;
  }
  return true;
}

void Door::Accepted() {
  // Only reached with the key in hand when locked: the touch-down itself unlocks.
  Lock = false;
}

void Door::OpenClose() {
  world_fx::SwingAboutY(transform(), hinge_, Open, AngleY, Angle);
  if (typeGO == "door")
    world_fx::PlaySoundAt(world(), "Sound/SoundDoor2", transform().position());
  else
    world_fx::PlaySound(world(), "Sound/doorOpen");
}

void Door::EnemyContact() {
  // OpenClose toggles, so without this test an enemy touching an open door would shut it.
  if (!Open) OpenClose();
}

void Door::OnCollisionEnter(const dh::Collision& collision) {
  if (world_fx::BodyTagged(collision, "Bot")) EnemyContact();
}

void Door::OnTriggerEnter(dh::Collider& other) {
  if (world_fx::BodyTagged(other, "Bot")) EnemyContact();
}

}  // namespace duskhouse
