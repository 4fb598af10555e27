// Immediate-mode overlay text drawn over everything (the frame-rate readout). Components add
// labels from OnGUI each rendered frame; the renderer draws them, headless they are kept for
// inspection. No allocation per frame: labels are fixed-size records in a reused array.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "math/Vec.h"

namespace dh {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct GuiStyle {
  int fontSize = 24;  // pixels
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
};

struct GuiLabel {
  Rect rect;  // screen pixels, origin top-left
  GuiStyle style;
  char text[128] = {};
};

class GuiBuffer {
 public:
  static constexpr size_t kMaxLabels = 32;
  void Label(Rect rect, std::string_view text, const GuiStyle& style);
  void Clear() { count_ = 0; }
  size_t size() const { return count_; }
  const GuiLabel& operator[](size_t i) const { return labels_[i]; }

 private:
  std::array<GuiLabel, kMaxLabels> labels_;
  size_t count_ = 0;
};

}  // namespace dh
