// Registers the UI component classes with the engine's registry, so that scene data can name
// them: Canvas, RectTransform, Image, Text, Selectable, Button, Slider, Toggle, FixedJoystick.
#pragma once

namespace dh {

void RegisterUiComponents();

}  // namespace dh
