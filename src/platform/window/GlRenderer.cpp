/*
 * Turns a world into one finished picture through OpenGL. Draw loads newly needed models, lets the
 * FrameBuilder fill frame_, collects glyph and interface quads in sprites_, uploads both, then
 * replays the camera passes and puts the overlay on top. Passes refer to batches, lights and texts
 * by ranges into frame_'s flat arrays, and quads by ranges into sprites_, so neither may change
 * between Upload and the last draw call. Init must have succeeded before Draw and EndFrame do
 * anything, and EndFrame belongs after Draw because its fence covers the commands issued so far.
 * The draw methods share GL state: DrawSprites, for one, leaves depth testing and depth writes to
 * its callers.
 */
#include "window/GlRenderer.h"

#include "window/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "core/Log.h"
#include "core/World.h"
#include "render/MeshLibrary.h"
#include "render/PrimitiveMesh.h"
#include "render/RenderScene.h"
#include "ui/EventSystem.h"
#include "window/FontFinder.h"
#include "window/GlShaders.h"
#include "window/UiIcons.h"

namespace dh {

namespace {

// Smallest quad count the index buffer is built for: 8192 quads need 49152 indices, 196608 bytes
// as uint32_t.
constexpr uint32_t kInitialQuads = 8192;

// With a buffer bound, GL reads its pointer parameters as byte offsets into that buffer, so the
// number is passed in pointer form and not dereferenced.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Grows a buffer to hold `bytes` (doubling, so growth stops early) and uploads the data.
void UploadGrowing(GLenum target, unsigned buffer, size_t& capacity, const void* data,
                   size_t bytes) {
  glBindBuffer(target, buffer);
  // With a capacity of 1000 bytes, 1200 bytes allocate max(1200, 2000) = 2000. The buffer keeps
  // its name when its storage is replaced, so vertex arrays that refer to it stay valid.
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  // Nothing is sent for an empty frame, where data may be null; old bytes stay in the buffer, but
  // no range refers to them.
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// atlas_ is declared before painter_ and so is already constructed when it is passed here; keep
// that order of members.
GlRenderer::GlRenderer() : painter_(atlas_) {}

// Does not delete the GL objects held as plain integers: Shutdown has to do that while the context
// is still current.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init() {
  if (ready_) return true;
  bool built = spriteShader_.Build("overlay", kSpriteVertexShader, kSpriteFragmentShader) &&
               iconShader_.Build("icons", kIconBakeVertexShader, kIconBakeFragmentShader) &&
               stretchShader_.Build("stretch", kStretchVertexShader, kStretchFragmentShader);
  // One lit program proves the GL can build them; the others are built when a view first
  // needs them (a scene has one fog, most views no spot lamp), which saves their memory and
  // start-up time. llvmpipe compiles a program's machine code at its first draw anyway.
  built = built && BuildMeshProgram(0);
  // The && chain stops at the first failure, so some of these shaders may not have been built when
  // they are released. No buffer, texture or vertex array exists yet, which leaves only programs
  // to undo.
  if (!built) {
    for (GlShader& m : meshShaders_) m.Release();
    spriteShader_.Release();
    iconShader_.Release();
    stretchShader_.Release();
    return false;
  }
  spriteMatrix_ = spriteShader_.Uniform("uMatrix");
  spriteAtlas_ = spriteShader_.Uniform("uAtlas");
  spriteFogMode_ = spriteShader_.Uniform("uFogMode");
  spriteFogColor_ = spriteShader_.Uniform("uFogColor");
  spriteFog_ = spriteShader_.Uniform("uFog");
  spriteEye_ = spriteShader_.Uniform("uEye");

  // glGetString can return null, and building a std::string from null is undefined, hence the
  // check on the next line.
  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = rendererName ? rendererName : "";
  softwareGl_ = name.find("llvmpipe") != std::string::npos ||
                name.find("softpipe") != std::string::npos ||
                name.find("SwiftShader") != std::string::npos;

  // Must exist before the meshes and models are set up, since both are handed its name for their
  // per-instance attributes.
  glGenBuffers(1, &instanceBuffer_);
  BuildMeshes();
  models_.Init(instanceBuffer_);
  // Primitives have no vertex colours: their attribute array is off and reads this constant.
  glVertexAttrib4f(13, 1, 1, 1, 1);

  // Overlay quads: one vertex buffer refilled per frame, a fixed index pattern.
  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteBuffer_);
  glGenBuffers(1, &spriteIndices_);
  glBindVertexArray(spriteVao_);
  // Each glVertexAttribPointer call records the array buffer bound at that moment, so this binding
  // has to come before them.
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0..255 to 0..1 for the shader: 255 arrives as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        Offset(offsetof(SpriteVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, shape)));
  // The index buffer binding is stored in the bound vertex array, so DrawSprites later needs to
  // bind spriteVao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIndices_);
  glBindVertexArray(0);

