// The pictures an Image can name in its "sprite": simple icons drawn by the UI shader as
// shapes (no image files to ship), filled with the Image's colour. Names compare without case.
//
//   circle ring rounded triangle arrow_up arrow_down cross check gear eye camera bolt skull
//   ghost devil chick bullet hand present star heart lock drop can letgo
//
// Any other name draws the Image as a plain rectangle of its colour (and logs once).
#pragma once

#include <string_view>

namespace dh {

// 0 for a plain rectangle; 1.. for the icons above, in that order (the shader's numbering).
int UiIconShape(std::string_view name);
// The icon's name for a shape number, "" for 0 or an unknown number.
const char* UiIconName(int shape);
constexpr int kUiIconCount = 25;

}  // namespace dh
