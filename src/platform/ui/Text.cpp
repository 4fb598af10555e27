/*
 * Reads a label's fields from scene data and adds the label to the draw list as one text item,
 * with its font size converted from canvas units to screen pixels.
 */
#include "ui/Text.h"

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "ui/UiDrawList.h"

namespace dh {

namespace {
// The index is cast to TextAnchor, so the order here must follow the enum's numbers;
// "MiddleCenter" is 4.
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}

bool Text::ParseAlignment(std::string_view name, TextAnchor& out) {
  for (int i = 0; i < 9; ++i)
    if (name == kAnchorNames[i]) {
      out = static_cast<TextAnchor>(i);
      return true;
    }
  return false;
}

DH_REFLECT(Text) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("wrap", &Text::wrap)
      .FieldFn("alignment", [](Component& c, const Json& j, LoadContext& ctx) {
        auto& self = static_cast<Text&>(c);
        if (j.is_string()) {
          // ParseAlignment writes only on a match, so a failed load leaves the earlier alignment
          // in place.
          if (ParseAlignment(j.get<std::string>(), self.alignment)) return true;
          ctx.Error("unknown alignment '" + j.get<std::string>() + "' (UpperLeft ... LowerRight)");
          return false;
        }
        int i = 0;
        if (!FieldCodec<int>::Read(j, i, ctx)) return false;
        if (i < 0 || i > 8) {
          ctx.Error("alignment must be 0..8");
          return false;
        }
        self.alignment = static_cast<TextAnchor>(i);
        return true;
      });
}

void Text::AppendTo(UiDrawList& list, const UiPlacement& at) const {
  Color c = drawColor();
  if (c.a <= 0 || text.empty() || fontSize <= 0) return;
  // A fontSize of 28 at scaleY 1.5 is drawn at 42 pixels.
  list.AddText(at, text, static_cast<float>(fontSize) * at.scaleY, c, alignment, wrap, gameObject().id());
}

}  // namespace dh