  // The stretch's rectangle: two triangles covering the screen.
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &stretchVao_);
  glGenBuffers(1, &stretchBuffer_);
  glBindVertexArray(stretchVao_);
  glBindBuffer(GL_ARRAY_BUFFER, stretchBuffer_);
  // Clip-space corners in strip order: bottom left, bottom right, top left, top right. BakeIcons
  // uses the same rectangle, and its viewport decides what area it covers.
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  // glUniform1i writes to the program in use. The program keeps the value, so the sampler is tied
  // to texture unit 0 once and Draw need not repeat it.
  glUseProgram(stretchShader_.id());
  glUniform1i(stretchShader_.Uniform("uScene"), 0);
  glUseProgram(0);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kAtlasSize, GlyphAtlas::kAtlasSize, 0, GL_RED,
               GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would count as
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // Needs the atlas texture, the stretch rectangle and the icon shader, so it comes after all
  // three are made.
  BakeIcons();
  if (!atlas_.ready()) atlas_.Open(FindChineseFont());
  // Room for the first index pattern, so that the first Upload with up to 8192 quads fills it
  // without allocating.
  quadIndexScratch_.reserve(kInitialQuads * 6);
  ready_ = true;
  return true;
}

// Called by Init for variant 0 and by DrawPass whenever it switches programs, so the usual case is
// the quick return for a program that exists. The variant indexes three arrays unchecked and must
// be below kMeshVariants.
bool GlRenderer::BuildMeshProgram(size_t variant) {
  GlShader& sh = meshShaders_[variant];
  if (sh.id()) return true;
  if (meshFailed_[variant]) return false;
  const int v = static_cast<int>(variant);
  if (!sh.Build("mesh " + std::to_string(v), kMeshVertexShader, kMeshFragmentShader,
                MeshDefines(v))) {
    meshFailed_[variant] = true;  // logged by Build; not tried every frame
    return false;
  }
  // Locations belong to one linked program and may differ between variants, hence a set for each.
  // GL ignores writes to location -1, so a uniform that a variant does not use needs no special
  // case.
  MeshUniforms& u = mu_[variant];
  u.viewProjection = sh.Uniform("uViewProjection");
  u.eye = sh.Uniform("uEye");
  u.ambient = sh.Uniform("uAmbient");
  u.lightPosition = sh.Uniform("uLightPosition");
  u.lightDirection = sh.Uniform("uLightDirection");
  u.lightColor = sh.Uniform("uLightColor");
  u.lightSpot = sh.Uniform("uLightSpot");
  u.fogColor = sh.Uniform("uFogColor");
  u.fog = sh.Uniform("uFog");
  u.materialColor = sh.Uniform("uMaterialColor");
  u.materialEmission = sh.Uniform("uMaterialEmission");
  u.alphaCutoff = sh.Uniform("uAlphaCutoff");
  u.normalScale = sh.Uniform("uNormalScale");
  u.joints = sh.Uniform("uJoints");
  u.exposure = sh.Uniform("uExposure");
  // The samplers are fixed to units 0 and 1 here; DrawPass must bind the base colour and normal
  // textures to those same units.
  glUseProgram(sh.id());
  glUniform1i(sh.Uniform("uBaseColor"), 0);
  glUniform1i(sh.Uniform("uNormalMap"), 1);
  // Leaves no program in use, so whoever draws next must select one, as DrawPass does straight
  // after this returns.
  glUseProgram(0);
  return true;
}

