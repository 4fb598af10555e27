// Turns the scene lists into a RenderFrame: cameras sorted by depth (passes wholly covered by
// a later camera that clears to a colour are dropped), per camera its culling mask and view
// frustum applied, opaque instances front to back per primitive, see-through ones back to
// front, and the lights that matter most to that view (directional first, then the nearest
// point and spot lights whose range reaches into the view), at most kMaxLightsPerPass.
//
// Use: one FrameBuilder per renderer; Build() each frame. It allocates only while its
// scratch arrays grow.
#pragma once

#include <vector>

#include "render/RenderFrame.h"

namespace dh {

class MeshRenderer;
class Light;

class FrameBuilder {
 public:
  static constexpr int kMaxLightsPerPass = 16;

  void Build(const RenderScene& scene, RenderFrame& out);

 private:
  struct Item {
    float sortKey;
    uint32_t group;  // primitive, + Count for see-through
    const MeshRenderer* renderer;
    const float* model;
  };
  struct LightPick {
    float score;
    const Light* light;
  };
  void BuildPass(const RenderScene& scene, const Camera& cam, RenderFrame& out);

  std::vector<const Camera*> cameras_;
  std::vector<Item> items_;
  std::vector<LightPick> lightPicks_;
};

}  // namespace dh
