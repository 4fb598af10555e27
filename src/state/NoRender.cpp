/*
 * Switches the object's MeshRenderer off once, at start; nothing here turns it on again, and
 * without one only an error is logged.
 */
#include "state/NoRender.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "render/MeshRenderer.h"

namespace duskhouse {

using dh::Log;
using dh::MeshRenderer;

DH_REFLECT(NoRender) {}

void NoRender::Start() {
  if (MeshRenderer* r = gameObject().GetComponent<MeshRenderer>())
    r->SetEnabled(false);
  else
    Log::Error("NoRender on '" + gameObject().name() + "': the object has no MeshRenderer to hide");
}

}  // namespace duskhouse