void GlRenderer::BakeIcons() {
  // Each icon's distance field into its cell of the atlas texture, drawn by the icon shader
  // over the stretch's screen rectangle (made before this).
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlasTexture_, 0);
  // A failure is logged and not passed on: Init still succeeds, and the shader and framebuffer are
  // released below either way.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error(
        "render: cannot draw into the atlas texture; icons show as plain rectangles' outlines");
  } else {
    glBindVertexArray(stretchVao_);
    glUseProgram(iconShader_.id());
    const int shapeAt = iconShader_.Uniform("uShape");
    // The cell must receive the shader's value unmixed, and the strip must not be dropped by depth
    // or facing state left from elsewhere.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Shape numbers start at 1 and run up to and including kUiIconCount.
    for (int shape = 1; shape <= kUiIconCount; ++shape) {
      const Rect cell = GlyphAtlas::IconCell(shape);
      // The rectangle spans all of clip space, so the viewport squeezes it into this one cell. It
      // is not restored afterwards; Draw sets its own.
      glViewport(static_cast<GLint>(cell.x), static_cast<GLint>(cell.y), GlyphAtlas::kIconCell,
                 GlyphAtlas::kIconCell);
      glUniform1i(shapeAt, shape);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Deleting the framebuffer only detaches the atlas texture, which keeps the icons drawn into it.
  glDeleteFramebuffers(1, &fbo);
  iconShader_.Release();  // needed once only
}

// Shapes that are not curved get level 0 alone. DrawPass picks its level with the same
// PrimitiveIsCurved test; if the two differed, it would draw an empty Mesh with no indices.
void GlRenderer::BuildMeshes() {
  for (int p = 0; p < static_cast<int>(PrimitiveType::Count); ++p) {
    const auto type = static_cast<PrimitiveType>(p);
    for (int d = 0; d < (PrimitiveIsCurved(type) ? kPrimitiveDetailLevels : 1); ++d)
      UploadMesh(meshes_[static_cast<size_t>(p)][static_cast<size_t>(d)],
                 PrimitiveMesh::Build(type, d));
  }
}

void GlRenderer::UploadMesh(Mesh& m, const PrimitiveMesh& data) {
  // Locations 0 and 1 belong to the vertex, while 2 to 9 are per instance and pointed by
  // BindInstances; the shader's inputs must match both.
  const GlVertexAttribute attrs[] = {
      {0, 3, GL_FLOAT, false, offsetof(MeshVertex, position)},
      {1, 3, GL_FLOAT, false, offsetof(MeshVertex, normal)}};
  // The 2 is the length of attrs and has to change with it. Indices are 16 bits wide, matching
  // GL_UNSIGNED_SHORT in DrawPass, so a primitive can address at most 65536 vertices.
  m.buffers = UploadMeshBuffers({data.vertices.data(), data.vertices.size() * sizeof(MeshVertex),
                                 sizeof(MeshVertex), attrs, 2, data.indices.data(),
                                 data.indices.size() * sizeof(uint16_t), instanceBuffer_});
  m.indexCount = static_cast<int>(data.indices.size());
}

// Needs the context to be current. Calling it twice, or after a failed Init, does nothing because
// ready_ is false then.
void GlRenderer::Shutdown() {
  if (!ready_) return;
  if (lastFrameDone_) glDeleteSync(static_cast<GLsync>(lastFrameDone_));
  lastFrameDone_ = nullptr;
  for (auto& levels : meshes_)
    for (Mesh& m : levels) {
      ReleaseMeshBuffers(m.buffers);
      m = Mesh();
    }
  models_.Release();
  ReleaseSceneTarget();
  // Failures are remembered per context: clearing this, and meshFailed_ below, lets a later Init
  // try again.
  sceneTargetFailed_ = false;
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteBuffers(1, &spriteBuffer_);
  glDeleteBuffers(1, &spriteIndices_);
  glDeleteTextures(1, &atlasTexture_);
  glDeleteVertexArrays(1, &stretchVao_);
  glDeleteBuffers(1, &stretchBuffer_);
  stretchVao_ = stretchBuffer_ = 0;
  instanceBuffer_ = spriteVao_ = spriteBuffer_ = spriteIndices_ = atlasTexture_ = 0;
  // Must go to zero together with the buffers. A later Init makes buffers without storage, and a
  // stale capacity would let UploadGrowing write into them without allocating first;
  // spriteIndexQuads_ guards the index buffer in the same way.
  instanceCapacity_ = spriteCapacity_ = 0;
  spriteIndexQuads_ = 0;
  for (GlShader& m : meshShaders_) m.Release();
  meshFailed_ = {};
  spriteShader_.Release();
  iconShader_.Release();
  stretchShader_.Release();
  ready_ = false;
}

// Appends each pass's text quads in turn, then the overlay, so that every group is one contiguous
// range. If pass 0 yields 10 quads, pass 1 none and the interface 5, the ranges are {0, 10}, {10,
// 0} and overlay {10, 5}. It runs after the frame is built, whose texts it reads, and before
// Upload, which sends what it painted.
void GlRenderer::PrepareSprites(World& world, int height) {
  sprites_.Clear();
  passTexts_.clear();
  for (const CameraPass& pass : frame_.passes) {
    const uint32_t first = sprites_.quadCount();
    for (uint32_t i = 0; i < pass.textCount; ++i) {
      const WorldText& t = frame_.texts[pass.firstText + i];
      painter_.PaintWorldText(*t.text, t.model, sprites_);
    }
    // Pushed even when the pass has no text: Draw reads passTexts_ with the same index as
    // frame_.passes.
    passTexts_.push_back({first, sprites_.quadCount() - first});
  }
  const uint32_t first = sprites_.quadCount();
  // Quads are drawn in the order they were added and without depth testing, so the world's gui
  // lands on top of the EventSystem's draw list.
  if (const EventSystem* ui = world.Get<EventSystem>()) painter_.PaintUi(ui->drawList(), sprites_);
  painter_.PaintGui(world.gui(), static_cast<float>(height), sprites_);
  overlay_ = {first, sprites_.quadCount() - first};
}

void GlRenderer::Upload() {
  int y0 = 0, y1 = 0;
  // Sends only the changed rows, at full atlas width. y1 is exclusive: rows 10 to 14 are y0 = 10,
  // y1 = 15, five rows read from pixel offset 10 * kAtlasSize.
  if (atlas_.TakeDirty(y0, y1)) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are tightly packed single bytes, whereas GL assumes by default that each row starts at
    // a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, GlyphAtlas::kAtlasSize, y1 - y0, GL_RED,
                    GL_UNSIGNED_BYTE,
                    atlas_.pixels() + static_cast<size_t>(y0) * GlyphAtlas::kAtlasSize);
  }
  const auto& verts = sprites_.vertices();
  UploadGrowing(GL_ARRAY_BUFFER, spriteBuffer_, spriteCapacity_, verts.data(),
                verts.size() * sizeof(SpriteVertex));
  const uint32_t quads = sprites_.quadCount();
  // The pattern depends on the quad's number alone, so it is rebuilt only when a frame has more
  // quads than any before. After 8192, a frame with 9000 gives max(9000, 16384) = 16384.
  if (quads > spriteIndexQuads_) {
    const uint32_t n = std::max(quads, std::max(kInitialQuads, spriteIndexQuads_ * 2));
    quadIndexScratch_.resize(static_cast<size_t>(n) * 6);
    for (uint32_t q = 0; q < n; ++q) {
      // Four vertices per quad, going round its edge: quad 1 owns vertices 4 to 7 and gets the
      // triangles 4, 5, 6 and 4, 6, 7, which share the diagonal 4-6.
      const uint32_t b = q * 4;
      const uint32_t idx[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::memcpy(&quadIndexScratch_[static_cast<size_t>(q) * 6], idx, sizeof idx);
    }
    // Bound first because the index buffer binding is written into whichever vertex array is
    // current; another one left bound would have its own indices replaced.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(quadIndexScratch_.size() * sizeof(uint32_t)),
                 quadIndexScratch_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    spriteIndexQuads_ = n;
  }
  // One buffer holds the instances of all passes and batches; BindInstances selects a batch's part
  // by its first index.
  UploadGrowing(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, frame_.instances.data(),
                frame_.instances.size() * sizeof(InstanceData));
}

