/*
 * Shows a hint when the player walks into a volume, then removes that volume. Start hides the
 * volume's renderer, and each class's trigger handler only supplies its own text. Filtering,
 * notice and removal sit in ShowHintOnce, so a change there reaches all four hints.
 */
#include "world/HintVolumes.h"

#include <string_view>

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "physics/Collider.h"
#include "state/Notice.h"
#include "state/UiElements.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

namespace {

// The destroying() test drops a further contact that arrives once the volume is marked for
// removal, so one volume raises its notice at most once. A body without the "Player" tag leaves
// the volume in place for later.
void ShowHintOnce(dh::Component& self, dh::Collider& other, std::string_view message) {
  if (self.gameObject().destroying() || !other.gameObject().CompareTag("Player")) return;
  Notice::Raise(self.world(), message);
  self.world().Destroy(&self.gameObject());
}

// Each volume waits for the player's body and puts its hint up as a notice.
void HintLooks(dh::TypeInfo& t) {
  using namespace dh::lookup;
  t.Looks({Tag("Player"), Res(Notice::kResource), Obj(UiElements::kCanvas)});
}

}  // namespace

DH_REFLECT(HelpCar) { HintLooks(t); }
DH_REFLECT(HelpDiraPol) { HintLooks(t); }
DH_REFLECT(HelpSafeZona) { HintLooks(t); }
DH_REFLECT(HelpShkaff) { HintLooks(t); }

void HelpCar::Start() { world_fx::HideOwnRenderer(gameObject()); }
void HelpDiraPol::Start() { world_fx::HideOwnRenderer(gameObject()); }
void HelpSafeZona::Start() { world_fx::HideOwnRenderer(gameObject()); }
void HelpShkaff::Start() { world_fx::HideOwnRenderer(gameObject()); }

void HelpCar::OnTriggerEnter(dh::Collider& other) {
  ShowHintOnce(*this, other, VariblesGlobalText::Text14);
}
void HelpDiraPol::OnTriggerEnter(dh::Collider& other) {
  ShowHintOnce(*this, other, VariblesGlobalText::Text22);
}
void HelpSafeZona::OnTriggerEnter(dh::Collider& other) {
  ShowHintOnce(*this, other, VariblesGlobalText::Text28);
}
void HelpShkaff::OnTriggerEnter(dh::Collider& other) {
  ShowHintOnce(*this, other, VariblesGlobalText::Text13);
}

}  // namespace duskhouse
