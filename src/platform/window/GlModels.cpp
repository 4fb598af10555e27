/*
 * Keeps the GL copies of model files in step with what the mesh library reports as used. Update
 * takes the library's lists of unused and newly used ids, frees files whose last id went, loads
 * files that became wanted, and writes bounds, joints and transparency back into the library's
 * entries. byId_ points from a library id into the meshes of a loaded file, so those pointers have
 * to be cleared before the file is freed. Use counts exist on two levels: ids per file, and model
 * images per shared texture. Init must come before the first Update, since materials fall back on
 * the solid textures it makes.
 */
#include "window/GlModels.h"

#include "window/GlApi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "core/Log.h"
#include "render/GltfLoader.h"
#include "render/MeshLibrary.h"

namespace dh {

namespace {

// GL_EXT_texture_filter_anisotropic (core only from GL 4.6; WebGL 2 has the extension).
constexpr GLenum kMaxAnisotropy = 0x84FF;
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
// Sharp at grazing angles without costing llvmpipe much more than trilinear.
constexpr float kAnisotropy = 4;

// Core profiles dropped the single extension string, so the names are fetched one by one by index.
bool HasExtension(const char* name) {
  GLint n = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &n);
  for (GLint i = 0; i < n; ++i) {
    const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (e && std::strcmp(e, name) == 0) return true;
  }
  return false;
}

MaterialKind KindOf(bool cutout, bool normalMap) {
  if (cutout) return normalMap ? MaterialKind::CutoutNormalMapped : MaterialKind::Cutout;
  return normalMap ? MaterialKind::NormalMapped : MaterialKind::Textured;
}

}  // namespace

void GlModels::Init(unsigned instanceBuffer) {
  instanceBuffer_ = instanceBuffer;
  // The solid textures are made once; a repeated Init keeps them until Release sets them to 0.
  if (!white_) {
    white_ = Solid(255, 255, 255, 255);
    // In the usual normal map encoding 128, 128, 255 is very nearly (0, 0, 1), a normal that
    // leaves the surface as it is.
    flatNormal_ = Solid(128, 128, 255, 255);
    magenta_ = Solid(255, 0, 255, 255);
  }
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  maxAnisotropy_ = 0;
  if (HasExtension("GL_EXT_texture_filter_anisotropic") ||
      HasExtension("GL_ARB_texture_filter_anisotropic")) {
    GLfloat most = 0;
    glGetFloatv(kMaxAnisotropy, &most);
    // Takes the smaller of the GL's limit and kAnisotropy: a limit of 16 gives 4, a limit of 2
    // gives 2.
    maxAnisotropy_ = std::min(most, kAnisotropy);
  }
}

unsigned GlModels::Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t px[4] = {r, g, b, a};
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // The default minifying filter expects mip levels; with just one level the texture would be
  // incomplete, so a filter without mips is set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return t;
}

// Reports in bytes what the texture takes with its mips, multiplying before dividing and in 64
// bits: 1024 x 1024 gives 4194304 for the base level and 5592405 in all. The caller keeps that
// number to take it off the statistics again on release.
unsigned GlModels::Texture(const ModelImage& img, bool color, uint64_t& bytes) {
  (void)color;  // colour and data textures are stored alike while lighting is in display space
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (maxAnisotropy_ > 1) glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropy, maxAnisotropy_);
  // A full mip chain adds a third to the base level.
  bytes = static_cast<uint64_t>(img.width) * static_cast<uint64_t>(img.height) * 4 * 4 / 3;
  return t;
}