void GlRenderer::Draw(World& world, int width, int height) {
  if (!ready_) return;
  width_ = width;
  height_ = height;
  // The player's brightness setting on top of the exposure: 0.5 (the default) leaves the
  // picture exactly as authored, each end of the slider halves or doubles it.
  brightnessScale_ = std::exp2((world.app().brightness() - 0.5f) * 2.0f);
  // Models whose first renderer appeared are loaded before the frame is built, so that it
  // culls them by their real bounds.
  if (MeshLibrary* lib = world.Get<MeshLibrary>()) models_.Update(*lib, world.assetsDir());
  if (RenderScene* scene = world.Get<RenderScene>())
    builder_.Build(*scene, frame_);
  else
    frame_.Clear();
  // Painting comes before Upload because new glyphs may mark atlas rows as changed, and those must
  // reach the texture before anything is drawn with them.
  PrepareSprites(world, height);
  Upload();

  // Starts from zero each frame: the draw methods add to drawCalls, triangles and lights, while
  // the other counts are set here.
  stats_ = RenderStats();
  stats_.passes = static_cast<uint32_t>(frame_.passes.size());
  stats_.instances = static_cast<uint32_t>(frame_.instances.size());
  stats_.quads = sprites_.quadCount();

  // The world at the render scale into its own target, then stretched over the screen.
  const int sceneW = std::max(1, static_cast<int>(static_cast<float>(width) * renderScale_ + 0.5f));
  // Rounded to the nearest pixel and at least 1: a height of 1050 at scale 0.25 gives 262.5 + 0.5,
  // so 263.
  const int sceneH =
      std::max(1, static_cast<int>(static_cast<float>(height) * renderScale_ + 0.5f));
  // At full size the && stops before EnsureSceneTarget, so no offscreen memory is taken. If the
  // target cannot be made, the world goes straight to the screen at full size.
  const bool scaled = (sceneW < width || sceneH < height) && EnsureSceneTarget(sceneW, sceneH);
  glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo_ : 0);
  if (scaled)
    glViewport(0, 0, sceneW, sceneH);
  else
    glViewport(0, 0, width, height);
  // glClear obeys both the scissor rectangle and the depth mask, so both are reset before anything
  // is cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  // Black where no camera clears (no camera at all, or the first one keeps what was there).
  if (frame_.passes.empty() || frame_.passes.front().clear != CameraClearFlags::SolidColor) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Order matters: a later pass draws over what earlier ones left, as far as its clear flags keep
  // it.
  for (size_t i = 0; i < frame_.passes.size(); ++i) DrawPass(frame_.passes[i], passTexts_[i]);
  if (scaled) {
    // A plain textured rectangle, no depth, no blending: llvmpipe stretches it cheaper than
    // a framebuffer blit.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(stretchShader_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    // At exactly half size every world pixel becomes a 2 x 2 block: nearest sampling doubles
    // it without blur and costs llvmpipe a fifth less of the frame than filtering (6 of 31 ms
    // of CPU on two cores, docs/performance.md). Any other scale is filtered: blocks of
    // unequal sizes would show.
    const GLint filter = sceneW * 2 == width && sceneH * 2 == height ? GL_NEAREST : GL_LINEAR;
    // The filter is stored in the bound texture, so it is set only on a change. A 1366-wide screen
    // at scale 0.5 has a 683-wide target, which doubles exactly; a width of 1365 also rounds to
    // 683, and 683 * 2 is not 1365, so that one is filtered.
    if (filter != sceneFilter_) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      sceneFilter_ = filter;
    }
    glBindVertexArray(stretchVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);  // a copy, as the blit was: not in the stats
    glDepthMask(GL_TRUE);
  }

  // Drawn after the stretch and directly to the screen, which keeps it at full resolution. Depth
  // testing is off because, without a scaled target, the depth buffer still holds the world.
  if (overlay_.count) {
    glDisable(GL_DEPTH_TEST);
    DrawSprites(overlay_,
                Mat4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1),
                nullptr);
  }
  // With no vertex array bound, later index buffer bindings cannot alter spriteVao_ or a mesh by
  // accident.
  glBindVertexArray(0);
}

