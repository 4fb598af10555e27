/*
 * Lists the light settings that scene data may set, and has each light join the world's
 * RenderScene when enabled and leave it when disabled; in a world without a RenderScene both steps
 * do nothing.
 */
#include "render/Light.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "render/NamedEnum.h"
#include "render/RenderScene.h"

namespace dh {

namespace {
// Kept in the order of the LightType enumerators.
const char* const kLightTypeNames[] = {"Spot", "Directional", "Point"};
}

DH_REFLECT(Light) {
  t.FieldFn("lightType",
            [](Component& c, const Json& j, LoadContext& ctx) {
              return ReadNamedEnum(j, kLightTypeNames, static_cast<Light&>(c).lightType, ctx);
            })
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle);
}

void Light::OnEnable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Add(*this);
}

void Light::OnDisable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Remove(*this);
}

}  // namespace dh
