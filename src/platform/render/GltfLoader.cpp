/*
 * Turns the bytes of a .glb into a ModelFile in engine axes, with decoded images, or into one
 * error log line and an empty result. Load lets tinygltf parse the container, then reads
 * materials, meshes and skins in that order, because parts check their material against the
 * materials already read and skins are written onto meshes already there. Vertex, index and matrix
 * data pass through Access, which checks the ranges and gives a View for Component or Index to
 * read from. The helpers throw Failure, which Load catches, so a half-filled ModelFile never
 * reaches the caller. Bad images travel separately: DecodeImage collects their errors and Load
 * logs and counts them without giving up the meshes.
 */
#include "render/GltfLoader.h"

#include <nlohmann/json.hpp>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/FileReader.h"
#include "core/Log.h"

namespace dh {

namespace {

// A failure to report once and stop at.
struct Failure {
  // Becomes the part of the log line after "model <source>: ", so it has to name the mesh, skin or
  // accessor concerned.
  std::string what;
};

// The image callback: decodes with stb_image to RGBA8. A bad image is recorded, not fatal.
struct ImageContext {
  // One text per image that failed; Load uses their number as badImages, while LoadImageFile only
  // asks whether there is one.
  std::vector<std::string> errors;
};

// Called by tinygltf for each embedded image, and directly by LoadImageFile. It returns true even
// on failure, since false would make tinygltf reject the whole model; callers must look at the
// context's errors instead.
bool DecodeImage(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
  auto* ctx = static_cast<ImageContext*>(user);
  int w = 0, h = 0, comp = 0;
  // The last argument asks for four channels whatever the file holds, so `comp` (the file's own
  // channel count) plays no part in the size computed below.
  stbi_uc* px = size > 0 ? stbi_load_from_memory(bytes, size, &w, &h, &comp, 4) : nullptr;
  // Cleared before the checks, so a failed image stays 0 x 0 without pixels, which is how Load
  // tells it from a decoded one.
  image->width = image->height = 0;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image.clear();
  // 16384: the largest texture GL promises nowhere; a header claiming more is a broken file.
  if (!px || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    ctx->errors.push_back("image " + std::to_string(index) + " (\"" + image->name +
                          "\") does not decode: " +
                          (stbi_failure_reason() ? stbi_failure_reason() : "empty"));
    // An image refused for its size did decode, so its pixels still have to be released here.
    if (px) stbi_image_free(px);
    return true;  // the mesh is still good; the GL side shows a stand-in
  }
  image->width = w;
  image->height = h;
  // Copied because stb_image owns `px`; a 2 x 2 image takes 2 * 2 * 4 = 16 bytes.
  image->image.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(px);
  return true;
}

// No file system: a .glb must carry its own buffers and images.
bool NoFileExists(const std::string&, void*) { return false; }
std::string SameFilePath(const std::string& p, void*) { return p; }
// The text added to `err` is what Load logs when a model names an outside buffer, since the parse
// then fails.
bool NoReadFile(std::vector<unsigned char>*, std::string* err, const std::string& p, void*) {
  if (err) *err += "refers to another file (\"" + p + "\"); models must be self-contained .glb\n";
  return false;
}
bool NoWriteFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
  return false;
}

// Where an accessor's elements lie in its buffer, checked against every size involved.
struct View {
  // Points into the tinygltf model's buffer, so a View must not outlive that model. Null in a
  // default View, which ReadPrimitive takes to mean "attribute absent".
  const uint8_t* data = nullptr;
  // `stride` is the bytes from one element's start to the next, at least an element's size once
  // Access has returned.
  size_t stride = 0, count = 0;
  int componentType = 0, components = 0;
  bool normalized = false;
};

// Returns 0 for a type it does not know, doubles included, which Access turns into a Failure.
int ComponentBytes(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// Follows accessor, buffer view and buffer by index, checking each index before using it, then
// checks that the last element ends inside the view. Throws Failure on the first mismatch; `what`
// opens the message.
View Access(const tinygltf::Model& m, int accessorIndex, const char* what) {
  if (accessorIndex < 0 || static_cast<size_t>(accessorIndex) >= m.accessors.size())
    throw Failure{std::string(what) + ": accessor " + std::to_string(accessorIndex) +
                  " does not exist"};
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(accessorIndex)];
  const std::string name = std::string(what) + " (accessor " + std::to_string(accessorIndex) + ")";
  // A sparse accessor's replacement values lie elsewhere; reading only the base data would give a
  // wrong mesh without any error.
  if (a.sparse.isSparse) throw Failure{name + ": sparse accessors are not supported"};
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
    throw Failure{name + ": no buffer view"};
  const tinygltf::BufferView& bv = m.bufferViews[static_cast<size_t>(a.bufferView)];
  if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= m.buffers.size())
    throw Failure{name + ": buffer " + std::to_string(bv.buffer) + " does not exist"};
  const std::vector<unsigned char>& buf = m.buffers[static_cast<size_t>(bv.buffer)].data;
  View v;
  v.componentType = a.componentType;
  v.components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
  v.normalized = a.normalized;
  v.count = a.count;
  const int cb = ComponentBytes(a.componentType);
  if (cb == 0 || v.components <= 0) throw Failure{name + ": unknown component type"};
  const size_t elem = static_cast<size_t>(cb) * static_cast<size_t>(v.components);
  // A stride of 0 means tightly packed: a vec3 of floats then steps by 3 * 4 = 12 bytes.
  v.stride = bv.byteStride ? bv.byteStride : elem;
  if (v.stride < elem) throw Failure{name + ": stride smaller than an element"};
  // The sum is unsigned and may wrap, so the check below also refuses an end that comes before its
  // start.
  const size_t viewEnd = bv.byteOffset + bv.byteLength;
  if (viewEnd < bv.byteOffset || viewEnd > buf.size())
    throw Failure{name + ": buffer view reaches past its buffer (" + std::to_string(viewEnd) +
                  " > " + std::to_string(buf.size()) + " bytes)"};
  // With no elements, count - 1 would wrap to a huge number.
  if (v.count > 0) {
    // The last element needs only its own bytes, not a full stride: three 12-byte elements at
    // stride 16 take 16 * 2 + 12 = 44 bytes, not 48.
    const size_t need = a.byteOffset + v.stride * (v.count - 1) + elem;
    if (v.count > std::numeric_limits<uint32_t>::max() || need > bv.byteLength)
      throw Failure{name + ": " + std::to_string(v.count) + " elements do not fit its view"};
  }
  v.data = buf.data() + bv.byteOffset + a.byteOffset;
  return v;
}