void GlRenderer::SetExposure(float exposure) {
  exposure_ = exposure >= 0 ? std::min(exposure, kMaxExposure) : 1.0f;  // NaN or below 0: as authored
}

// Takes effect at the next Draw, which computes the target's size from it and replaces the target
// if that size has changed.
void GlRenderer::SetRenderScale(float scale) {
  renderScale_ = scale >= 1.0f ? 1.0f : std::max(scale, kMinRenderScale);  // NaN: the least
}

// Reuses the target while the size matches exactly and rebuilds it otherwise. A failure sticks
// until Shutdown, so that neither the attempt nor its log line repeats every frame.
bool GlRenderer::EnsureSceneTarget(int width, int height) {
  if (sceneTargetFailed_) return false;
  if (sceneFbo_ && sceneW_ == width && sceneH_ == height) return true;
  ReleaseSceneTarget();
  glGenFramebuffers(1, &sceneFbo_);
  glGenTextures(1, &sceneColor_);
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Must mirror the two filter calls above, since Draw skips setting a filter it believes is
  // already in place.
  sceneFilter_ = GL_LINEAR;
  // Without clamping, filtering at the border would blend in pixels from the opposite edge of the
  // picture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Depth is used for testing and not sampled, so a renderbuffer is enough.
  glGenRenderbuffers(1, &sceneDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Error("render: no offscreen target for the render scale; drawing at full size");
    ReleaseSceneTarget();
    sceneTargetFailed_ = true;
    return false;
  }
  // Recorded only on success; ReleaseSceneTarget sets the size to zero on the failure path.
  sceneW_ = width;
  sceneH_ = height;
  return true;
}

