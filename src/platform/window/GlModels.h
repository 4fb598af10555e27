// The GPU side of MeshLibrary: a model mesh's vertices, indices, materials and textures in GL
// objects, loaded when its first renderer appears and freed once none is left. Each file is
// read, decoded and uploaded whole once while any of its meshes is in use (its CPU copies are
// dropped after the upload); a later scene that uses it again reads it again. Textures kept
// outside the models (assets/textures/) are shared: one GL texture per file for all models.
//
// Use: with a current GL context, Update() once per frame before the frame is built (it
// loads what became wanted and frees what became unused: nothing when nothing changed);
// Find() while drawing; Release() before the context goes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "math/Vec.h"
#include "render/ModelData.h"
#include "window/GlMeshBuffers.h"
#include "window/GlShaders.h"

namespace dh {

class MeshLibrary;

struct GlMaterial {
  MaterialKind kind = MaterialKind::Textured;
  float baseColor[4] = {1, 1, 1, 1};
  float emissive[3] = {0, 0, 0};
  float alphaCutoff = 0.5f;
  float normalScale = 1;
  unsigned baseColorTexture = 0, normalTexture = 0;
  bool doubleSided = false;
  bool blend = false;
};

struct GlModelPart {
  uint32_t firstIndex, indexCount;
  GlMaterial material;
};

struct GlModelMesh {
  GlMeshBuffers buffers;
  unsigned skinBuffer = 0;  // joints and weights (locations 14, 15); 0: not skinned
  std::vector<std::string> joints;  // a skinned mesh's joint names
  std::vector<std::array<float, 16>> inverseBind;
  std::vector<GlModelPart> parts;
  uint32_t triangles = 0;
  Vec3 center;      // of the bounds, in the mesh's space
  float radius = 1;  // metres around `center`
};

struct GlModelStats {
  uint32_t files = 0, meshes = 0, textures = 0;
  uint64_t textureBytes = 0;  // with mip levels
  double loadMs = 0;          // read + decode + upload, summed
};

class GlModels {
 public:
  // `instanceBuffer`: the renderer's per-instance buffer, whose attributes each mesh's vertex
  // array takes (locations 2..9, one step per instance).
  void Init(unsigned instanceBuffer);
  void Update(MeshLibrary& lib, const std::string& assetsDir);
  const GlModelMesh* Find(int meshId) const {
    return meshId >= 0 && static_cast<size_t>(meshId) < byId_.size() ? byId_[static_cast<size_t>(meshId)]
                                                                      : nullptr;
  }
  void Release();
  const GlModelStats& stats() const { return stats_; }

 private:
  struct File {
    std::vector<GlModelMesh> meshes;
    std::vector<std::string> names;
    std::vector<unsigned> textures;  // its own images' (0 for a shared or failed one)
    std::vector<uint64_t> textureBytes;
    std::vector<std::string> shared;  // the shared textures it holds a use of
    int users = 0;  // library ids of this file in use
  };
  // Loads `file` unless loaded; a file without meshes (logged) when it cannot be used.
  File* Load(const std::string& file, const std::string& assetsDir);
  void Free(File& f);
  unsigned Texture(const ModelImage& img, bool color, uint64_t& bytes);
  unsigned Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // A texture under the assets' textures/ folder, read and uploaded once for every model that
  // names it; 0 (logged once) when it cannot be.
  unsigned Shared(const std::string& file, const std::string& assetsDir);
  void ReleaseShared(const std::string& file);

  struct SharedTexture {
    unsigned texture = 0;
    uint64_t bytes = 0;
    int users = 0;
  };
  std::unordered_map<std::string, SharedTexture> shared_;

  std::unordered_map<std::string, File> files_;
  std::vector<const GlModelMesh*> byId_;  // per library id, null when not loaded
  std::vector<int> scratch_;
  unsigned instanceBuffer_ = 0;
  unsigned white_ = 0, flatNormal_ = 0, magenta_ = 0;
  float maxAnisotropy_ = 0;  // 0: the GL has no anisotropic filtering
  int maxTextureSize_ = 2048;  // pixels a side; GLES 3 promises at least 2048
  GlModelStats stats_;
};

}  // namespace dh
