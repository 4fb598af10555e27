/*
 * Ends the hiding by clearing the shared PlayerHide, which lets MoveScript pass the joystick
 * through again.
 */
#include "player/ShowMe.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "render/Camera.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

DH_REFLECT(ShowMe) { t.Field("Cam", &ShowMe::Cam).Op("ShowMePls", &ShowMe::ShowMePls); }

void ShowMe::ShowMePls() {
  VariblesGlobal::PlayerHide = 0;
  if (Cam) Cam->SetEnabled(false);
  // Last, because it removes this component's own object.
  world().Destroy(&gameObject());
}

}  // namespace duskhouse
