// Reads glTF 2.0 binary files (.glb, with tinygltf) into ModelFile: every mesh with its
// triangle primitives (positions, normals, tangents, two UV sets, vertex colours, indices),
// the materials and their images decoded to RGBA8. Only self-contained files: a buffer or
// image that points at another file is an error, so a model never reaches outside itself.
//
// Errors: a file that cannot be used at all (missing, truncated, wrong magic, a buffer that
// is not there, an accessor or index out of range) makes Load return false after one log
// line "model <source>: <what is wrong>". An image that does not decode is logged the same
// way and left empty (the GL side shows it magenta); the meshes still load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/ModelData.h"

namespace dh {

class GltfLoader {
 public:
  // Parses `size` bytes; `source` names the file in log lines.
  static bool Load(const uint8_t* bytes, size_t size, const std::string& source, ModelFile& out);
  // The largest model file accepted: a chapter's biggest mesh with its textures is a few
  // megabytes; anything far beyond is a wrong file.
  static constexpr size_t kMaxModelFileBytes = size_t{64} << 20;
  // Reads `path` (FileReader, at most kMaxModelFileBytes) and parses it.
  static bool LoadFile(const std::string& path, const std::string& source, ModelFile& out);
};

}  // namespace dh
