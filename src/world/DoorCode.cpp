/*
 * Swings a hinged door on a valid tap, provided the shared VariblesGlobal string reads "OPEN". The
 * string is read afresh at each tap, so the door needs no reference to the keys that set it.
 */
#include "world/DoorCode.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(DoorCode) {
  using namespace dh::lookup;
  t.Looks({Res("Sound/SoundDoor2")});
  t.Field("Open", &DoorCode::Open).Field("Angle", &DoorCode::Angle);
}

void DoorCode::OnSceneStart() {
  hinge_.Record(transform());
  AngleY = transform().eulerAngles().y;
}

void DoorCode::OpenClose() {
  if (VariblesGlobal::CODEnumberGenerateOpen != "OPEN") return;
  world_fx::SwingAboutY(transform(), hinge_, Open, AngleY, Angle);
  world_fx::PlaySoundAt(world(), "Sound/SoundDoor2", transform().position());
}

}  // namespace duskhouse
