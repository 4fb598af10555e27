// Screenshots of the lookdev scene's material swatches: a texture shows its pattern, a normal
// map changes the lit pattern, a cut-out has holes; model meshes that are not there show a
// magenta stand-in. Each check is first shown to fail on a made-up frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "render/Camera.h"
#include "render/RenderComponents.h"

using namespace dhtest;

namespace {

#define REQUIRE_WINDOW(ww) \
  if (!(ww).opened) GTEST_SKIP() << "no offscreen GL here"

float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Dark-to-light and light-to-dark changes along a row of pixels, at a third and two thirds
// of the row's range (so lamp falloff across a swatch does not count as a square's edge).
int Flips(const std::vector<Rgb>& row) {
  float lo = 255, hi = 0;
  for (const Rgb& c : row) lo = std::min(lo, Luma(c)), hi = std::max(hi, Luma(c));
  if (hi - lo < 50) return 0;
  int flips = 0, last = -1;
  for (const Rgb& c : row) {
    const float t = (Luma(c) - lo) / (hi - lo);
    const int now = t < 0.33f ? 0 : (t > 0.67f ? 1 : last);
    if (last >= 0 && now != last) ++flips;
    last = now;
  }
  return flips;
}
// The checker's 8 squares a row: at least 4 changes seen across its middle 80 %.
bool ShowsChecker(const std::vector<Rgb>& row) { return Flips(row) >= 4; }

// Mean change of brightness from one pixel to the next: high for fine detail, near 0 for a
// lamp's smooth falloff.
float Detail(const std::vector<Rgb>& row) {
  float sum = 0;
  for (size_t i = 1; i < row.size(); ++i) sum += std::fabs(Luma(row[i]) - Luma(row[i - 1]));
  return row.size() > 1 ? sum / static_cast<float>(row.size() - 1) : 0;
}
// Ridges vary the light along the row far more than on the flat swatch beside it.
bool ShowsRidges(const std::vector<Rgb>& bumps, const std::vector<Rgb>& flat) {
  return Detail(bumps) > 3 && Detail(bumps) > 4 * Detail(flat);
}

bool Teal(Rgb c) { return c.g > c.r + 25 && c.b > c.r + 25; }  // the backdrop
bool Rust(Rgb c) { return c.r > c.g + 25 && c.r > c.b + 25; }  // the grate's bars
// Both the backdrop (through the holes) and the bars, several times each.
bool ShowsHoles(const std::vector<Rgb>& row) {
  int teal = 0, rust = 0;
  for (const Rgb& c : row) teal += Teal(c), rust += Rust(c);
  const int n = static_cast<int>(row.size());
  return teal > n / 5 && rust > n / 10;
}

TEST(LookdevChecks, EachCheckFailsOnAMadeUpFrame) {
  const std::vector<Rgb> grey(40, Rgb{128, 128, 128});
  std::vector<Rgb> checker, gradient, teal(40, Rgb{20, 80, 85}), rust(40, Rgb{150, 70, 35});
  for (int i = 0; i < 40; ++i) {
    checker.push_back((i / 5) % 2 ? Rgb{20, 20, 20} : Rgb{230, 230, 230});
    gradient.push_back(Rgb{i * 5, i * 5, i * 5});
  }
  EXPECT_TRUE(ShowsChecker(checker));
  EXPECT_FALSE(ShowsChecker(grey));
  EXPECT_FALSE(ShowsChecker(gradient));  // one change only
  EXPECT_TRUE(ShowsRidges(checker, grey));
  EXPECT_FALSE(ShowsRidges(grey, grey));
  EXPECT_FALSE(ShowsRidges(checker, checker));  // the control varies as much
  std::vector<Rgb> holes;
  for (int i = 0; i < 40; ++i) holes.push_back((i / 4) % 3 ? teal[0] : rust[0]);
  EXPECT_TRUE(ShowsHoles(holes));
  EXPECT_FALSE(ShowsHoles(rust));  // a grate drawn solid
  EXPECT_FALSE(ShowsHoles(teal));  // no grate at all
}

// The lookdev scene as shipped, without its spin (the test looks at its first frame).
Json LookdevScene() {
  std::ifstream in(std::string(std::getenv("DH_ASSETS") ? std::getenv("DH_ASSETS") : "assets") +
                   "/scenes/lookdev.json");
  Json scene = Json::parse(in, nullptr, false);
  if (!scene.is_object() || !scene.contains("objects")) return Json();
  std::function<void(Json&)> strip = [&](Json& o) {
    if (o.contains("components")) {
      Json kept = Json::array();
      for (Json& c : o["components"])
        if (c.value("type", "") != "Animation") kept.push_back(c);
      o["components"] = kept;
    }
    if (o.contains("children"))
      for (Json& c : o["children"]) strip(c);
  };
  for (Json& o : scene["objects"]) strip(o);
  return scene;
}

dh::WindowOptions Wide() {
  dh::WindowOptions o = WindowWorld::Small();
  o.width = 480;
  o.height = 270;
  o.renderScale = 1;
  return o;
}

// The pixels across the middle of a swatch, inside its middle 80 %.
std::vector<Rgb> RowThrough(const WindowWorld& ww, const char* name) {
  const dh::GameObject* go = ww.world.Find(name);
  const dh::Camera* cam = dh::Camera::main(const_cast<dh::World&>(ww.world));
  std::vector<Rgb> row;
  if (!go || !cam) return row;
  const dh::Vec3 c = go->transform().position();
  const float half = go->transform().lossyScale().x * 0.4f;
  const dh::Vec3 a = cam->WorldToScreenPoint(c - dh::Vec3(half, 0, 0));
  const dh::Vec3 b = cam->WorldToScreenPoint(c + dh::Vec3(half, 0, 0));
  const int y = ww.h - 1 - static_cast<int>(std::lround(a.y));
  for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x)
    if (x >= 0 && x < ww.w && y >= 0 && y < ww.h) row.push_back(ww.At(x, y));
  return row;
}

