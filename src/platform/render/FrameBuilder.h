// Turns the scene lists into a RenderFrame: cameras sorted by depth (passes wholly covered by
// a later camera that clears to a colour are dropped), per camera its culling mask and view
// frustum applied, opaque instances front to back per primitive, see-through ones back to
// front, and the lights that matter most to that view (directional first, then the nearest
// point and spot lights whose range reaches into the view), at most kMaxLightsPerPass; each
// object is lit only by those of them that reach it (directional first, then the nearest,
// at most kMaxLightsPerObject). For boxes, planes and quads "reach" is exact: a lamp within
// range of the surface itself, and in front of at least one face the camera sees.
// Model meshes (MeshLibrary) are culled by the bounds their GL side found and batched per
// mesh (a skinned one alone, with its joint matrices); one that is missing draws as a magenta
// cube. Curved primitives get a level of detail from their size on screen (kDetailPixels). A camera
// that clears to the fog's colour skips what lies wholly beyond where the fog is opaque.
//
// Use: one FrameBuilder per renderer; Build() each frame. It allocates only while its
// scratch arrays grow.
#pragma once

#include <vector>

#include "render/RenderFrame.h"

namespace dh {

class MeshRenderer;
class SkinnedMeshRenderer;
class Light;

class FrameBuilder {
 public:
  static constexpr int kMaxLightsPerPass = 16;
  // Screen radius in pixels at and above which a curved primitive uses detail level 0, 1;
  // smaller ones use the last level.
  static constexpr float kDetailPixels[kPrimitiveDetailLevels - 1] = {48, 12};
  // The detail level for a bounding sphere of `radius` metres at `distance` metres, seen with
  // `pixelsPerRadian` (screen height / 2 / tan(half the vertical field of view)).
  static int DetailFor(float radius, float distance, float pixelsPerRadian);
  // Metres beyond which the scene's fog hides everything (kNoFogLimit without fog).
  static float FogOpaqueDistance(const SceneLook& look);
  static constexpr float kNoFogLimit = 1e30f;

  void Build(const RenderScene& scene, RenderFrame& out);

 private:
  struct Item {
    float sortKey;
    // primitive x detail levels + detail, then one group per model mesh; the last group is
    // see-through
    uint32_t group;
    uint8_t detail;
    PrimitiveType shape;  // drawn primitive; a model mesh counts as a curved one
    int32_t mesh;         // MeshLibrary id or -1
    bool standIn;         // a missing model mesh: a magenta cube
    const SkinnedMeshRenderer* skin;  // a bound skinned mesh: drawn alone, bent by its joints
    const MeshRenderer* renderer;
    const float* model;
    Vec3 center;
    float radius;
  };
  struct LightPick {
    float score;
    const Light* light;
  };
  void BuildPass(const RenderScene& scene, const Camera& cam, RenderFrame& out);
  void PickLights(const RenderScene& scene, CameraPass& pass, RenderFrame& out);
  // Fills the instance's light list from the pass's lights.
  void LightsFor(const Item& item, const CameraPass& pass, const RenderFrame& out,
                 InstanceData& inst) const;

  std::vector<const Camera*> cameras_;
  std::vector<Item> items_;
  std::vector<LightPick> lightPicks_;
};

}  // namespace dh
