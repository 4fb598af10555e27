/*
 * Turns the player's entry into a trigger volume into an order for the grandpa, written to
 * HumanPa::State2. Each zone acts only while HumanPa::CameraPosition is set; the two camera zones
 * also raise the icon through one shared helper.
 */
#include "world/CameraZones.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "enemies/HumanPa.h"
#include "physics/Collider.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

namespace {

// The icon tells the player that a camera caught him; one is enough while it is up.
void CameraAlarm(dh::World& world) {
  // Looked up by name, so both zones share one icon and a second alarm does not stack another; the
  // order below is given again regardless.
  if (!world.Find("IcoCamera")) UiElements::Show(world, "UI/IcoCamera", "IcoCamera");
  HumanPa::State2 = 1;
}

}  // namespace

DH_REFLECT(Zone1) {}
DH_REFLECT(Zone2) {}
DH_REFLECT(game2PaTrigger2) {}

void Zone1::Start() { world_fx::HideOwnRenderer(gameObject()); }
void Zone2::Start() { world_fx::HideOwnRenderer(gameObject()); }
void game2PaTrigger2::Start() { world_fx::HideOwnRenderer(gameObject()); }

void Zone1::OnTriggerEnter(dh::Collider& other) {
  // Other bodies, enemies included, pass through without an alarm.
  if (!other.gameObject().CompareTag("Player")) return;
  if (HumanPa::CameraPosition && VariblesGlobal::Camera01 == 0) CameraAlarm(world());
}

void Zone2::OnTriggerEnter(dh::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (HumanPa::CameraPosition) CameraAlarm(world());
}

void game2PaTrigger2::OnTriggerEnter(dh::Collider& other) {
  if (other.gameObject().CompareTag("Player") && HumanPa::CameraPosition) HumanPa::State2 = 1;
}

}  // namespace duskhouse
