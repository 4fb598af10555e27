/*
 * Tilts and lowers a grate when it is tapped with the "Crowbar" held. The constructor hands the
 * tool to the base class as the touch-down gate, and ReleaseAllowed repeats the test at release.
 */
#include "world/DoorReshetka.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "physics/BoxCollider.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

namespace {
constexpr const char* kTool = "Crowbar";
}  // namespace

DH_REFLECT(DoorReshetka) {
  using namespace dh::lookup;
  t.Looks({Res("Sound/OpenMetal")});
  t.Field("Open", &DoorReshetka::Open).Field("Angle", &DoorReshetka::Angle);
}

DoorReshetka::DoorReshetka() : ClickInteract({kRadius, kTool, VariblesGlobalText::Text20, false}) {}

void DoorReshetka::OnSceneStart() {
  hinge_.Record(transform());
  AngleX = hinge_.Current(transform()).x;
}

// The selected item can change between touch-down and release, so the gate alone would not prove
// the tool is still held.
bool DoorReshetka::ReleaseAllowed() const { return VariblesGlobal::SelectObject == kTool; }

void DoorReshetka::OpenClose() {
  const bool wasOpen = Open;
  Open = !wasOpen;
  if (!wasOpen) {
    dh::Vec3 e = hinge_.Current(transform());
    e.x = AngleX + Angle;
    hinge_.Set(transform(), e);
    transform().SetPosition(transform().position() - dh::Vec3{0, kDrop, 0});
    // The pointer test lets a grate without a box collider open all the same.
    if (dh::BoxCollider* box = gameObject().GetComponent<dh::BoxCollider>()) box->SetEnabled(false);
  }
  world_fx::PlaySoundAt(world(), "Sound/OpenMetal", transform().position());
}

}  // namespace duskhouse
