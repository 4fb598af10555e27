/*
 * Builds a seeded World with a window on it and gives tests the drawn pixels to check. The
 * constructor registers the component types and installs the event system, then opens the window;
 * tests look at `opened` and skip when that failed. Load replaces the scene and runs one frame,
 * and each StepAndDraw overwrites the pixels that At and Keep use. The free functions build scene
 * objects as JSON and classify colours.
 */
#include "WindowTestSupport.h"

#include <cstdlib>

#include "render/RenderComponents.h"
#include "ui/EventSystem.h"
#include "ui/UiComponents.h"
#include "window/Screenshot.h"

namespace dhtest {

namespace {
// Called from the constructor's initializer list, so the drivers are chosen before the world and
// the window exist.
dh::WorldConfig Seeded() {
  // Offscreen unless the caller chose a driver (CTest sets it; a direct run may not).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  dh::WorldConfig c;
  c.seeded = true;
  c.seed = 7;
  return c;
}
}  // namespace

dh::WindowOptions WindowWorld::Small() {
  dh::WindowOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.vsync = false;
  return o;
}

WindowWorld::WindowWorld(dh::WindowOptions options) : world(Seeded()), window(world) {
  dh::RegisterRenderComponents();
  dh::RegisterUiComponents();
  world.Install<dh::EventSystem>(std::make_unique<dh::EventSystem>(world));
  opened = window.Open(options);
}

void WindowWorld::Load(const Json& objects, const Json& settings) {
  // A braced list of one object arrives as that object.
  const Json list = objects.is_array() ? objects : Json::array({objects});
  world.scenes().AddScene("test", Json{{"objects", list}, {"settings", settings}});
  world.scenes().LoadScene("test");
  StepAndDraw();
}

void WindowWorld::StepAndDraw(float dt) {
  // The order matters: the pixels must show the state this step produced.
  world.step(dt);
  window.Draw();
  window.ReadPixels(pixels, w, h);
}

Rgb WindowWorld::At(int x, int y) const {
  // Rows of four bytes per pixel, from the top: with w = 160, (80, 60) starts at (60 * 160 + 80) *
  // 4 = 38720. A read must have happened, and x and y must lie inside it.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

void WindowWorld::Keep(const char* name) const {
  const char* dir = std::getenv("DH_TEST_SHOTS");
  // An empty variable counts as unset.
  if (dir && *dir) dh::WritePng(std::string(dir) + "/" + name + ".png", pixels, w, h);
}

bool IsRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool IsBlack(Rgb c) { return c.r < 12 && c.g < 12 && c.b < 12; }

Json EmissiveCube(const char* name, dh::Vec3 pos, dh::Color e, int layer) {
  return {{"name", name},
          {"position", {pos.x, pos.y, pos.z}},
          {"layer", layer},
          {"components", Json::array({{{"type", "MeshRenderer"},
                                       {"primitive", "cube"},
                                       {"color", {0, 0, 0, 1}},
                                       {"emission", {e.r, e.g, e.b, 1}}}})}};
}

Json CameraAt(const char* name, dh::Vec3 pos, dh::Vec3 euler, float depth, const char* clear) {
  return {{"name", name},
          {"position", {pos.x, pos.y, pos.z}},
          {"rotation", {euler.x, euler.y, euler.z}},
          {"components", Json::array({{{"type", "Camera"},
                                       {"depth", depth},
                                       {"clearFlags", clear},
                                       {"backgroundColor", {0, 0, 0, 1}}}})}};
}

}  // namespace dhtest
