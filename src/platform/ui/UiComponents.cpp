/*
 * Calls StaticType on the UI component classes so that their types are registered;
 * RegisterUiComponents has to run before scene data that names them is loaded.
 */
#include "ui/UiComponents.h"

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/FixedJoystick.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace dh {

void RegisterUiComponents() {
  Canvas::StaticType();
  RectTransform::StaticType();
  Graphic::StaticType();
  Image::StaticType();
  Text::StaticType();
  Selectable::StaticType();
  Button::StaticType();
  Slider::StaticType();
  Toggle::StaticType();
  FixedJoystick::StaticType();
}

}  // namespace dh
