// Sources of the renderer's programs: lit meshes, overlay quads, the stretch, icon baking.
// Each is written once, in the common ground of GLSL 3.30 core (desktop GL 3.3) and GLSL ES
// 3.00 (WebGL 2, GLES 3 phones); GlslSource puts the dialect's first lines before it. Nothing
// beyond both: no double precision, no geometry stages, no texture gathers, no implicit
// int-to-float conversions, outputs declared with `out`.
#pragma once

#include <string>
#include <vector>

namespace dh {

enum class GlslDialect { Core330, Es300 };
enum class GlslStage { Vertex, Fragment };
// The dialect this build compiles: the browser and phone builds define DH_GLES.
#ifdef DH_GLES
constexpr GlslDialect kGlslDialect = GlslDialect::Es300;
#else
constexpr GlslDialect kGlslDialect = GlslDialect::Core330;
#endif
// `body` as a whole source in `dialect`: its version line (and for ES the precision lines),
// then `defines`, then the body.
std::string GlslSource(GlslDialect dialect, GlslStage stage, const char* body,
                       const std::string& defines = std::string());

// Lit, fogged meshes drawn instanced (per-instance model matrix, albedo, emission): the
// built-in primitives (flat colour) and model meshes (their materials' textures).
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
// What a material asks of the fragment program: flat colour (primitives), a base-colour
// texture, and on top of it holes cut where alpha is below a cutoff, a normal map, or both.
enum class MaterialKind : uint8_t { Flat, Textured, Cutout, NormalMapped, CutoutNormalMapped };
constexpr int kMaterialKinds = 5;
constexpr int kFogModes = 3;
// One program per fog mode (FogMode's value: 0 off, 1 linear, 2 exp^2), with or without the
// cone of spot lights (without: every light is taken for a point or directional one, about a
// fifth less work per light), per material kind.
// Model meshes may also be skinned (bent by up to kMaxJoints joint matrices).
constexpr int kMaxJoints = 64;
constexpr int kMeshVariants = kFogModes * 2 * kMaterialKinds * 2;
constexpr int MeshVariant(int fogMode, bool spots, MaterialKind kind, bool skinned = false) {
  return ((fogMode * 2 + (spots ? 1 : 0)) * kMaterialKinds + static_cast<int>(kind)) * 2 +
         (skinned ? 1 : 0);
}
// The defines of variant `variant` (FOG_MODE, SPOTS, TEXTURED, CUTOUT, NORMAL_MAP, SKINNED),
// put before both stages' bodies.
std::string MeshDefines(int variant);
// Screen and world quads from the atlas: coverage (text, solid rectangles) or an icon's
// distance field.
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;
// The scaled world stretched over the screen: a textured rectangle, nothing else (llvmpipe
// draws a shader this plain on its fast path for 2D copies).
extern const char* const kStretchVertexShader;
extern const char* const kStretchFragmentShader;
// Draws one icon's distance field into its atlas cell (once, at start).
extern const char* const kIconBakeVertexShader;
extern const char* const kIconBakeFragmentShader;

// Every program the renderer may build, as whole sources in `dialect` (for tests that
// compile them all in both dialects).
struct GlslProgramSource {
  std::string name, vertex, fragment;
};
std::vector<GlslProgramSource> AllGlslPrograms(GlslDialect dialect);

}  // namespace dh
