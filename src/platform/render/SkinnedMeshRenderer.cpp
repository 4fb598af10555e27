/*
 * Reflects no fields of its own; the data members are inherited from MeshRenderer.
 */
#include "render/SkinnedMeshRenderer.h"

#include "core/Reflect.h"

namespace dh {

DH_REFLECT(SkinnedMeshRenderer) {}

}  // namespace dh
