// PNG files of what the window shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dh {

// Writes RGBA rows (top row first) as a PNG; logs and returns false when it cannot.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace dh
