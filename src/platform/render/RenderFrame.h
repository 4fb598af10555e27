// One frame as the GPU backend consumes it: per camera (in drawing order) its matrices, clear,
// the lights that reach its view and batches of primitive instances. Built on the CPU by
// FrameBuilder, headless-testable; the window backend uploads and draws it as it stands.
// All arrays are reused from frame to frame (no allocation once they have grown).
#pragma once

#include <cstdint>
#include <vector>

#include "math/Quat.h"
#include "math/Vec.h"
#include "render/Camera.h"
#include "render/PrimitiveType.h"
#include "render/RenderScene.h"

namespace dh {

class TextMesh;

// The most lights one object is lit by (its nearest); the pass may have more.
constexpr int kMaxLightsPerObject = 8;

// Per-instance data as the shaders read it (128 bytes).
struct InstanceData {
  float model[16];                    // object to world, column-major
  float color[4];                     // albedo rgba
  float emission[4];                  // rgb, w = how many of `lights` are used
  float lights[kMaxLightsPerObject];  // indices into the pass's lights that reach the object
};

// Consecutive instances of one primitive at one level of detail, or of one model mesh.
struct DrawBatch {
  PrimitiveType primitive;
  bool transparent;  // drawn after the opaque batches, blended, without depth writes
  uint32_t first;    // into RenderFrame::instances
  uint32_t count;
  uint8_t detail = 0;  // mesh detail level (PrimitiveType.h), from the size on screen
  int32_t mesh = -1;   // a MeshLibrary id, drawn with its own materials; -1: `primitive`
  // A skinned mesh (one instance): its joint matrices in RenderFrame::joints.
  uint32_t firstJoint = 0, jointCount = 0;
};

// A light as the shaders read it.
struct LightData {
  float position[4];   // world xyz, w = type (0 spot, 1 directional, 2 point)
  float direction[4];  // where it shines (spot, directional), w = range in metres
  float color[4];      // rgb x intensity, w = cosine of half the spot angle
};

struct WorldText {
  const TextMesh* text;
  float model[16];
};

struct CameraPass {
  const Camera* camera = nullptr;
  Mat4 view, projection, viewProjection;
  Vec3 eye;
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  Color background;
  uint32_t firstBatch = 0, batchCount = 0;
  uint32_t firstLight = 0, lightCount = 0;
  uint32_t firstText = 0, textCount = 0;
};

struct RenderFrame {
  SceneLook look;
  std::vector<CameraPass> passes;
  std::vector<DrawBatch> batches;
  std::vector<InstanceData> instances;
  std::vector<LightData> lights;
  std::vector<WorldText> texts;
  std::vector<float> joints;  // 16 floats (a column-major matrix) per joint

  void Clear() {
    joints.clear();
    passes.clear();
    batches.clear();
    instances.clear();
    lights.clear();
    texts.clear();
  }
};

}  // namespace dh