// Element `i`'s component `c` as a float (normalised integers to 0..1 or -1..1).
float Component(const View& v, size_t i, int c) {
  // Wider types are read with memcpy below because nothing guarantees that this address is aligned
  // for them.
  const uint8_t* p = v.data + i * v.stride;
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p + c * 4, 4);
      // NaN and infinity become 0; otherwise one such position would spoil the mesh's bounds.
      return std::isfinite(f) ? f : 0.0f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return v.normalized ? p[c] / 255.0f : p[c];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto b = static_cast<int8_t>(p[c]);
      // Signed bytes reach -128, and -128 / 127 is about -1.008, hence the clamp; shorts have the
      // same case at -32768.
      return v.normalized ? std::max(b / 127.0f, -1.0f) : b;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t s;
      std::memcpy(&s, p + c * 2, 2);
      return v.normalized ? s / 65535.0f : s;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t s;
      std::memcpy(&s, p + c * 2, 2);
      return v.normalized ? std::max(s / 32767.0f, -1.0f) : s;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t u;
      std::memcpy(&u, p + c * 4, 4);
      return static_cast<float>(u);
    }
  }
  return 0;
}

// Reads an index as an exact integer; going through Component's float would round values above
// 2^24.
uint32_t Index(const View& v, size_t i) {
  const uint8_t* p = v.data + i * v.stride;
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t s;
      std::memcpy(&s, p, 2);
      return s;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t u;
      std::memcpy(&u, p, 4);
      return u;
    }
  }
  // Any other type gives the largest uint32. Access caps a count at that same value, so the result
  // is out of range for every primitive and ReadPrimitive's `k >= n` check reports it.
  return std::numeric_limits<uint32_t>::max();
}

