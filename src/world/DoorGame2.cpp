/*
 * Runs a hinged door that turns taps away until game2_OpenDoor is 1. Taps and contact with a "Bot"
 * body both end in OpenClose, but EnemyContact does not consult that flag.
 */
#include "world/DoorGame2.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "physics/Collider.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(DoorGame2) {
  using namespace dh::lookup;
  // Doors also swing open for an enemy ("Bot") walking into them, where there is one.
  t.Looks({
      Res("Sound/doorClose"), Res("Sound/SoundDoor2"), Res("Sound/doorOpen"),
      Optional(Tag("Bot"))});
  t.Field("Lock", &DoorGame2::Lock)
      .Field("LockNameKey", &DoorGame2::LockNameKey)
      .Field("Open", &DoorGame2::Open)
      .Field("Angle", &DoorGame2::Angle)
      .Field("typeGO", &DoorGame2::typeGO);
}

void DoorGame2::OnSceneStart() {
  hinge_.Record(transform());
  AngleY = transform().eulerAngles().y;
  // AngleY was read before this turn, so it remains the closed angle: with AngleY 30 and Angle 90
  // the door starts at 120 and 30 is still known as shut.
  if (Open) {
    dh::Vec3 e = hinge_.Current(transform());
    e.y = AngleY + Angle;
    hinge_.Set(transform(), e);
  }
}

bool DoorGame2::TouchDownFirst() {
  if (VariblesGlobal::game2_OpenDoor != 1) {
    RaiseNotice(VariblesGlobalText::Text50);
    world_fx::PlaySound(world(), "Sound/doorClose");
    // False stops the base class before it tests distance or sets clickTime, so this press is not
    // recorded as a tap.
    return false;
  }
  return true;
}

void DoorGame2::OpenClose() {
  world_fx::SwingAboutY(transform(), hinge_, Open, AngleY, Angle);
  if (typeGO == "door")
    world_fx::PlaySoundAt(world(), "Sound/SoundDoor2", transform().position());
  else
    world_fx::PlaySound(world(), "Sound/doorOpen");
}

void DoorGame2::EnemyContact() {
  // Collisions and triggers can both report the same enemy; the check leaves a door that is
  // already open alone.
  if (!Open) OpenClose();
}

void DoorGame2::OnCollisionEnter(const dh::Collision& collision) {
  if (world_fx::BodyTagged(collision, "Bot")) EnemyContact();
}

void DoorGame2::OnTriggerEnter(dh::Collider& other) {
  if (world_fx::BodyTagged(other, "Bot")) EnemyContact();
}

}  // namespace duskhouse