GlModels::File* GlModels::Load(const std::string& file, const std::string& assetsDir) {
  if (auto it = files_.find(file); it != files_.end()) return &it->second;
  // The entry is made before the file is read, so a file that fails stays behind as an empty one
  // and is not read again by the next id that asks. Elements of an unordered_map do not move when
  // it grows, so the returned pointer outlives later loads.
  File& f = files_[file];
  const auto start = std::chrono::steady_clock::now();
  ModelFile model;
  if (!GltfLoader::LoadFile(assetsDir + "/" + file, file, model)) return &f;  // logged
  ++stats_.files;
  f.textures.assign(model.images.size(), 0);
  // Shared textures are kept apart from f.textures, because Free deletes what is in f.textures and
  // merely gives back a use of the shared ones.
  std::vector<unsigned> sharedFor(model.images.size(), 0);
  f.textureBytes.assign(model.images.size(), 0);
  for (size_t i = 0; i < model.images.size(); ++i) {
    ModelImage& img = model.images[i];
    if (!img.file.empty()) {
      f.textures[i] = 0;
      sharedFor[i] = Shared(img.file, assetsDir);
      // Added once per image, matching the use that Shared just counted: a file named by two
      // images is listed twice and released twice.
      if (sharedFor[i]) f.shared.push_back(img.file);
      continue;
    }
    if (img.width > maxTextureSize_ || img.height > maxTextureSize_) {
      Log::Error("model " + file + ": image " + std::to_string(i) + " is " +
                 std::to_string(img.width) + " x " + std::to_string(img.height) +
                 ", more than this GL's " + std::to_string(maxTextureSize_) +
                 "; it shows magenta");
    } else if (img.width > 0 && !img.rgba.empty()) {
      f.textures[i] = Texture(img, true, f.textureBytes[i]);
      ++stats_.textures;
      stats_.textureBytes += f.textureBytes[i];
    }
    std::vector<uint8_t>().swap(img.rgba);  // the GPU has it now
  }
  // Picks the texture for a material's image index. A negative index means the material names no
  // image and gets the neutral fallback; an index whose image has no texture gets magenta, so the
  // failure is visible.
  auto texture = [&](int image, unsigned fallback) {
    if (image < 0) return fallback;
    const auto i = static_cast<size_t>(image);
    const unsigned t = f.textures[i] ? f.textures[i] : sharedFor[i];
    return t ? t : magenta_;  // did not decode or is not there (logged)
  };
  for (ModelMesh& src : model.meshes) {
    GlModelMesh& m = f.meshes.emplace_back();
    f.names.push_back(src.name);
    // The locations jump from 1 to 10 because 2 to 9 belong to the per-instance attributes.
    const GlVertexAttribute attrs[] = {
        {0, 3, GL_FLOAT, false, offsetof(ModelVertex, position)},
        {1, 3, GL_FLOAT, false, offsetof(ModelVertex, normal)},
        {10, 4, GL_FLOAT, false, offsetof(ModelVertex, tangent)},
        {11, 2, GL_FLOAT, false, offsetof(ModelVertex, uv0)},
        {12, 2, GL_FLOAT, false, offsetof(ModelVertex, uv1)},
        {13, 4, GL_UNSIGNED_BYTE, true, offsetof(ModelVertex, color)}};
    m.buffers = UploadMeshBuffers({src.vertices.data(), src.vertices.size() * sizeof(ModelVertex),
                                   sizeof(ModelVertex), attrs, sizeof attrs / sizeof attrs[0],
                                   src.indices.data(), src.indices.size() * sizeof(uint32_t),
                                   instanceBuffer_});
    if (!src.skinWeights.empty()) {
      // UploadMeshBuffers left no vertex array bound, so this mesh's own is bound again to record
      // the two skin attributes.
      glBindVertexArray(m.buffers.vao);
      glGenBuffers(1, &m.skinBuffer);
      glBindBuffer(GL_ARRAY_BUFFER, m.skinBuffer);
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(src.skinWeights.size() * sizeof(ModelSkinWeights)),
                   src.skinWeights.data(), GL_STATIC_DRAW);
      const auto stride = static_cast<GLsizei>(sizeof(ModelSkinWeights));
      glEnableVertexAttribArray(14);
      // The integer variant hands joint indices to the shader as whole numbers;
      // glVertexAttribPointer would turn them into floats.
      glVertexAttribIPointer(14, 4, GL_UNSIGNED_BYTE, stride,
                             reinterpret_cast<const void*>(offsetof(ModelSkinWeights, joints)));
      glEnableVertexAttribArray(15);
      glVertexAttribPointer(15, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(ModelSkinWeights, weights)));
      glBindVertexArray(0);
      if (src.skin >= 0) {
        const ModelSkin& skin = model.skins[static_cast<size_t>(src.skin)];
        m.joints = skin.joints;
        m.inverseBind = skin.inverseBind;
      } else {
        m.joints.assign(1, std::string());  // weights without a skin: all on one rest joint
        std::array<float, 16> identity{};
        identity[0] = identity[5] = identity[10] = identity[15] = 1;
        m.inverseBind.assign(1, identity);
      }
    }
    for (const ModelPart& p : src.parts) {
      GlModelPart& part = m.parts.emplace_back();
      part.firstIndex = p.firstIndex;
      part.indexCount = p.indexCount;
      GlMaterial& g = part.material;
      // A part without a material keeps these two and the defaults of GlMaterial.
      g.baseColorTexture = white_;
      g.normalTexture = flatNormal_;
      if (p.material >= 0) {
        const ModelMaterial& mat = model.materials[static_cast<size_t>(p.material)];
        // glTF factors are linear; the lamps here work in display values, as every scene's
        // colours are written: bring the factor there so a material looks as authored.
        for (int c = 0; c < 3; ++c)
          g.baseColor[c] = std::pow(std::clamp(mat.baseColor[c], 0.0f, 1.0f), 1 / 2.2f);
        // Alpha is coverage and not a colour, so it is copied unconverted, while a colour factor
        // of 0.5 above becomes about 0.73.
        g.baseColor[3] = mat.baseColor[3];
        // Emission is bounded below but not above, so strong glows stay above 1: a factor of 4
        // becomes about 1.88.
        for (int c = 0; c < 3; ++c)
          g.emissive[c] = std::pow(std::max(mat.emissive[c], 0.0f), 1 / 2.2f);
        g.alphaCutoff = mat.alphaCutoff;
        g.normalScale = mat.normalScale;
        g.doubleSided = mat.doubleSided;
        g.blend = mat.alphaMode == AlphaMode::Blend;
        g.baseColorTexture = texture(mat.baseColorImage, white_);
        g.normalTexture = texture(mat.normalImage, flatNormal_);
        // The choice goes by whether the material names a normal image, not by whether that image
        // could be loaded.
        g.kind = KindOf(mat.alphaMode == AlphaMode::Mask, mat.normalImage >= 0);
      }
      m.triangles += p.indexCount / 3;
    }
    // The sphere encloses the bounding box: a box of 2 x 2 x 1 has a diagonal of 3 and so a radius
    // of 1.5. The lower limit keeps the radius of a mesh with no extent above zero.
    m.center = (src.boundsMin + src.boundsMax) * 0.5f;
    m.radius = std::max(Vec3::Distance(src.boundsMin, src.boundsMax) * 0.5f, 1e-3f);
    ++stats_.meshes;
  }
  // Includes the shared images read on the way; a file that failed to load returned earlier and
  // adds nothing.
  stats_.loadMs +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return &f;
}

