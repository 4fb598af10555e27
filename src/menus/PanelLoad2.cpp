/*
 * Loads the scene "game" when the operation btnContinue runs; the component keeps no state of its
 * own.
 */
#include "menus/PanelLoad2.h"

#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

DH_REFLECT(PanelLoad2) {
  using namespace dh::lookup;
  t.Looks({Scene("game")});
  t.Op("btnContinue", &PanelLoad2::btnContinue);
}

void PanelLoad2::btnContinue() { world().scenes().LoadScene("game"); }

}  // namespace duskhouse
