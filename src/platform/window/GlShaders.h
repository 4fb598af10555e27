// GLSL 3.30 sources of the renderer's programs: lit primitives, overlay quads, icon baking.
#pragma once

#include <string>

namespace dh {

// Lit, fogged primitives drawn instanced (per-instance model matrix, albedo, emission).
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;  // the body; compile MeshFragmentSource
// The lit fragment program for one fog mode (FogMode's value: 0 off, 1 linear, 2 exp^2).
std::string MeshFragmentSource(int fogMode);
constexpr int kFogModes = 3;
// Screen and world quads from the atlas: coverage (text, solid rectangles) or an icon's
// distance field.
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;
// Draws one icon's distance field into its atlas cell (once, at start).
extern const char* const kIconBakeVertexShader;
extern const char* const kIconBakeFragmentShader;

}  // namespace dh