// Also cleans up a half-made target, so each name is checked by itself. The zeroed names make the
// next EnsureSceneTarget build a new one.
void GlRenderer::ReleaseSceneTarget() {
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteTextures(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
  sceneW_ = sceneH_ = 0;
}

// GL 3.3 cannot start an instanced draw at a chosen instance, so the attributes are pointed at the
// batch's first record instead. With first = 10 the base is 10 * sizeof(InstanceData), and
// instance 0 reads record 10. Only pointers are set here: the enabled flags and per-instance
// divisors must already be in the vertex array.
void GlRenderer::BindInstances(unsigned vao, uint32_t first) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // An attribute holds at most four floats, so the matrix takes locations 2 to 5; for c = 2 the
  // column starts 32 bytes into it.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(InstanceData, emission)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(InstanceData, lights)));
  // The second four of the record's light values, 16 bytes after the first four in location 8.
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(InstanceData, lights) + 4 * sizeof(float)));
}

// Fills the four light arrays, four floats per light, for SetPassUniforms to send. Lights past
// kMaxLightsPerPass are left out. The arrays are reused by each pass, so they must be sent before
// the next pass is packed.
int GlRenderer::PackLights(const CameraPass& pass) {
  const int lights =
      static_cast<int>(std::min<uint32_t>(pass.lightCount, FrameBuilder::kMaxLightsPerPass));
  for (int i = 0; i < lights; ++i) {
    // Packed for the shader's one formula (see kMeshFragmentShader).
    const LightData& l = frame_.lights[pass.firstLight + static_cast<uint32_t>(i)];
    float* pos = &lightPos_[static_cast<size_t>(i) * 4];
    float* dir = &lightDir_[static_cast<size_t>(i) * 4];
    float* spot = &lightSpot_[static_cast<size_t>(i) * 4];
    const float type = l.position[3];  // 0 spot, 1 directional, 2 point
    if (type == 1.0f) {
      // For a directional light the slot holds the direction towards the light, with w = 0 to tell
      // it from a position, which has w = 1. A light shining along (0, -1, 0) becomes (0, 1, 0,
      // 0).
      pos[0] = -l.direction[0], pos[1] = -l.direction[1], pos[2] = -l.direction[2], pos[3] = 0;
      dir[3] = 0;
    } else {
      std::memcpy(pos, l.position, 3 * sizeof(float));
      pos[3] = 1;
      // Stored as a reciprocal, so 8 becomes 0.125; zero or less becomes 0 and avoids the
      // division.
      dir[3] = l.direction[3] > 0 ? 1.0f / l.direction[3] : 0.0f;
    }
    // Copies three floats only, so the dir[3] set above survives.
    std::memcpy(dir, l.direction, 3 * sizeof(float));
    std::memcpy(&lightColor_[static_cast<size_t>(i) * 4], l.color, sizeof l.color);
    if (type == 0.0f) {
      // Full inside 30 % of the way from the cone's edge to its axis, none outside the edge.
      const float edge = l.color[3];
      // With an edge of 0.8 the ramp is 0.2 * 0.3 = 0.06 wide, so the scale is about 16.7 and full
      // light starts at 0.86. The 1e-4 floor prevents a division by zero when the edge is 1.
      spot[0] = edge;
      spot[1] = 1.0f / std::max((1.0f - edge) * 0.3f, 1e-4f);
    } else {
      // A cosine is at least -1, so its distance from -2 is at least 1: on the same ramp that is
      // full light in every direction.
      spot[0] = -2;
      spot[1] = 1;
    }
  }
  return lights;
}