TEST(Lookdev, SwatchesShowTextureRidgesAndHoles) {
  WindowWorld ww(Wide());
  REQUIRE_WINDOW(ww);
  dh::LogCapture log;
  const Json scene = LookdevScene();
  ASSERT_TRUE(scene.is_object());
  ww.Load(scene["objects"], scene["settings"]);
  ww.StepAndDraw();
  ww.Keep("lookdev");
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  const std::vector<Rgb> checker = RowThrough(ww, "Checker"), bumps = RowThrough(ww, "Bumps"),
                         flat = RowThrough(ww, "Flat"), grate = RowThrough(ww, "Grate");
  ASSERT_GT(checker.size(), 30u);
  EXPECT_TRUE(ShowsChecker(checker)) << Flips(checker) << " changes";
  EXPECT_TRUE(ShowsRidges(bumps, flat)) << Detail(bumps) << " vs " << Detail(flat);
  EXPECT_TRUE(ShowsHoles(grate));
  // The checker is not a fluke of the lighting: the flat swatch shows no squares.
  EXPECT_FALSE(ShowsChecker(flat));
}

TEST(Lookdev, MissingOrDamagedModelsShowMagentaAndAreLoggedOnce) {
  struct Case {
    const char* mesh;
    const char* error;
  };
  const Case cases[] = {{"models/lookdev/lookdev.glb#no_such_mesh", "has no mesh named \"no_such_mesh\""},
                        {"models/no_such_file.glb#quad", "not found"}};
  for (const Case& c : cases) {
    WindowWorld ww;
    REQUIRE_WINDOW(ww);
    dh::LogCapture log;
    Json thing = {{"name", "thing"},
                  {"position", {0, 0, 0}},
                  {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", c.mesh}}})}};
    ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}), thing});
    ww.StepAndDraw();
    const Rgb m = ww.Centre();
    EXPECT_TRUE(m.r > 150 && m.b > 150 && m.g < 60) << c.mesh << ": " << m.r << "," << m.g << ","
                                                    << m.b;
    ASSERT_EQ(log.errors.size(), 1u) << c.mesh;
    EXPECT_NE(log.errors[0].find(c.error), std::string::npos) << log.errors[0];
  }
}

}  // namespace

namespace {

// A skinned arm (lookdev's "arm": 1.6 m along +X, its elbow 0.8 m out) drawn red; turning its
// elbow joint object moves the forearm's pixels.
TEST(SkinnedMeshRenderer, TheArmBendsWhenItsElbowTurns) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  dh::LogCapture log;
  Json elbow = {{"name", "Elbow"}, {"position", {0.8, 0, 0}}};
  Json shoulder = {{"name", "Shoulder"}, {"children", Json::array({elbow})}};
  Json arm = {{"name", "Arm"},
              {"position", {-0.8, 0, 0}},
              {"components", Json::array({{{"type", "SkinnedMeshRenderer"},
                                           {"mesh", "models/lookdev/lookdev.glb#arm"},
                                           {"color", {0, 0, 0, 1}},
                                           {"emission", {1, 0, 0, 1}}}})},
              {"children", Json::array({shoulder})}};
  ww.Load({CameraAt("cam", {0, 0, -4}, {0, 0, 0}), arm});
  ww.StepAndDraw();  // the joints are found once the mesh has loaded
  ww.StepAndDraw();
  const dh::Camera* cam = ww.world.Find("cam")->GetComponent<dh::Camera>();
  ASSERT_NE(cam, nullptr);
  auto red = [&](dh::Vec3 p) {
    const dh::Vec3 s = cam->WorldToScreenPoint(p);
    return IsRed(ww.At(static_cast<int>(s.x), ww.h - 1 - static_cast<int>(s.y)));
  };
  EXPECT_TRUE(red({-0.4f, 0, 0}));  // upper arm
  EXPECT_TRUE(red({0.6f, 0, 0}));   // forearm, straight out
  EXPECT_FALSE(red({0, 0.6f, 0}));
  EXPECT_FALSE(red({0, -0.6f, 0}));
  ww.Keep("arm_straight");

  ww.world.Find("Elbow")->transform().SetLocalRotation(dh::Quat::Euler(0, 0, 90));
  ww.StepAndDraw();
  ww.Keep("arm_bent");
  EXPECT_TRUE(red({-0.4f, 0, 0}));  // the upper arm stays
  EXPECT_FALSE(red({0.6f, 0, 0}));  // the forearm left its straight place...
  EXPECT_TRUE(red({0, 0.6f, 0}) || red({0, -0.6f, 0}));  // ...for one above or below the elbow
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
