#include "world/CameraZones.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "state/Alarm.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

namespace {

// The icon tells the player that a camera caught him; one is enough while it is up.
void CameraAlarm(dh::World& world) {
  if (!world.Find("IcoCamera")) UiElements::Show(world, "UI/IcoCamera", "IcoCamera");
  Alarm::Raise();
}

// The camera icon is made once and then found.
void CameraLooks(dh::TypeInfo& t) {
  using namespace dh::lookup;
  t.Looks({Tag("Player"), Optional(Obj("IcoCamera")), Res("UI/IcoCamera"),
           Obj(UiElements::kCanvas)});
}

}  // namespace

DH_REFLECT(Zone1) { CameraLooks(t); }
DH_REFLECT(Zone2) { CameraLooks(t); }
DH_REFLECT(game2PaTrigger2) {
  using namespace dh::lookup;
  t.Looks({Tag("Player")});
}

void Zone1::Start() { world_fx::HideOwnRenderer(gameObject()); }
void Zone2::Start() { world_fx::HideOwnRenderer(gameObject()); }
void game2PaTrigger2::Start() { world_fx::HideOwnRenderer(gameObject()); }

void Zone1::OnTriggerEnter(dh::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (Alarm::Armed() && VariblesGlobal::Camera01 == 0) CameraAlarm(world());
}

void Zone2::OnTriggerEnter(dh::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (Alarm::Armed()) CameraAlarm(world());
}

void game2PaTrigger2::OnTriggerEnter(dh::Collider& other) {
  if (other.gameObject().CompareTag("Player") && Alarm::Armed()) Alarm::Raise();
}

}  // namespace duskhouse
