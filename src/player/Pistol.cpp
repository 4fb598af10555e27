#include "player/Pistol.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(Pistol) {}

Pistol::Pistol() : ClickInteract({3, nullptr, nullptr, true}) {}

void Pistol::TakeObject() {
  VariblesGlobal::SelectObject = "Pistol";
  if (StateText == 0) {
    StateText = 1;
    RaiseNotice(VariblesGlobalText::Text3);  // lost for good when another notice is up
  }
  gameObject().SetActive(false);
}

}  // namespace duskhouse