int Attribute(const tinygltf::Primitive& p, const char* name) {
  auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

// Appends one primitive to the mesh: its vertices go behind those already there, its indices are
// shifted to match, and one ModelPart records its index range. It may throw with `out` partly
// changed, which Load resolves by discarding everything.
void ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, size_t materials,
                   const std::string& what, ModelMesh& out) {
  // tinygltf leaves the mode at -1 when the file gives none, and glTF's default is triangles.
  if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES)
    throw Failure{what + ": only triangle lists are drawn (mode " + std::to_string(prim.mode) +
                  ")"};
  const int posAt = Attribute(prim, "POSITION");
  if (posAt < 0) throw Failure{what + ": no POSITION"};
  const View pos = Access(m, posAt, (what + " POSITION").c_str());
  if (pos.components != 3) throw Failure{what + ": POSITION is not a vec3"};
  const size_t n = pos.count;
  // An absent attribute gives a null View; one that is present must have an element for each
  // position. More components than asked for are fine, so a four-component COLOR_0 passes where
  // three are required.
  auto optional = [&](const char* name, int components) {
    const int at = Attribute(prim, name);
    if (at < 0) return View();
    View v = Access(m, at, (what + " " + name).c_str());
    if (v.count != n || v.components < components)
      throw Failure{what + ": " + name + " does not match POSITION"};
    return v;
  };
  const View nor = optional("NORMAL", 3), tan = optional("TANGENT", 4),
             uv0 = optional("TEXCOORD_0", 2), uv1 = optional("TEXCOORD_1", 2),
             col = optional("COLOR_0", 3), joints = optional("JOINTS_0", 4),
             weights = optional("WEIGHTS_0", 4);
  // Vertices of the mesh's earlier primitives; this primitive's vertex i is stored at base + i.
  const size_t base = out.vertices.size();
  // Joints and weights only count as a pair; with just one of them the primitive is treated as
  // having no skinning.
  if (joints.data && weights.data) {
    if (joints.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        joints.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
      throw Failure{what + ": JOINTS_0 is not unsigned bytes or shorts"};
    // Primitives without weights before this one stay on joint 0.
    out.skinWeights.resize(base, ModelSkinWeights{{0, 0, 0, 0}, {1, 0, 0, 0}});
    for (size_t i = 0; i < n; ++i) {
      ModelSkinWeights w{};
      float sum = 0;
      for (int c = 0; c < 4; ++c) {
        const float j = Component(joints, i, c);
        // A negative weight counts as 0, so it can neither lower the sum nor pull a vertex away
        // from its joint.
        w.weights[c] = std::max(Component(weights, i, c), 0.0f);
        // A joint beyond the limit matters only if it has weight. Exporters may leave arbitrary
        // numbers in unused slots, and those are merely clamped below so that they fit the byte.
        if (j >= static_cast<float>(ModelSkin::kMaxJoints) && w.weights[c] > 0)
          throw Failure{what + ": joint " + std::to_string(static_cast<int>(j)) +
                        " beyond the " + std::to_string(ModelSkin::kMaxJoints) +
                        " a figure may have"};
        w.joints[c] = static_cast<uint8_t>(
            std::min(j, static_cast<float>(ModelSkin::kMaxJoints - 1)));
        sum += w.weights[c];
      }
      // Weights are scaled to add up to 1: 2, 1, 1, 0 sum to 4 and become 0.5, 0.25, 0.25, 0. A
      // vertex with no weight at all follows joint 0, which also avoids dividing by zero.
      if (sum <= 0) w = ModelSkinWeights{{0, 0, 0, 0}, {1, 0, 0, 0}};
      else
        for (float& f : w.weights) f /= sum;
      out.skinWeights.push_back(w);
    }
  } else if (!out.skinWeights.empty()) {
    // Once a mesh has skin weights it needs one entry per vertex, so an unweighted primitive after
    // a weighted one is filled in here.
    out.skinWeights.resize(base + n, ModelSkinWeights{{0, 0, 0, 0}, {1, 0, 0, 0}});
  }
  out.vertices.resize(base + n);
  for (size_t i = 0; i < n; ++i) {
    ModelVertex& v = out.vertices[base + i];
    // glTF is right-handed (+X left of a model facing +Z), the engine left-handed (+X right):
    // mirror X. A mirror turns the bitangent cross(n, t) around, so its sign flips too.
    for (int c = 0; c < 3; ++c) v.position[c] = Component(pos, i, c);
    // Without normals a vertex points straight up, (0, 1, 0); without tangents it gets (1, 0, 0)
    // with sign 1.
    for (int c = 0; c < 3; ++c) v.normal[c] = nor.data ? Component(nor, i, c) : (c == 1 ? 1 : 0);
    for (int c = 0; c < 4; ++c)
      v.tangent[c] = tan.data ? Component(tan, i, c) : (c == 0 || c == 3 ? 1 : 0);
    v.position[0] = -v.position[0];
    v.normal[0] = -v.normal[0];
    // The default tangent is already meant in engine axes, so only one read from the file is
    // mirrored.
    if (tan.data) {
      v.tangent[0] = -v.tangent[0];
      v.tangent[3] = v.tangent[3] < 0 ? 1.0f : -1.0f;
    }
    for (int c = 0; c < 2; ++c) v.uv0[c] = uv0.data ? Component(uv0, i, c) : 0;
    // A model with one UV set uses it for both, so uv1 is always filled.
    for (int c = 0; c < 2; ++c) v.uv1[c] = uv1.data ? Component(uv1, i, c) : v.uv0[c];
    for (int c = 0; c < 4; ++c) {
      // A three-component colour has no alpha, which then stays 1.
      const float f = col.data && c < col.components ? Component(col, i, c) : 1.0f;
      // Clamped before the cast, as a float colour may exceed 1 and would wrap in a byte; 0.5
      // gives 127.5, rounded to 128.
      v.color[c] = static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
    }
    for (int c = 0; c < 3; ++c) {
      // Taken after the mirroring, so the bounds are in engine axes. The mesh's very first vertex
      // sets both ends, and later primitives widen the same box.
      const float p = v.position[c];
      float* lo = &out.boundsMin.x + c;
      float* hi = &out.boundsMax.x + c;
      if (base + i == 0 || p < *lo) *lo = p;
      if (base + i == 0 || p > *hi) *hi = p;
    }
  }
  ModelPart part;
  part.firstIndex = static_cast<uint32_t>(out.indices.size());
  // A missing or out-of-range material becomes -1 rather than an error, so users of the part must
  // expect -1.
  part.material = prim.material >= 0 && static_cast<size_t>(prim.material) < materials
                      ? prim.material
                      : -1;
  if (prim.indices >= 0) {
    const View idx = Access(m, prim.indices, (what + " indices").c_str());
    if (idx.components != 1 || idx.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
      throw Failure{what + ": indices are not unsigned integers"};
    for (size_t i = 0; i < idx.count; ++i) {
      // Indices count from the primitive's own first vertex, so they are checked against n before
      // being shifted: with base 100, index 3 is stored as 103.
      const uint32_t k = Index(idx, i);
      if (k >= n)
        throw Failure{what + ": index " + std::to_string(k) + " out of range (" +
                      std::to_string(n) + " vertices)"};
      out.indices.push_back(static_cast<uint32_t>(base) + k);
    }
  } else {
    // Without indices the vertices are taken in order, three to a triangle.
    for (size_t i = 0; i < n; ++i) out.indices.push_back(static_cast<uint32_t>(base + i));
  }
  // Whole triangles only, wound the other way round: the mirror above turned each one over
  // (the engine's front faces are those whose Cross(b - a, c - a) points out, as glTF's).
  out.indices.resize(part.firstIndex + (out.indices.size() - part.firstIndex) / 3 * 3);
  // Triangle 0, 1, 2 becomes 0, 2, 1. Leftover indices were cut just before (7 leave 6), so each
  // step has a full triangle.
  for (size_t t = part.firstIndex; t + 2 < out.indices.size(); t += 3)
    std::swap(out.indices[t + 1], out.indices[t + 2]);
  part.indexCount = static_cast<uint32_t>(out.indices.size()) - part.firstIndex;
  // A primitive without a whole triangle adds no part, though its vertices stay in the mesh and in
  // its bounds.
  if (part.indexCount) out.parts.push_back(part);
}

// An unnamed node 7 is called "node7". The caller must have checked the index. Joints are stored
// under these names and matched by them in MeshLibrary::Validate.
std::string NodeName(const tinygltf::Model& m, int node) {
  const std::string& n = m.nodes[static_cast<size_t>(node)].name;
  return n.empty() ? "node" + std::to_string(node) : n;
}

// Stores each skin's joint names and inverse bind matrices, then links meshes to skins. It needs
// out.meshes filled first, in the file's order, because nodes refer to meshes by index.
void ReadSkins(const tinygltf::Model& m, ModelFile& out) {
  for (size_t s = 0; s < m.skins.size(); ++s) {
    const tinygltf::Skin& src = m.skins[s];
    const std::string what = "skin " + std::to_string(s);
    ModelSkin& skin = out.skins.emplace_back();
    skin.name = src.name;
    if (src.joints.size() > ModelSkin::kMaxJoints)
      throw Failure{what + ": " + std::to_string(src.joints.size()) + " joints, more than the " +
                    std::to_string(ModelSkin::kMaxJoints) + " a figure may have"};
    // The order is kept because a vertex's joint numbers index this list, as do the matrices
    // below.
    for (int j : src.joints) {
      if (j < 0 || static_cast<size_t>(j) >= m.nodes.size())
        throw Failure{what + ": joint node " + std::to_string(j) + " does not exist"};
      skin.joints.push_back(NodeName(m, j));
    }
    std::array<float, 16> identity{};
    identity[0] = identity[5] = identity[10] = identity[15] = 1;
    // A skin without matrices keeps the identity for each joint, which is glTF's default.
    skin.inverseBind.assign(skin.joints.size(), identity);
    if (src.inverseBindMatrices >= 0) {
      const View v = Access(m, src.inverseBindMatrices, (what + " inverse bind matrices").c_str());
      if (v.components != 16 || v.count < skin.joints.size())
        throw Failure{what + ": fewer inverse bind matrices than joints"};
      for (size_t j = 0; j < skin.joints.size(); ++j)
        for (int e = 0; e < 16; ++e) {
          // Mirrored into the engine's axes like the vertices: S M S with S = diag(-1, 1, 1, 1)
          // turns the sign of every element with exactly one of its row and column being x.
          const int row = e % 4, col = e / 4;
          // Matrices are stored column by column: element 12 is row 0, column 3, the x
          // translation, and flips; element 0 is x in both row and column and keeps its sign.
          const float sign = (row == 0) != (col == 0) ? -1.0f : 1.0f;
          skin.inverseBind[j][static_cast<size_t>(e)] = sign * Component(v, j, e);
        }
    }
  }
  // Which skin a mesh is drawn with: the first node that draws it with one.
  for (const tinygltf::Node& node : m.nodes)
    if (node.mesh >= 0 && static_cast<size_t>(node.mesh) < out.meshes.size() && node.skin >= 0 &&
        static_cast<size_t>(node.skin) < out.skins.size() &&
        out.meshes[static_cast<size_t>(node.mesh)].skin < 0)
      out.meshes[static_cast<size_t>(node.mesh)].skin = node.skin;
}

// Goes from a texture to the image behind it; -1 when there is no texture or either index is out
// of range. The result also indexes ModelFile::images, which Load fills in the same order.
int ImageOf(const tinygltf::Model& m, int textureIndex) {
  if (textureIndex < 0 || static_cast<size_t>(textureIndex) >= m.textures.size()) return -1;
  const int src = m.textures[static_cast<size_t>(textureIndex)].source;
  return src >= 0 && static_cast<size_t>(src) < m.images.size() ? src : -1;
}

void ReadMaterials(const tinygltf::Model& m, ModelFile& out) {
  for (const tinygltf::Material& src : m.materials) {
    ModelMaterial& mat = out.materials.emplace_back();
    mat.name = src.name;
    const auto& pbr = src.pbrMetallicRoughness;
    for (size_t c = 0; c < 4 && c < pbr.baseColorFactor.size(); ++c)
      mat.baseColor[c] = static_cast<float>(pbr.baseColorFactor[c]);
    for (size_t c = 0; c < 3 && c < src.emissiveFactor.size(); ++c)
      mat.emissive[c] = static_cast<float>(src.emissiveFactor[c]);
    mat.metallic = static_cast<float>(pbr.metallicFactor);
    mat.roughness = static_cast<float>(pbr.roughnessFactor);
    mat.normalScale = static_cast<float>(src.normalTexture.scale);
    mat.alphaCutoff = static_cast<float>(src.alphaCutoff);
    // Anything other than "MASK" or "BLEND", unknown words included, is drawn as opaque.
    mat.alphaMode = src.alphaMode == "MASK"    ? AlphaMode::Mask
                    : src.alphaMode == "BLEND" ? AlphaMode::Blend
                                               : AlphaMode::Opaque;
    mat.doubleSided = src.doubleSided;
    mat.baseColorImage = ImageOf(m, pbr.baseColorTexture.index);
    mat.normalImage = ImageOf(m, src.normalTexture.index);
    mat.metallicRoughnessImage = ImageOf(m, pbr.metallicRoughnessTexture.index);
    mat.emissiveImage = ImageOf(m, src.emissiveTexture.index);
  }
}

}  // namespace

