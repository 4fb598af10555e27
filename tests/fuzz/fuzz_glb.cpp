// Model files: any bytes given to the glTF loader load as meshes or are refused with a log
// line, never a crash, a hang or a read out of bounds; a mesh that loads has every index
// inside its vertices.
#include <cstdlib>

#include "FuzzSupport.h"
#include "render/GltfLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dh::fuzz::QuietLog();
  dh::ModelFile model;
  if (!dh::GltfLoader::Load(data, size, "fuzz.glb", model)) return 0;
  for (const dh::ModelMesh& m : model.meshes) {
    for (uint32_t i : m.indices)
      if (i >= m.vertices.size()) std::abort();
    for (const dh::ModelPart& p : m.parts)
      if (p.firstIndex + p.indexCount > m.indices.size()) std::abort();
  }
  for (const dh::ModelImage& img : model.images)
    if (img.rgba.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4)
      std::abort();
  return 0;
}
