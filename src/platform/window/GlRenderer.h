// The OpenGL 3.3 core renderer of the window build: each frame it builds the RenderFrame from
// the scene lists (FrameBuilder), draws the camera passes in order (clear flags, lit and
// fogged primitives instanced per batch, see-through ones blended after, world texts), then
// the UI draw list and the immediate-mode labels on top.
//
// Use: with a current GL 3.3 context, Init() once; Draw() per frame; Shutdown() before the
// context goes. No allocation per frame once the buffers have grown.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/FrameBuilder.h"
#include "render/RenderFrame.h"
#include "window/GlMeshBuffers.h"
#include "window/GlModels.h"
#include "window/GlShader.h"
#include "window/GlShaders.h"
#include "window/GlyphAtlas.h"
#include "window/OverlayPainter.h"
#include "window/SpriteBatch.h"

namespace dh {

class World;
struct PrimitiveMesh;

struct RenderStats {
  uint32_t passes = 0;
  uint32_t instances = 0;
  uint32_t drawCalls = 0;
  uint64_t triangles = 0;  // world and overlay, instances counted each
  uint32_t lights = 0;  // summed over passes
  uint32_t quads = 0;   // overlay and world-text quads
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds shaders, meshes and the glyph atlas texture; opens the Chinese font (a missing font
  // is logged and texts are skipped). False (logged) when the GL context cannot do it.
  bool Init();
  void Shutdown();

  // Draws `world` as it stands after its step into the current framebuffer (pixels).
  void Draw(World& world, int width, int height);
  // Hands the frame to the GPU and waits until the frame before it is done, so that at most
  // one frame is in flight. A display's swap throttles like this too; SDL's offscreen surfaces
  // do not, and there queued frames would pile up in memory.
  void EndFrame();
  // The framebuffer as RGBA rows, top row first.
  void ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;

  // Multiplies the colour of everything the world's lit meshes show (1: as authored, 0 black,
  // up to kMaxExposure); the interface and world texts keep theirs. For a brightness setting.
  void SetExposure(float exposure);
  float exposure() const { return exposure_; }
  static constexpr float kMaxExposure = 4;

  // The world is drawn at this fraction of the framebuffer's size and stretched over it
  // (each pixel doubled at exactly half size, else filtered); the UI is always drawn at full
  // size. Clamped to kMinRenderScale..1.
  void SetRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  static constexpr float kMinRenderScale = 0.25f;
  // Whether the context is a software rasteriser (llvmpipe, softpipe, SwiftShader), where
  // every shaded pixel costs CPU time.
  bool softwareGl() const { return softwareGl_; }

  const RenderStats& stats() const { return stats_; }
  const RenderFrame& frame() const { return frame_; }
  const GlModelStats& modelStats() const { return models_.stats(); }
  GlyphAtlas& atlas() { return atlas_; }

 private:
  struct Mesh {
    GlMeshBuffers buffers;
    int indexCount = 0;
  };
  struct QuadRange {
    uint32_t first, count;
  };
  void BuildMeshes();
  // Builds lit program `variant` unless built; false (logged once) when the GL cannot.
  bool BuildMeshProgram(size_t variant);
  void BakeIcons();
  void UploadMesh(Mesh& m, const PrimitiveMesh& data);
  void PrepareSprites(World& world, int height);
  void Upload();
  void DrawPass(const CameraPass& pass, QuadRange texts);
  // `pass`: the camera pass of world text (fogged like the world), null for the screen.
  void DrawSprites(QuadRange range, const Mat4& matrix, const CameraPass* pass);
  void BindInstances(unsigned vao, uint32_t first);
  struct MeshUniforms;
  // The pass's lights into the packed uniform arrays; returns how many.
  int PackLights(const CameraPass& pass);
  void SetPassUniforms(const MeshUniforms& mu, const CameraPass& pass, int lights);
  // The offscreen target for a scaled world; false (logged once) when GL cannot make it.
  bool EnsureSceneTarget(int width, int height);
  void ReleaseSceneTarget();

  bool ready_ = false;
  void* lastFrameDone_ = nullptr;  // GLsync of the previous frame
  // One lit program per fog mode, spot-or-not and material kind (GlShaders.h: MeshVariant).
  std::array<GlShader, kMeshVariants> meshShaders_;  // built when first needed
  std::array<bool, kMeshVariants> meshFailed_{};
  GlShader spriteShader_, iconShader_, stretchShader_;
  // Per primitive and detail level (flat primitives fill level 0 only).
  std::array<std::array<Mesh, kPrimitiveDetailLevels>, static_cast<size_t>(PrimitiveType::Count)>
      meshes_{};
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;  // bytes
  unsigned spriteVao_ = 0, spriteBuffer_ = 0, spriteIndices_ = 0;
  size_t spriteCapacity_ = 0;  // bytes
  uint32_t spriteIndexQuads_ = 0;
  unsigned atlasTexture_ = 0;

  struct MeshUniforms {
    int viewProjection, eye, ambient, lightPosition, lightDirection, lightColor, lightSpot,
        fogColor, fog, materialColor, materialEmission, alphaCutoff, normalScale, joints,
        exposure;
  };
  std::array<MeshUniforms, kMeshVariants> mu_{};
  std::array<bool, kMeshVariants> passPrograms_{};  // given this pass's uniforms yet
  GlModels models_;
  int spriteMatrix_ = -1, spriteAtlas_ = -1, spriteFogMode_ = -1, spriteFogColor_ = -1,
      spriteFog_ = -1, spriteEye_ = -1;

  FrameBuilder builder_;
  RenderFrame frame_;
  GlyphAtlas atlas_;
  OverlayPainter painter_;
  SpriteBatch sprites_;
  std::vector<QuadRange> passTexts_;
  QuadRange overlay_{0, 0};
  std::vector<uint32_t> quadIndexScratch_;
  std::array<float, FrameBuilder::kMaxLightsPerPass * 4> lightPos_{}, lightDir_{}, lightColor_{},
      lightSpot_{};
  RenderStats stats_;
  int width_ = 0, height_ = 0;
  float renderScale_ = 1;
  float exposure_ = 1;
  float brightnessScale_ = 1;  // from the player's brightness setting, this frame
  bool softwareGl_ = false;
  bool sceneTargetFailed_ = false;
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // colour: a texture
  int sceneFilter_ = 0;  // the colour texture's GL filter, as last set
  unsigned stretchVao_ = 0, stretchBuffer_ = 0;
  int sceneW_ = 0, sceneH_ = 0;
};

}  // namespace dh