// Each successful call counts one use, which the caller must give back through ReleaseShared. A
// failed file keeps its entry with texture 0, so later calls return 0 without reading it again.
unsigned GlModels::Shared(const std::string& file, const std::string& assetsDir) {
  auto it = shared_.find(file);
  if (it == shared_.end()) {
    SharedTexture& t = shared_[file];
    ModelImage img;
    if (GltfLoader::LoadImageFile(assetsDir + "/" + file, file, img)) {
      if (img.width > maxTextureSize_ || img.height > maxTextureSize_) {
        Log::Error("texture " + file + ": " + std::to_string(img.width) + " x " +
                   std::to_string(img.height) + " is more than this GL's " +
                   std::to_string(maxTextureSize_) + "; it shows magenta");
      } else {
        t.texture = Texture(img, true, t.bytes);
        ++stats_.textures;
        stats_.textureBytes += t.bytes;
      }
    }
    it = shared_.find(file);
  }
  if (!it->second.texture) return 0;  // logged when first tried
  ++it->second.users;
  return it->second.texture;
}

void GlModels::ReleaseShared(const std::string& file) {
  auto it = shared_.find(file);
  // The count drops inside the condition: with two uses the first release stops here at 1, and the
  // second goes on to delete the texture.
  if (it == shared_.end() || --it->second.users > 0) return;
  if (it->second.texture) {
    glDeleteTextures(1, &it->second.texture);
    --stats_.textures;
    stats_.textureBytes -= it->second.bytes;
  }
  shared_.erase(it);
}

