/*
 * Draws an image as one quad, whole or cut down to its filled share, and reads its enum fields
 * from JSON by name. AppendTo combines the tinted colour from Graphic with FilledPart, and adds
 * nothing when either leaves nothing to see.
 */
#include "ui/Image.h"

#include <cmath>
#include <string>

#include "core/GameObject.h"
#include "core/LoadContext.h"
#include "core/Reflect.h"
#include "ui/UiDrawList.h"

namespace dh {

namespace {
// The index of the matching name becomes the enum value, so each name table must follow its enum's
// order. On a mismatch the field keeps its value and the error lists the accepted names.
template <class E, size_t N>
bool ReadNamed(const Json& j, E& out, const char* const (&names)[N], const char* field, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
      if (s == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
  }
  std::string list;
  for (size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
  ctx.Error(std::string(field) + " must be one of " + list);
  return false;
}
constexpr const char* kTypeNames[] = {"Simple", "Filled"};
constexpr const char* kMethodNames[] = {"Horizontal", "Vertical"};
}  // namespace

DH_REFLECT(Image) {
  t.Field("sprite", &Image::sprite)
      .FieldFn("imageType",
               [](Component& c, const Json& j, LoadContext& ctx) {
                 return ReadNamed(j, static_cast<Image&>(c).imageType, kTypeNames, "imageType", ctx);
               })
      .FieldFn("fillMethod",
               [](Component& c, const Json& j, LoadContext& ctx) {
                 return ReadNamed(j, static_cast<Image&>(c).fillMethod, kMethodNames, "fillMethod", ctx);
               })
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount);
}

Rect Image::FilledPart() const {
  if (imageType != ImageType::Filled) return {0, 0, 1, 1};
  // A NaN or infinite amount counts as 0, so nothing is drawn.
  float f = std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 0;
  // Vertical with origin 1 and amount 0.25 gives {0, 0.75, 1, 0.25}, the top quarter. Origins
  // other than 1 act as 0.
  float start = fillOrigin == 1 ? 1 - f : 0;
  return fillMethod == FillMethod::Horizontal ? Rect{start, 0, f, 1} : Rect{0, start, 1, f};
}

void Image::AppendTo(UiDrawList& list, const UiPlacement& at) const {
  Color c = drawColor();
  if (c.a <= 0) return;  // invisible areas still take pointers but cost the renderer nothing
  Rect part = FilledPart();
  if (part.width <= 0 || part.height <= 0) return;
  list.AddQuad(at, c, sprite.name, gameObject().id(), part);
}

}  // namespace dh
