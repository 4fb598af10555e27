// A World drawn into a small window of SDL's offscreen driver (llvmpipe GL, no display).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/World.h"
#include "window/GameWindow.h"

namespace dhtest {

using Json = nlohmann::json;

struct Rgb {
  int r, g, b;
};

class WindowWorld {
 public:
  static constexpr int kWidth = 160, kHeight = 120;

  explicit WindowWorld(dh::WindowOptions options = Small());
  static dh::WindowOptions Small();

  // Loads a scene of these root objects (and settings) and runs its first frame.
  void Load(const Json& objects, const Json& settings = Json::object());
  // A fixed step, then a draw and a read of the back buffer.
  void StepAndDraw(float dt = 0.02f);
  // The pixel at x, y from the top-left of the last read.
  Rgb At(int x, int y) const;
  Rgb Centre() const { return At(w / 2, h / 2); }
  // With DH_TEST_SHOTS=<folder> set, writes the last read to <folder>/<name>.png (to look at
  // what a failing test saw).
  void Keep(const char* name) const;

  bool opened = false;
  dh::World world;
  dh::GameWindow window;
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
};

// Opaque bright red, and near black, as the renderer draws an emissive red and a black clear.
bool IsRed(Rgb c);
bool IsBlack(Rgb c);

// A cube at `pos` drawing only its emission.
Json EmissiveCube(const char* name, dh::Vec3 pos, dh::Color emission, int layer = 0);
Json CameraAt(const char* name, dh::Vec3 pos, dh::Vec3 euler, float depth = 0,
              const char* clear = "SolidColor");

}  // namespace dhtest
