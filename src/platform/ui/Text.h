// A label: UTF-8 text (Chinese included) laid out in the element's rectangle.
// Data: {"type":"Text","text":"你好","fontSize":28,"color":[1,1,1,1],"alignment":"MiddleCenter"}
// `alignment` takes a TextAnchor name ("UpperLeft" ... "LowerRight") or its number.
#pragma once

#include <string>

#include "core/GuiBuffer.h"
#include "ui/Graphic.h"

namespace dh {

class Text : public Graphic {
  DH_COMPONENT(Text, Graphic)
 public:
  std::string text;                             // UTF-8
  int fontSize = 14;                            // canvas units (pixels on a 720-high screen)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;                             // break lines at the rectangle's width

  void AppendTo(UiDrawList& list, const UiPlacement& at) const override;

  // "MiddleCenter" -> TextAnchor::MiddleCenter; false for an unknown name.
  static bool ParseAlignment(std::string_view name, TextAnchor& out);
};

}  // namespace dh
