/*
 * Connects primitive renderers to scene data and to the draw list: reflection exposes their
 * fields, and enabling or disabling one makes it join or leave the world's RenderScene.
 */
#include "render/MeshRenderer.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "render/NamedEnum.h"
#include "render/RenderScene.h"

namespace dh {

// The order must follow PrimitiveType, since ReadNamedEnum casts the matching index to the enum.
const char* const kPrimitiveNames[static_cast<int>(PrimitiveType::Count)] = {
    "cube", "sphere", "capsule", "cylinder", "plane", "quad"};

// Each value is the distance to the farthest point: the cylinder's rim gives sqrt(0.25 + 1) =
// 1.118, the plane's corner 5 x sqrt(2) = 7.071.
float PrimitiveBoundingRadius(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Cube:
      return 0.8660254f;
    case PrimitiveType::Sphere:
      return 0.5f;
    case PrimitiveType::Capsule:
      return 1.0f;
    case PrimitiveType::Cylinder:
      return 1.1180340f;
    case PrimitiveType::Plane:
      return 7.0710678f;
    case PrimitiveType::Quad:
      return 0.7071068f;
    case PrimitiveType::Count:
      break;
  }
  return 1.0f;
}

DH_REFLECT(MeshRenderer) {
  t.FieldFn("primitive",
            [](Component& c, const Json& j, LoadContext& ctx) {
              return ReadNamedEnum(j, kPrimitiveNames, static_cast<MeshRenderer&>(c).primitive,
                                   ctx);
            })
      .Field("color", &MeshRenderer::color)
      .Field("emission", &MeshRenderer::emission);
}

// Without a RenderScene nothing is joined; RenderScene::Install later collects renderers that are
// already enabled.
void MeshRenderer::OnEnable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Remove(*this);
}

}  // namespace dh
