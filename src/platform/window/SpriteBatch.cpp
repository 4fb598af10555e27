/*
 * Appends each quad as four consecutive vertices, a grouping that quadCount() and the draw ranges
 * rely on.
 */
#include "window/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace dh {

namespace {
uint8_t Byte(float v) {
  // Clamping first keeps out-of-range colours from wrapping around; 0.5 becomes 128.
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void SpriteBatch::AddQuad(const Vec3 c[4], float u0, float v0, float u1, float v1, Color color,
                          int shape) {
  const uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  // Listed in corner order: top-left takes (u0, v0), bottom-right (u1, v1).
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    SpriteVertex v{c[i].x,
                   c[i].y,
                   c[i].z,
                   us[i],
                   vs[i],
                   {rgba[0], rgba[1], rgba[2], rgba[3]},
                   static_cast<float>(shape)};
    vertices_.push_back(v);
  }
}

}  // namespace dh
