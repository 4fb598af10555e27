/*
 * Checks that the buffer covers the whole picture before stb_image_write encodes it; either
 * failure is logged.
 */
#include "window/Screenshot.h"

#include <stb_image_write.h>

#include "core/Log.h"

namespace dh {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  // The casts keep the product out of int arithmetic; a buffer longer than needed passes.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("screenshot: nothing to write to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("screenshot: cannot write " + path +
               " (check that its folder exists and is writable)");
    return false;
  }
  return true;
}

}  // namespace dh
