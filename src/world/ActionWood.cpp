/*
 * Lays the plank over the hole: OnSceneStart finds and hides the plank already in position, and
 * TakeObject shows it while hiding the place that was tapped.
 */
#include "world/ActionWood.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"
#include "world/WorldHelpers.h"

namespace duskhouse {

DH_REFLECT(ActionWood) {
  using namespace dh::lookup;
  t.Looks({Obj("set_wood")});
}

void ActionWood::OnSceneStart() {
  // Found first and hidden afterwards; the reference kept here is what TakeObject uses to show the
  // plank.
  set_wood = world().Find("set_wood");
  if (dh::GameObject* plank = set_wood.get())
    plank->SetActive(false);
  else
    dh::Log::Error("ActionWood on '" + gameObject().name() +
                   "': no \"set_wood\" in the scene; the plank will not show in place");
}

void ActionWood::TakeObject() {
  // The hand's use-up rule sees "set_wood" shown and does not drop the plank.
  VariblesGlobal::SelectObject = "";
  world_fx::HideOwnRenderer(gameObject());
  if (dh::GameObject* plank = set_wood.get()) plank->SetActive(true);
}

}  // namespace duskhouse
