// GLSL 3.30 sources of the renderer's two programs: lit primitives and overlay quads.
#pragma once

namespace dh {

// Lit, fogged primitives drawn instanced (per-instance model matrix, albedo, emission).
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
// Screen and world quads: atlas coverage (text, solid rectangles) or a drawn icon.
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;

}  // namespace dh
