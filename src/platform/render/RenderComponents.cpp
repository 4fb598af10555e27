/*
 * Calls StaticType on each rendering component type, so one call to RegisterRenderComponents
 * covers them all.
 */
#include "render/RenderComponents.h"

#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/TextMesh.h"

namespace dh {

void RegisterRenderComponents() {
  Camera::StaticType();
  Light::StaticType();
  MeshRenderer::StaticType();
  SkinnedMeshRenderer::StaticType();
  TextMesh::StaticType();
}

}  // namespace dh
