/*
 * Exposes the modifier's mode to reflection under the name "mode".
 */
#include "nav/NavMeshModifier.h"

#include "core/Reflect.h"

namespace dh {

DH_REFLECT(NavMeshModifier) { t.Field("mode", &NavMeshModifier::mode); }

}  // namespace dh
