// Reads one asset file (a model, an image) whole, for the render layer's loaders. Only
// regular files, at most `maxBytes`; failures come back as a reason, never as an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dh {

// The largest model file the loaders accept: a chapter's biggest mesh with its textures is a
// few megabytes; anything far beyond is a wrong file.
constexpr size_t kMaxModelFileBytes = 64u << 20;

// Fills `out` with the file's bytes; false with `error` ("no such file", "not a regular
// file", "larger than N bytes", the system's reason) otherwise.
bool ReadAssetFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                   std::string& error);

}  // namespace dh
