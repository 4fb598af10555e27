// The browser build has no fontconfig and no system fonts: the Chinese font travels in
// duskhouse.data (scripts/web/build.sh packs WenQuanYi Micro Hei there).
#include <sys/stat.h>

#include "window/FontFinder.h"

namespace dh {

namespace {
constexpr const char* kPackedFont = "/fonts/wqy-microhei.ttc";
}

FontFile FindChineseFont() {
  FontFile out;
  struct stat st {};
  if (::stat(kPackedFont, &st) == 0 && S_ISREG(st.st_mode)) out.path = kPackedFont;
  return out;
}

}  // namespace dh