// On failure `out` is left empty, whatever it held before, and the reason is logged once.
bool GltfLoader::Load(const uint8_t* bytes, size_t size, const std::string& source,
                      ModelFile& out) {
  out = ModelFile();
  auto fail = [&](const std::string& what) {
    Log::Error("model " + source + ": " + what);
    out = ModelFile();
    return false;
  };
  // A .glb header is 12 bytes; testing the size first keeps memcmp within the input.
  if (size < 12 || std::memcmp(bytes, "glTF", 4) != 0)
    return fail("not a binary glTF file (.glb): " +
                std::string(size < 12 ? "shorter than its header" : "wrong magic"));
  // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the cast.
  if (size > std::numeric_limits<unsigned int>::max()) return fail("too large");
  tinygltf::TinyGLTF gltf;
  ImageContext images;
  gltf.SetImageLoader(DecodeImage, &images);
  // Replaces tinygltf's file access, so that parsing a model cannot open other files.
  gltf.SetFsCallbacks({NoFileExists, SameFilePath, NoReadFile, NoWriteFile, nullptr});
  tinygltf::Model m;
  std::string err, warn;
  if (!gltf.LoadBinaryFromMemory(&m, &err, &warn, bytes, static_cast<unsigned int>(size), "",
                                 tinygltf::REQUIRE_VERSION)) {
    std::string what = err.empty() ? "does not parse" : err;
    // tinygltf may report several lines; they are joined so that a failure stays one log line.
    std::replace(what.begin(), what.end(), '\n', ' ');
    while (!what.empty() && what.back() == ' ') what.pop_back();
    return fail(what);
  }
  try {
    ReadMaterials(m, out);
    for (size_t i = 0; i < m.meshes.size(); ++i) {
      const tinygltf::Mesh& src = m.meshes[i];
      // Added even if it ends up without parts, so that mesh numbers match the file's, on which
      // ReadSkins relies.
      ModelMesh& mesh = out.meshes.emplace_back();
      mesh.name = src.name.empty() ? "mesh" + std::to_string(i) : src.name;
      for (size_t p = 0; p < src.primitives.size(); ++p)
        ReadPrimitive(m, src.primitives[p], out.materials.size(),
                      "mesh \"" + mesh.name + "\" primitive " + std::to_string(p), mesh);
      if (!mesh.skinWeights.empty()) mesh.skinWeights.resize(mesh.vertices.size(),
                                                             ModelSkinWeights{{0, 0, 0, 0}, {1, 0, 0, 0}});
    }
    ReadSkins(m, out);
    for (const ModelMesh& mesh : out.meshes) {
      if (mesh.skinWeights.empty()) continue;
      // The check waits until here because a mesh's skin is known only after ReadSkins. A weighted
      // mesh that no node gives a skin counts as having one joint, so any weight on joint 1 or
      // above is an error.
      const size_t joints = mesh.skin >= 0 ? out.skins[static_cast<size_t>(mesh.skin)].joints.size() : 1;
      for (const ModelSkinWeights& w : mesh.skinWeights)
        for (int c = 0; c < 4; ++c)
          if (w.weights[c] > 0 && w.joints[c] >= joints)
            throw Failure{"mesh \"" + mesh.name + "\": joint " + std::to_string(w.joints[c]) +
                          " out of range (its skin has " + std::to_string(joints) + ")"};
    }
  } catch (const Failure& f) {
    return fail(f.what);
  }
  for (const std::string& e : images.errors) Log::Error("model " + source + ": " + e);
  out.badImages = static_cast<int>(images.errors.size());
  for (size_t i = 0; i < m.images.size(); ++i) {
    tinygltf::Image& src = m.images[i];
    // Each image gets its slot before any `continue`, keeping the numbers the materials hold valid
    // even for images without pixels.
    ModelImage& img = out.images.emplace_back();
    img.name = src.name;
    // An image with neither a buffer view nor embedded "data:" content names an outside file. Only
    // its path is stored here, with no pixels.
    if (src.bufferView < 0 && !src.uri.empty() && src.uri.rfind("data:", 0) != 0) {
      img.file = ResolveImageUri(source, src.uri);
      if (img.file.empty()) {
        Log::Error("model " + source + ": image " + std::to_string(i) + " names \"" +
                   Log::Quote(src.uri) +
                   "\", not a .png or .jpg under the assets' textures/ folder");
        ++out.badImages;
      }
      continue;
    }
    if (src.width > 0 && src.height > 0 &&
        src.image.size() == static_cast<size_t>(src.width) * static_cast<size_t>(src.height) * 4) {
      img.width = src.width;
      img.height = src.height;
      // The parsed model is dropped at the end of Load, so its pixels are taken over instead of
      // copied.
      img.rgba.swap(src.image);
    } else if (images.errors.empty()) {
      Log::Error("model " + source + ": image " + std::to_string(i) + " has no pixels");
      ++out.badImages;
    }
  }
  return true;
}

