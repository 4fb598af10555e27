// Textured and shaped quads for the overlay shader: UI rectangles and icons, glyphs of UI,
// overlay and world text. The CPU side only; the renderer uploads vertices() once per frame
// and draws ranges of quads with the matrix of each layer (the screen, or a camera).
//
// Corners go top-left, top-right, bottom-right, bottom-left as seen by the viewer.
#pragma once

#include <cstdint>
#include <vector>

#include "math/Vec.h"

namespace dh {

struct SpriteVertex {
  float x, y, z;
  float u, v;       // atlas coordinates (v down)
  uint8_t rgba[4];  // straight alpha
  float shape;      // 0: the atlas holds coverage here; 1: an icon's distance field
};

class SpriteBatch {
 public:
  void Clear() { vertices_.clear(); }
  // Index of the next quad (ranges for drawing are [first, first + count) quads).
  uint32_t quadCount() const { return static_cast<uint32_t>(vertices_.size() / 4); }
  // `shape`: 0 for coverage (glyphs, solid rectangles), 1 for an icon's distance field.
  void AddQuad(const Vec3 corners[4], float u0, float v0, float u1, float v1, Color color,
               int shape);
  const std::vector<SpriteVertex>& vertices() const { return vertices_; }

 private:
  std::vector<SpriteVertex> vertices_;
};

}  // namespace dh