// Gives back the shared uses, deletes the file's own objects and empties the record. Pointers in
// byId_ to its meshes dangle afterwards, so the caller clears them.
void GlModels::Free(File& f) {
  for (const std::string& s : f.shared) ReleaseShared(s);
  for (GlModelMesh& m : f.meshes) {
    ReleaseMeshBuffers(m.buffers);
    if (m.skinBuffer) glDeleteBuffers(1, &m.skinBuffer);
    --stats_.meshes;
  }
  for (size_t i = 0; i < f.textures.size(); ++i)
    if (f.textures[i]) {
      glDeleteTextures(1, &f.textures[i]);
      --stats_.textures;
      stats_.textureBytes -= f.textureBytes[i];
    }
  f = File();
}

void GlModels::Update(MeshLibrary& lib, const std::string& assetsDir) {
  lib.Listen();
  // Ids are used as indexes; new slots start as null, which Find reports as not loaded.
  if (byId_.size() < lib.size()) byId_.resize(lib.size(), nullptr);
  lib.TakeUnused(scratch_);
  for (int id : scratch_) {
    MeshLibrary::Entry& e = lib.entry(id);
    if (e.users > 0 || !byId_[static_cast<size_t>(id)]) continue;  // back in use already
    byId_[static_cast<size_t>(id)] = nullptr;
    e.resolved = false;
    auto it = files_.find(e.file);
    // Users counts library ids, not renderers: a file with two meshes in use survives until both
    // ids are gone.
    if (it != files_.end() && --it->second.users <= 0) {
      // Clear every id that points into the file before its meshes go.
      for (size_t k = 0; k < byId_.size(); ++k)
        if (byId_[k] && lib.entry(static_cast<int>(k)).file == e.file) {
          byId_[k] = nullptr;
          lib.entry(static_cast<int>(k)).resolved = false;
        }
      Free(it->second);
      files_.erase(it);
    }
  }
  lib.TakeNewlyUsed(scratch_);
  for (int id : scratch_) {
    MeshLibrary::Entry& e = lib.entry(id);
    // Skips ids that lost their users again, that are loaded already, or whose mesh was looked for
    // and not found; the last keeps the error below from being logged again.
    if (e.users <= 0 || byId_[static_cast<size_t>(id)] || (e.resolved && e.missing)) continue;
    File* f = Load(e.file, assetsDir);
    e.resolved = true;
    // Taken as missing until the search finds the name. If two meshes share a name, the first one
    // wins.
    e.missing = true;
    for (size_t k = 0; k < f->names.size(); ++k) {
      if (f->names[k] != e.mesh) continue;
      const GlModelMesh& m = f->meshes[k];
      // Stays valid while the file is loaded, since Load has finished filling the mesh list and
      // nothing adds to it later.
      byId_[static_cast<size_t>(id)] = &m;
      ++f->users;
      e.missing = false;
      e.center = m.center;
      e.radius = m.radius;
      e.joints = m.joints;
      e.inverseBind = m.inverseBind;
      // One blended part is enough to mark the whole mesh as see-through, and one cutout part to
      // mark it as cutout.
      e.seeThrough = std::any_of(m.parts.begin(), m.parts.end(),
                                 [](const GlModelPart& p) { return p.material.blend; });
      e.cutout = std::any_of(m.parts.begin(), m.parts.end(), [](const GlModelPart& p) {
        return p.material.kind == MaterialKind::Cutout ||
               p.material.kind == MaterialKind::CutoutNormalMapped;
      });
      break;
    }
    // A file that would not load was logged by the loader, once.
    if (e.missing && !f->meshes.empty())
      Log::Error("mesh \"" + e.ref + "\": " + e.file + " has no mesh named \"" + e.mesh +
                 "\"; a magenta cube stands in");
  }
}

// Files go first, as freeing them gives back their shared uses; the loop over shared_ then deletes
// what is still held. Needs the context current.
void GlModels::Release() {
  for (auto& [name, f] : files_) Free(f);
  files_.clear();
  for (auto& [name, t] : shared_)
    if (t.texture) glDeleteTextures(1, &t.texture);
  shared_.clear();
  byId_.clear();
  // Setting the names to 0 lets a later Init make the solid textures anew.
  for (unsigned* t : {&white_, &flatNormal_, &magenta_})
    if (*t) {
      glDeleteTextures(1, t);
      *t = 0;
    }
  stats_ = GlModelStats();
}

}  // namespace dh
