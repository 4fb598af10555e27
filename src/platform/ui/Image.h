// A rectangle filled with a colour, or with a named picture tinted by that colour.
// Data: {"type":"Image","color":[0,0,0,0.6],"sprite":"ico_drop","raycastTarget":true}
#pragma once

#include "core/FieldTypes.h"
#include "ui/Graphic.h"

namespace dh {

class Image : public Graphic {
  DH_COMPONENT(Image, Graphic)
 public:
  Picture sprite;  // empty: a plain rectangle of `color`

  void AppendTo(UiDrawList& list, const UiPlacement& at) const override;
};

}  // namespace dh
