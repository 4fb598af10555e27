/*
 * Reads world text from scene data and keeps it in the RenderScene's list while it is enabled.
 */
#include "render/TextMesh.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "render/NamedEnum.h"
#include "render/RenderScene.h"

namespace dh {

namespace {
// ReadNamedEnum casts the index to TextAnchor, so the order must match that enum; the number 4 and
// "MiddleCenter" select the same value.
const char* const kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
}

DH_REFLECT(TextMesh) {
  t.Field("text", &TextMesh::text)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("color", &TextMesh::color)
      .FieldFn("anchor", [](Component& c, const Json& j, LoadContext& ctx) {
        return ReadNamedEnum(j, kAnchorNames, static_cast<TextMesh&>(c).anchor, ctx);
      });
}

// Without a RenderScene there is no list to join; Install picks up enabled texts later.
void TextMesh::OnEnable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Add(*this);
}

void TextMesh::OnDisable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Remove(*this);
}

}  // namespace dh
