// Finds a font file that covers Simplified Chinese, through fontconfig: WenQuanYi Micro Hei
// first, else Noto Sans CJK, else whatever fontconfig matches for the language.
#pragma once

#include <string>

namespace dh {

struct FontFile {
  std::string path;   // empty: none found
  int faceIndex = 0;  // face inside a collection (.ttc)
};

FontFile FindChineseFont();

}  // namespace dh