// Works on text alone and never looks at the disk, so a returned path may still name a file that
// does not exist.
std::string GltfLoader::ResolveImageUri(const std::string& modelFile, const std::string& uri) {
  if (uri.empty() || uri[0] == '/' || uri.find_first_of("\\%:?#") != std::string::npos)
    return std::string();
  // Folders of the model's path, then the uri's parts; ".." climbs, never above the assets.
  std::vector<std::string> parts;
  // Adds a path's folders to `parts`, skipping empty and "." pieces; false when ".." would climb
  // above the start. For "models/chair.glb" with `lastIsFile` the file name is dropped and only
  // "models" remains; a uri of "../../a.png" then fails at its second "..".
  auto push = [&](const std::string& path, bool lastIsFile) {
    size_t start = 0;
    while (start <= path.size()) {
      size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      const std::string part = path.substr(start, end - start);
      const bool last = end == path.size();
      if (!(last && lastIsFile)) {
        if (part == "..") {
          if (parts.empty()) return false;
          parts.pop_back();
        } else if (!part.empty() && part != ".") {
          parts.push_back(part);
        }
      }
      start = end + 1;
    }
    return true;
  };
  if (!push(modelFile, true) || !push(uri, false)) return std::string();
  // Checked after the ".." parts are resolved, so a path cannot start in textures/ and leave it
  // again. Two parts are the least: the folder and a file.
  if (parts.size() < 2 || parts.front() != "textures") return std::string();
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  auto endsWith = [&](const char* ext) {
    const size_t n = std::strlen(ext);
    return out.size() > n && out.compare(out.size() - n, n, ext) == 0;
  };
  return endsWith(".png") || endsWith(".jpg") || endsWith(".jpeg") ? out : std::string();
}

