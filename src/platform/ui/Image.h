// A rectangle filled with a colour, or with a named picture tinted by that colour.
// Data: {"type":"Image","color":[0,0,0,0.6],"sprite":"ico_drop","raycastTarget":true}
// A filled image (a meter) shows only part of its rectangle and picture:
//   {"type":"Image","imageType":"Filled","fillMethod":"Horizontal","fillOrigin":0,
//    "fillAmount":0.25}
// fillOrigin 0 fills from the left (Horizontal) or bottom (Vertical), 1 from the right or top.
#pragma once

#include <cstdint>

#include "core/FieldTypes.h"
#include "ui/Graphic.h"

namespace dh {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical };

class Image : public Graphic {
  DH_COMPONENT(Image, Graphic)
 public:
  Picture sprite;  // empty: a plain rectangle of `color`
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1, Filled only

  // The shown part of the rectangle, as fractions of it (x, y, width, height in 0..1); also
  // the part of the picture drawn there.
  Rect FilledPart() const;

  void AppendTo(UiDrawList& list, const UiPlacement& at) const override;
};

}  // namespace dh
