// Reads glTF 2.0 binary files (.glb, with tinygltf) into ModelFile: every mesh with its
// triangle primitives (positions, normals, tangents, two UV sets, vertex colours, indices,
// skin weights), the skins, the materials and their images decoded to RGBA8. Buffers must be
// inside the file; an image may instead name a shared texture under the assets' textures/
// folder (ModelImage::file), which the loader leaves to the caller to read once for all.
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
  // The file an external image's `uri` names, relative to the assets folder, for a model at
  // `modelFile` ("models/chair.glb" and "../textures/wood_color.png" give
  // "textures/wood_color.png"); empty unless it is a .png or .jpg under textures/ (no
  // absolute paths, no escapes, no URL escapes).
  static std::string ResolveImageUri(const std::string& modelFile, const std::string& uri);
  // Reads and decodes an image file to RGBA8; false (one log line naming `source`) when it
  // cannot.
  static bool LoadImageFile(const std::string& path, const std::string& source, ModelImage& out);
  static constexpr size_t kMaxImageFileBytes = size_t{32} << 20;

  // The largest model file accepted: a chapter's biggest mesh with its textures is a few
  // megabytes; anything far beyond is a wrong file.
  static constexpr size_t kMaxModelFileBytes = size_t{64} << 20;
  // Reads `path` (FileReader, at most kMaxModelFileBytes) and parses it.
  static bool LoadFile(const std::string& path, const std::string& source, ModelFile& out);
};

}  // namespace dh
