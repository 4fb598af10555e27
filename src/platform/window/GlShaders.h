// GLSL 3.30 sources of the renderer's programs: lit primitives, overlay quads, icon baking.
#pragma once

#include <string>

namespace dh {

// Lit, fogged primitives drawn instanced (per-instance model matrix, albedo, emission).
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;  // the body; compile MeshFragmentSource
// The lit fragment program for one fog mode (FogMode's value: 0 off, 1 linear, 2 exp^2), with
// or without the cone of spot lights (without: every light is taken for a point or
// directional one, about a fifth less work per light).
std::string MeshFragmentSource(int fogMode, bool spots);
constexpr int kFogModes = 3;
// Programs per fog mode: without spot cones (0), with them (1).
constexpr int kMeshVariants = kFogModes * 2;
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

}  // namespace dh
