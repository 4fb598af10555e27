// A glTF file's meshes, materials and images on the CPU, as GltfLoader reads them and the GL
// backend uploads them (then drops these copies). Units: metres; colours as the file gives
// them; texture pixels RGBA8, top row first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "math/Vec.h"

namespace dh {

struct ModelVertex {
  float position[3];
  float normal[3];   // unit length; (0, 1, 0) where the file has none
  float tangent[4];  // xyz unit, w = +-1 bitangent sign; (1, 0, 0, 1) where the file has none
  float uv0[2];      // texture coordinates (0, 0 top-left, as glTF)
  float uv1[2];      // light-map coordinates; uv0 where the file has no second set
  uint8_t color[4];  // vertex colour, 255s where the file has none
};

enum class AlphaMode : uint8_t { Opaque, Mask, Blend };

struct ModelMaterial {
  std::string name;
  float baseColor[4] = {1, 1, 1, 1};  // factor, multiplies the texture
  float emissive[3] = {0, 0, 0};
  float metallic = 1, roughness = 1;
  float normalScale = 1;
  float alphaCutoff = 0.5f;  // Mask: pixels below it are not drawn
  AlphaMode alphaMode = AlphaMode::Opaque;
  bool doubleSided = false;
  // Into ModelFile::images, -1 for none.
  int baseColorImage = -1, normalImage = -1, metallicRoughnessImage = -1, emissiveImage = -1;
};

struct ModelImage {
  std::string name;
  // An image kept outside the model, shared by many ("textures/wood_color.png", relative to
  // the assets folder; GltfLoader::ResolveImageUri): its pixels are read by whoever draws it,
  // once for all models. Empty: the pixels below came inside the file.
  std::string file;
  int width = 0, height = 0;  // 0 when the image could not be decoded (logged)
  std::vector<uint8_t> rgba;
};

// One draw of a mesh: a range of its indices with one material.
struct ModelPart {
  uint32_t firstIndex = 0, indexCount = 0;
  int material = -1;  // into ModelFile::materials, -1: the default white material
};

// The four joints that move a vertex of a skinned mesh and their weights (summing to 1).
struct ModelSkinWeights {
  uint8_t joints[4];  // into the skin's joints
  float weights[4];
};

// The joints of a skin: a vertex's joint k follows joints[k], a glTF node found by name; its
// inverse bind matrix takes the mesh's space to that joint's space at rest (engine axes,
// column-major).
struct ModelSkin {
  static constexpr size_t kMaxJoints = 64;  // what one figure's draw can carry
  std::string name;
  std::vector<std::string> joints;
  std::vector<std::array<float, 16>> inverseBind;
};

struct ModelMesh {
  std::string name;
  std::vector<ModelVertex> vertices;
  std::vector<ModelSkinWeights> skinWeights;  // one per vertex, or empty: not skinned
  int skin = -1;  // into ModelFile::skins: the skin of the first node that draws it with one
  std::vector<uint32_t> indices;  // triangles, every part's in turn
  std::vector<ModelPart> parts;
  Vec3 boundsMin, boundsMax;  // of the positions, in the mesh's own space
};

struct ModelFile {
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelImage> images;
  std::vector<ModelSkin> skins;
  int badImages = 0;  // images that did not decode (each logged); they show magenta

  // The mesh named `name`, or null.
  const ModelMesh* Find(const std::string& name) const {
    for (const ModelMesh& m : meshes)
      if (m.name == name) return &m;
    return nullptr;
  }
};

}  // namespace dh