// Writes to the program in use, which must be the one that mu was read from. PackLights must have
// run for this same pass.
void GlRenderer::SetPassUniforms(const MeshUniforms& mu, const CameraPass& pass, int lights) {
  const SceneLook& look = frame_.look;
  glUniformMatrix4fv(mu.viewProjection, 1, GL_FALSE, pass.viewProjection.m);
  glUniform3f(mu.eye, pass.eye.x, pass.eye.y, pass.eye.z);
  glUniform3f(mu.ambient, look.ambient.r, look.ambient.g, look.ambient.b);
  if (lights > 0) {
    glUniform4fv(mu.lightPosition, lights, lightPos_.data());
    glUniform4fv(mu.lightDirection, lights, lightDir_.data());
    glUniform4fv(mu.lightColor, lights, lightColor_.data());
    glUniform4fv(mu.lightSpot, lights, lightSpot_.data());
  }
  glUniform3f(mu.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
  glUniform3f(mu.fog, look.fogStart, look.fogEnd, look.fogDensity);
  // The limit applies to the product as well: an exposure of 3 with brightness at its upper end
  // gives 3 * 2 = 6, sent as 4.
  glUniform1f(mu.exposure, std::min(exposure_ * brightnessScale_, kMaxExposure));
}

// Draws one camera's view: clear, batches in their given order, then its world texts against the
// finished depth buffer. With any other clear flag nothing is cleared and the pass adds to the
// existing picture.
void GlRenderer::DrawPass(const CameraPass& pass, QuadRange texts) {
  if (pass.clear == CameraClearFlags::SolidColor) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClearFlags::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  stats_.lights += pass.lightCount;

  const SceneLook& look = frame_.look;
  // Kept within the fog modes that have programs, because the value becomes part of an array index
  // through MeshVariant.
  const auto fogMode = static_cast<int>(std::clamp(static_cast<size_t>(look.fogMode), size_t{0},
                                                   static_cast<size_t>(kFogModes - 1)));
  // One spot light among those that PackLights keeps switches the whole pass to the programs that
  // handle spots; both use the same limit.
  bool spots = false;
  for (uint32_t i = 0; i < pass.lightCount && i < FrameBuilder::kMaxLightsPerPass; ++i)
    spots = spots || frame_.lights[pass.firstLight + i].position[3] == 0.0f;
  const int lights = PackLights(pass);
  // Each program this pass uses gets the pass's uniforms when it is first used in the pass.
  passPrograms_.fill(false);
  // No variant is -1, so the first batch always selects its program.
  int current = -1;
  // Makes the matching program current, and false tells the caller to skip that draw. Programs
  // keep their uniforms while another is in use, so variants used in the order A, B, A cost three
  // switches but only two uploads of the pass's values.
  auto use = [&](MaterialKind kind, bool skinned) {
    const int variant = MeshVariant(fogMode, spots, kind, skinned);
    if (variant == current) return true;
    if (!BuildMeshProgram(static_cast<size_t>(variant))) return false;  // logged once
    current = variant;
    glUseProgram(meshShaders_[static_cast<size_t>(variant)].id());
    if (!passPrograms_[static_cast<size_t>(variant)]) {
      passPrograms_[static_cast<size_t>(variant)] = true;
      SetPassUniforms(mu_[static_cast<size_t>(variant)], pass, lights);
    }
    return true;
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view flips the left-handed world into GL's right-handed clip space, so outward faces
  // arrive clockwise.
  glFrontFace(GL_CW);
  // These two mirror GL's blend and cull state to save redundant calls, so they must agree with
  // the glEnable and glDisable calls around them.
  bool blending = false, culling = true;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (uint32_t b = 0; b < pass.batchCount; ++b) {
    const DrawBatch& batch = frame_.batches[pass.firstBatch + b];
    // Blending stays on for the rest of the pass, so opaque batches have to come first. Depth
    // writes stop, so one see-through surface does not hide another drawn later, while opaque ones
    // still hide both.
    if (batch.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      // Alpha uses a source factor of ONE so that it adds up as coverage: 0.5 over an opaque 1
      // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    // A mesh number of 0 or more means a loaded model; a negative one means the batch is a
    // built-in primitive, handled further down.
    if (batch.mesh >= 0) {
      const GlModelMesh* model = models_.Find(batch.mesh);
      if (!model) continue;  // not loaded: FrameBuilder shows the stand-in once it is known
      BindInstances(model->buffers.vao, batch.first);
      const bool skinned = model->skinBuffer && batch.jointCount > 0;
      for (const GlModelPart& part : model->parts) {
        const GlMaterial& m = part.material;
        // Skips this part only; the model's other parts may use a program that works.
        if (!use(m.kind, skinned)) continue;
        const MeshUniforms& mu = mu_[static_cast<size_t>(current)];
        // Sent for each part because parts may use different programs. A joint is 16 floats, so
        // firstJoint = 3 starts at float 48.
        if (skinned)
          glUniformMatrix4fv(mu.joints, static_cast<GLsizei>(batch.jointCount), GL_FALSE,
                             &frame_.joints[static_cast<size_t>(batch.firstJoint) * 16]);
        glUniform4fv(mu.materialColor, 1, m.baseColor);
        glUniform3fv(mu.materialEmission, 1, m.emissive);
        glUniform1f(mu.alphaCutoff, m.alphaCutoff);
        glUniform1f(mu.normalScale, m.normalScale);
        // Unit 1 goes first so that unit 0 is the active one afterwards.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m.normalTexture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m.baseColorTexture);
        // Equal values mean that GL's state is wrong for this part: two-sided while culling, or
        // one-sided while not.
        if (m.doubleSided == culling) {
          culling = !m.doubleSided;
          if (culling)
            glEnable(GL_CULL_FACE);
          else
            glDisable(GL_CULL_FACE);
        }
        // Model indices are 32 bits wide and shared by the parts, so a firstIndex of 300 is a byte
        // offset of 1200.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount),
                                GL_UNSIGNED_INT, Offset(part.firstIndex * sizeof(uint32_t)),
                                static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<uint64_t>(part.indexCount / 3) * batch.count;
      }
      continue;
    }
    if (!use(MaterialKind::Flat, false)) continue;
    // A two-sided model part may have left culling off, and primitives expect it on.
    if (!culling) {
      culling = true;
      glEnable(GL_CULL_FACE);
    }
    const Mesh& mesh = meshes_[static_cast<size_t>(batch.primitive)]
                              [PrimitiveIsCurved(batch.primitive) ? batch.detail : 0];
    BindInstances(mesh.buffers.vao, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    // 36 indices and 10 instances count as 12 * 10 = 120 triangles.
    stats_.triangles += static_cast<uint64_t>(mesh.indexCount / 3) * batch.count;
  }
  glDisable(GL_CULL_FACE);
  if (texts.count) {
    // Depth testing stays on, so nearer objects hide the text, but glyph quads write no depth and
    // cannot cut into each other.
    glDepthMask(GL_FALSE);
    DrawSprites(texts, pass.viewProjection, &pass);
  }
  // Restored because the next clear of the depth buffer would otherwise have no effect.
  glDepthMask(GL_TRUE);
}

// Serves both world text and the overlay; the matrix and the pass make the difference. Without a
// pass the fog mode is 0 and the other fog values are not sent.
void GlRenderer::DrawSprites(QuadRange range, const Mat4& matrix, const CameraPass* pass) {
  glUseProgram(spriteShader_.id());
  glUniformMatrix4fv(spriteMatrix_, 1, GL_FALSE, matrix.m);
  const SceneLook& look = frame_.look;
  glUniform1i(spriteFogMode_, pass ? static_cast<int>(look.fogMode) : 0);
  if (pass) {
    glUniform3f(spriteFogColor_, look.fogColor.r, look.fogColor.g, look.fogColor.b);
    glUniform3f(spriteFog_, look.fogStart, look.fogEnd, look.fogDensity);
    glUniform3f(spriteEye_, pass->eye.x, pass->eye.y, pass->eye.z);
  }
  glUniform1i(spriteAtlas_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(spriteVao_);
  // The ranges count quads: first = 10 and count = 5 draw 30 indices from byte 10 * 6 * 4 = 240.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count * 6), GL_UNSIGNED_INT,
                 Offset(static_cast<size_t>(range.first) * 6 * sizeof(uint32_t)));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<uint64_t>(range.count) * 2;
  glDisable(GL_BLEND);
}

// Waits for the previous frame's fence rather than this one's, so the CPU can prepare a frame
// while the GPU finishes the one before.
void GlRenderer::EndFrame() {
  if (!ready_) return;
#ifdef __EMSCRIPTEN__
  // The browser paces frames itself, and WebGL allows no client wait with a timeout.
  glFlush();
  return;
#endif
  if (lastFrameDone_) {
    auto fence = static_cast<GLsync>(lastFrameDone_);
    // The result is not checked: after a timeout the program carries on instead of hanging.
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);  // 1 s at most
    glDeleteSync(fence);
  }
  // Placed after this frame's commands, so it signals once they are done; the next call waits on
  // it.
  lastFrameDone_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Submits the work now; otherwise commands could sit in the driver's queue until something else
  // forced them out.
  glFlush();
}

// Reads the framebuffer currently bound, which after Draw is the screen's, and waits for the GPU
// to finish it. The rows are flipped in place by swapping pairs: with a height of 5, rows 0 and 4
// and rows 1 and 3 change places and row 2 stays.
void GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // What the screen shows is opaque, whatever blending left in the alpha channel.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // GL rows start at the bottom.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(
        rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
        rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
        rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
}

}  // namespace dh