// Sets only the size and pixels of `out`; its name and file stay as the caller had them. After a
// failure it holds no pixels.
bool GltfLoader::LoadImageFile(const std::string& path, const std::string& source,
                               ModelImage& out) {
  out.width = out.height = 0;
  out.rgba.clear();
  const FileRead r = FileReader::Read(path, kMaxImageFileBytes);
  if (!r.ok()) {
    Log::Error("texture " + source + ": cannot read " + r.Describe());
    return false;
  }
  ImageContext ctx;
  tinygltf::Image img;
  img.name = source;
  // Goes through the same decoder as embedded images, so both share its size limit and RGBA8
  // layout. The null and zero arguments are ones it ignores.
  DecodeImage(&img, 0, nullptr, nullptr, 0, 0, reinterpret_cast<const unsigned char*>(r.bytes.data()),
              static_cast<int>(std::min(r.bytes.size(), size_t{0x7fffffff})), &ctx);
  if (!ctx.errors.empty()) {
    Log::Error("texture " + source + ": does not decode: " +
               (stbi_failure_reason() ? stbi_failure_reason() : "empty"));
    return false;
  }
  out.width = img.width;
  out.height = img.height;
  out.rgba.swap(img.image);
  return true;
}

// `out` is emptied here when the file cannot be read; otherwise Load resets it before parsing.
bool GltfLoader::LoadFile(const std::string& path, const std::string& source, ModelFile& out) {
  const FileRead r = FileReader::Read(path, kMaxModelFileBytes);
  if (!r.ok()) {
    out = ModelFile();
    Log::Error("model " + source + ": cannot read " + r.Describe());
    return false;
  }
  return Load(reinterpret_cast<const uint8_t*>(r.bytes.data()), r.bytes.size(), source, out);
}

}  // namespace dh
