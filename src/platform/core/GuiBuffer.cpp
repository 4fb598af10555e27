/*
 * Appends overlay labels to a fixed array, dropping those past kMaxLabels and cutting text to 127
 * bytes plus the terminator.
 */
#include "core/GuiBuffer.h"

#include <algorithm>

namespace dh {

void GuiBuffer::Label(Rect rect, std::string_view text, const GuiStyle& style) {
  if (count_ >= kMaxLabels) return;
  GuiLabel& l = labels_[count_++];
  l.rect = rect;
  l.style = style;
  size_t n = std::min(text.size(), sizeof(l.text) - 1);
  std::copy_n(text.data(), n, l.text);
  l.text[n] = '\0';
}

}  // namespace dh
