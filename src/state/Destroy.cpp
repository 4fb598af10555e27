/*
 * Counts its object's life down frame by frame: 0.05 at frames of 0.02 ends on the third.
 */
#include "state/Destroy.h"

#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

DH_REFLECT(Destroy) { t.Field("DestroyTimer", &Destroy::DestroyTimer); }

void Destroy::Update() {
  DestroyTimer -= world().time().deltaTime();
  if (DestroyTimer <= 0) world().Destroy(&gameObject());
}

}  // namespace duskhouse
