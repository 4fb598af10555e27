/*
 * Toggles a safe door between two poses, turning it about Y and shifting it along world X on each
 * valid tap.
 */
#include "world/DoorSafe.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"

namespace duskhouse {

DH_REFLECT(DoorSafe) {
  using namespace dh::lookup;
  t.Looks({Res("Sound/safeclick")});
  t.Field("Open", &DoorSafe::Open).Field("Angle", &DoorSafe::Angle);
}

DoorSafe::DoorSafe() : ClickInteract({kRadius, "Screwdriver", VariblesGlobalText::Text12, false}) {}

void DoorSafe::OnSceneStart() {
  hinge_.Record(transform());
  AngleY = transform().eulerAngles().y;
}

void DoorSafe::OpenClose() {
  const bool wasOpen = Open;
  Open = !wasOpen;
  dh::Vec3 e = hinge_.Current(transform());
  e.y = wasOpen ? AngleY : AngleY + Angle;
  hinge_.Set(transform(), e);
  // The angle is set from AngleY but the shift is relative, so both shifts must be equal and
  // opposite: x 5 goes to 6.34 and back to 5.
  const float slide = wasOpen ? -kSlide : kSlide;
  transform().SetPosition(transform().position() + dh::Vec3{slide, 0, 0});
  world_fx::PlaySoundAt(world(), "Sound/safeclick", transform().position());
}

}  // namespace duskhouse
