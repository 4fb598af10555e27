/*
 * Turns a touch-down and a release into one call of Action, with virtual hooks through which a
 * subclass changes single steps. The two halves are linked by clickTime alone: OnMouseDown writes
 * it only after every test has passed, and OnMouseUp measures the hold from it.
 */
#include "world/ClickInteract.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "state/Notice.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "ui/EventSystem.h"

namespace duskhouse {

using dh::GameObject;
using dh::Vec3;
using dh::World;

DH_REFLECT(ClickInteract) {
  using namespace dh::lookup;
  // Every tappable object measures its distance to the player and may raise a notice.
  t.Looks({Obj(ClickInteract::kPlayerName), Res(Notice::kResource), Obj(UiElements::kCanvas)});
}

void ClickInteract::Start() {
  Player = world().Find(kPlayerName);
  OnSceneStart();
}

float ClickInteract::DistanceToPlayer() const {
  GameObject* player = Player.get();
  // No real distance is negative, so the d >= 0 test in InReach makes a missing player count as
  // out of reach instead of very near.
  if (!player) return -1;
  return Vec3::Distance(player->transform().position(), transform().position());
}

bool ClickInteract::InReach() const {
  const float d = DistanceToPlayer();
  return d >= 0 && d <= rule_.radius;
}

bool ClickInteract::GateOpen() const {
  // The null test must come first, since without a gate there is no name to compare.
  return !rule_.gateItem || VariblesGlobal::SelectObject == rule_.gateItem;
}

void ClickInteract::Refuse() {
  if (rule_.refusal) RaiseNotice(rule_.refusal);
}

void ClickInteract::RaiseNotice(const char* text) { Notice::Raise(world(), text); }

bool ClickInteract::DropButtonPressed(World& world) {
  const dh::EventSystem* ui = world.Get<dh::EventSystem>();
  if (!ui || !ui->IsPointerOverGameObject()) return false;
  const GameObject* selected = ui->currentSelectedGameObject();
  return selected && selected->name() == kDropButtonName;
}

void ClickInteract::OnMouseDown() {
  if (!TouchDownFirst()) return;
  if (!InReach()) return;
  if (!GateOpen()) {
    Refuse();
    return;
  }
  clickTime = world().time().time();
  Accepted();
}

void ClickInteract::OnMouseUp() {
  ReleaseFirst();
  // Recorded before the time test, so ClickUI is also refreshed by a release that comes too late
  // to count.
  if (rule_.dropGuard) ClickUI = DropButtonPressed(world());
  const double held = world().time().timeAsDouble() - static_cast<double>(clickTime);
  // The limit is 0.3005 s: after a touch-down at 12.0 a release at 12.3004 still acts, one at
  // 12.301 does not.
  if (held > static_cast<double>(kTapTime + kClockSlack)) return;
  if (rule_.dropGuard && ClickUI) return;
  if (!InReach() || !ReleaseAllowed()) return;
  Action();
}

}  // namespace duskhouse
