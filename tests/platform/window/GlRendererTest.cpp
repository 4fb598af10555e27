// What the GL renderer puts on screen, read back from an offscreen window.
#include <gtest/gtest.h>

#include <cmath>

#include "WindowTestSupport.h"
#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "render/MeshRenderer.h"
#include "render/TextMesh.h"
#include "ui/Text.h"
#include "window/GlRenderer.h"

using namespace dhtest;
using dh::Vec3;

namespace {

// Usable where a plain return is allowed. A helper that returns a value, such as litCentre below,
// has to report the missing context in its own way.
#define REQUIRE_WINDOW(ww) \
  if (!(ww).opened) GTEST_SKIP() << "no offscreen GL here"

TEST(GlRenderer, EmissiveCubeBeforeACameraShowsRedInTheCentreAndBlackCorners) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  ww.Load(
      {CameraAt("cam", {0, 0, -3}, {0, 0, 0}), EmissiveCube("cube", {0, 0, 0}, dh::Color::red())});
  EXPECT_TRUE(IsRed(ww.Centre()));
  // The four corners show that the background was cleared and that the cube does not simply fill
  // the view, which a check of the centre alone would miss.
  for (auto [x, y] : {std::pair{0, 0}, {ww.w - 1, 0}, {0, ww.h - 1}, {ww.w - 1, ww.h - 1}})
    EXPECT_TRUE(IsBlack(ww.At(x, y))) << x << "," << y;
}

// Each case changes one thing in the scene of the test above, where the centre is red. That is why
// it is enough here to check that the centre is not red.
TEST(GlRenderer, WhatHidesTheCube) {
  struct Case {
    const char* what;
    Json extra;  // more root objects
    int cubeLayer;
    uint32_t mask;  // of the first camera
    bool cubeActive, rendererEnabled;
  };
  // The camera in the first case stands in the same place but is turned 180 degrees about Y, so
  // the cube is behind it; what the first camera drew must not remain. In the second case the mask
  // has every bit but the cube's own layer.
  const std::vector<Case> cases = {
      {"a later camera looking away takes over",
       Json::array({CameraAt("away", {0, 0, -3}, {0, 180, 0}, 2)}), 0, dh::Layer::AllLayers, true,
       true},
      {"the culling mask leaves out the cube's layer", Json::array(), dh::Layer::Hand,
       ~dh::Layer::Bit(dh::Layer::Hand), true, true},
      {"the cube's object is inactive", Json::array(), 0, dh::Layer::AllLayers, false, true},
      {"its renderer is disabled", Json::array(), 0, dh::Layer::AllLayers, true, false},
  };
  for (const Case& c : cases) {
    WindowWorld ww;
    REQUIRE_WINDOW(ww);
    Json cam = CameraAt("cam", {0, 0, -3}, {0, 0, 0});
    // Component 0 is the Camera in what CameraAt builds and the MeshRenderer in what EmissiveCube
    // builds. These patches rely on that order.
    cam["components"][0]["cullingMask"] = c.mask;
    Json cube = EmissiveCube("cube", {0, 0, 0}, dh::Color::red(), c.cubeLayer);
    cube["active"] = c.cubeActive;
    cube["components"][0]["enabled"] = c.rendererEnabled;
    Json objects = Json::array({cam, cube});
    for (const Json& e : c.extra) objects.push_back(e);
    ww.Load(objects);
    EXPECT_FALSE(IsRed(ww.Centre())) << c.what;
  }
}

TEST(GlRenderer, AHandCameraThatClearsDepthDrawsOverTheWorld) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  Json world = CameraAt("world", {0, 0, -3}, {0, 0, 0});
  // The mask is given here as a list of layer names, while WhatHidesTheCube passes a number; scene
  // data may hold either form.
  world["components"][0]["cullingMask"] = Json::array({"Default"});
  Json hand = CameraAt("hand", {0, 0, -3}, {0, 0, 0}, 1, "Depth");
  hand["components"][0]["cullingMask"] = Json::array({"Hand"});
  // The green "hand" cube sits behind the red one, yet its camera draws after a depth clear.
  Json front = EmissiveCube("front", {0, 0, 0}, dh::Color::red());
  Json handCube = EmissiveCube("hand", {0, 0, 2}, dh::Color::green(), dh::Layer::Hand);
  // Three times the size at 5 units from the camera still looks wider than the red cube at 3
  // units: 3/5 against 1/3. The green therefore reaches past the red on every side, which the last
  // check needs.
  handCube["scale"] = {3, 3, 3};
  ww.Load({world, hand, front, handCube});
  const Rgb c = ww.Centre();
  // With a shared depth buffer the nearer red cube would win here. Green in the centre shows that
  // the depth was cleared between the cameras while the colour was kept.
  EXPECT_GT(c.g, 200);
  EXPECT_LT(c.r, 60);
  // Beside the red cube the hand cube shows too, and nothing red is left in the centre.
  EXPECT_GT(ww.At(ww.w / 2 + 30, ww.h / 2).g, 200);
}

TEST(GlRenderer, LampsLightWhatTheyReachAndFogDarkensTheFar) {
  // Builds a fresh window and a white wall for each call, adds the given objects and returns the
  // centre pixel. It cannot skip the test from inside because it returns a value, so -1 in each
  // channel, which no real pixel has, stands for a missing context.
  auto litCentre = [](const Json& extra, const Json& settings) {
    WindowWorld ww;
    if (!ww.opened) return Rgb{-1, -1, -1};
    Json objects = Json::array(
        {CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
         {{"name", "wall"},
          {"position", {0, 0, 0}},
          {"scale", {4, 4, 0.2}},
          {"components", Json::array({{{"type", "MeshRenderer"}, {"color", {1, 1, 1, 1}}}})}}});
    for (const Json& e : extra) objects.push_back(e);
    ww.Load(objects, settings);
    return ww.Centre();
  };
  // An ambient of 0.02 on a white wall gives about 5 of 255, so the unlit wall stays well under
  // the limit of 20 used below.
  const Json noFog = {{"ambient", {0.02, 0.02, 0.02}}};
  const Json lamp = {
      {"name", "lamp"},
      {"position", {0, 0, -1}},
      {"components",
       Json::array(
           {{{"type", "Light"}, {"lightType", "Point"}, {"range", 5}, {"intensity", 1.5}}})}};
  // The same lamp as above but 9 units from the wall instead of 1, with a range of 5. Only the
  // distance differs, so darkness here comes from the range and not from the lamp's settings.
  const Json farLamp = {
      {"name", "lamp"},
      {"position", {0, 0, -9}},
      {"components",
       Json::array(
           {{{"type", "Light"}, {"lightType", "Point"}, {"range", 5}, {"intensity", 1.5}}})}};
  const Json sun = {
      {"name", "sun"},
      {"rotation", {0, 0, 0}},
      {"components",
       Json::array({{{"type", "Light"}, {"lightType", "Directional"}, {"intensity", 1}}})}};
  // This first call is also the test for a context. The later ones do not check again, so it has
  // to stay in front of them.
  const Rgb dark = litCentre(Json::array(), noFog);
  if (dark.r < 0) GTEST_SKIP() << "no offscreen GL here";
  const Rgb lit = litCentre(Json::array({lamp}), noFog);
  const Rgb tooFar = litCentre(Json::array({farLamp}), noFog);
  const Rgb sunlit = litCentre(Json::array({sun}), noFog);
  EXPECT_LT(dark.r, 20);
  EXPECT_GT(lit.r, 120);
  EXPECT_LT(tooFar.r, 20) << "a lamp does not reach past its range";
  // The sun shines along +Z onto the wall's -Z face.
  EXPECT_GT(sunlit.r, 200);
  // Starts as a copy, so the ambient light stays the same and the fog is the one difference from
  // the sunlit wall. The wall is about 3 units away, where the fog ends, so nearly all of its
  // white gives way to the fog's blue of about 127.
  Json fog = noFog;
  fog["fog"] = {{"color", {0, 0, 0.5}}, {"start", 0}, {"end", 3}};
  const Rgb fogged = litCentre(Json::array({sun}), fog);
  EXPECT_LT(fogged.r, 60);
  EXPECT_GT(fogged.b, 100);
}

TEST(GlRenderer, SeeThroughObjectsBlendOverWhatIsBehind) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  // The glass has a black base colour with alpha 0.5 and glows blue. It stands at z -1, between
  // the camera at -3 and the red cube at 1.
  Json glass = EmissiveCube("glass", {0, 0, -1}, dh::Color(0, 0, 1));
  glass["components"][0]["color"] = {0, 0, 0, 0.5};
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
           EmissiveCube("cube", {0, 0, 1}, dh::Color::red()), glass});
  const Rgb c = ww.Centre();
  // Half of the cube's 255 is about 127. Above 200 the glass would not be covering the cube, and
  // below 80 it would be hiding it as if solid; the two bounds together ask for a blend.
  EXPECT_GT(c.r, 80);
  EXPECT_LT(c.r, 200);
  EXPECT_GT(c.b, 80);
}

// Counts pixels near `colour` inside and outside a screen rectangle (top-left origin).
struct Count {
  int inside = 0, outside = 0;
};
// A pixel matches when each channel is within 40 of the wanted colour, and x1 and y1 lie just
// outside the rectangle. Smoothed glyph edges that have faded further than that towards the
// background go into neither count, so the callers ask for a minimum inside and do not expect an
// exact number.
Count CountNear(const WindowWorld& ww, Rgb colour, int x0, int y0, int x1, int y1) {
  Count n;
  for (int y = 0; y < ww.h; ++y)
    for (int x = 0; x < ww.w; ++x) {
      const Rgb p = ww.At(x, y);
      if (std::abs(p.r - colour.r) > 40 || std::abs(p.g - colour.g) > 40 ||
          std::abs(p.b - colour.b) > 40)
        continue;
      (x >= x0 && x < x1 && y >= y0 && y < y1 ? n.inside : n.outside)++;
    }
  return n;
}

// The signature of what is drawn in a rectangle, to tell two renderings apart.
uint64_t Signature(const WindowWorld& ww) {
  // Runs over every byte of the last picture read back, for the whole window. Each step mixes the
  // byte into the running value and the product wraps at 64 bits, so the place of a byte matters
  // as well as its value. Two different results prove two different pictures, which is the
  // direction the test needs.
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : ww.pixels) h = (h ^ b) * 1099511628211ull;
  return h;
}

TEST(GlRenderer, ChineseUiTextStaysInsideItsRectangleAndFollowsItsText) {
  dh::WindowOptions o = WindowWorld::Small();
  o.width = 320;
  o.height = 180;  // a quarter of the reference canvas: 1 unit = 0.25 px
  WindowWorld ww(o);
  REQUIRE_WINDOW(ww);
  if (!ww.window.renderer()->atlas().ready()) GTEST_SKIP() << "no Chinese font installed";
  // 400 x 200 canvas units in the middle: 100 x 50 pixels at x 110..210, y 65..115.
  const Json label = {
      {"name", "label"},
      {"components", Json::array({{{"type", "RectTransform"}, {"sizeDelta", {400, 200}}},
                                  {{"type", "Text"},
                                   {"text", "你需要找到车钥匙，然后逃出去。"},
                                   {"fontSize", 60},
                                   {"color", {1, 1, 0, 1}},
                                   {"alignment", "MiddleCenter"}}})}};
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
           {{"name", "Canvas"},
            {"components", Json::array({{{"type", "Canvas"}}})},
            {"children", {label}}}});
  // At 60 units a character is about 15 pixels wide, so the 15 characters would take some 225
  // pixels in one row. The rectangle has 100, so the text has to wrap for the outside count to be
  // zero.
  const Count first = CountNear(ww, {255, 255, 0}, 110, 65, 210, 115);
  EXPECT_GT(first.inside, 150);
  EXPECT_EQ(first.outside, 0);
  const uint64_t before = Signature(ww);

  // The text is changed directly on the component, with no call to announce it. The next step and
  // draw have to pick it up, so a cached layout must not outlive the string it was made from.
  ww.world.Find("label")->GetComponent<dh::Text>()->text = "没有更多的子弹.";
  ww.StepAndDraw();
  const Count second = CountNear(ww, {255, 255, 0}, 110, 65, 210, 115);
  // The limit is lower than for the first text because this one has about half as many characters.
  EXPECT_GT(second.inside, 50);
  EXPECT_EQ(second.outside, 0);
  EXPECT_NE(Signature(ww), before);
}

TEST(GlRenderer, ImagesFillTheirRectangleAndIconsDrawTheirShape) {
  dh::WindowOptions o = WindowWorld::Small();
  o.width = 320;
  o.height = 180;
  WindowWorld ww(o);
  REQUIRE_WINDOW(ww);
  auto image = [](const char* name, float x, const char* sprite) {
    return Json{
        {"name", name},
        {"components",
         Json::array(
             {{{"type", "RectTransform"}, {"sizeDelta", {200, 200}}, {"anchoredPosition", {x, 0}}},
              {{"type", "Image"}, {"sprite", sprite}, {"color", {0, 1, 0, 1}}}})}};
  };
  // 50 x 50 pixels each: the plain one centred at x 110, the ring at x 210 (y 90).
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
           {{"name", "Canvas"},
            {"components", Json::array({{{"type", "Canvas"}}})},
            {"children", {image("plain", -200, ""), image("ring", 200, "ring")}}}});
  // The points below follow from the layout. The plain image covers x 85 to 135 and y 65 to 115,
  // so (87, 67) is two pixels inside its corner and (80, 60) is five outside.
  auto green = [](Rgb c) { return c.g > 200 && c.r < 40; };
  EXPECT_TRUE(green(ww.At(110, 90)));
  EXPECT_TRUE(green(ww.At(87, 67))) << "a plain image fills its corners";
  EXPECT_FALSE(green(ww.At(80, 60))) << "and stops at its edge";
  EXPECT_FALSE(green(ww.At(210, 90))) << "a ring is hollow";
  // The ring's rectangle is 50 pixels wide, so its outer radius can be 25 at most. A point 18 from
  // the middle falls on the band, while (187, 67) is about 32 away and outside any circle that
  // fits.
  EXPECT_TRUE(green(ww.At(210 + 18, 90))) << "and drawn around its middle";
  EXPECT_FALSE(green(ww.At(187, 67))) << "with the rectangle's corners left out";
}

TEST(GlRenderer, APictureWithoutAnIconIsAPlainRectangleLoggedOnce) {
  dh::LogCapture log;
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  const Json img = {
      {"name", "poster"},
      {"components",
       Json::array({{{"type", "RectTransform"}, {"sizeDelta", {400, 400}}},
                    {{"type", "Image"}, {"sprite", "poster_granny"}, {"color", {0, 1, 0, 1}}}})}};
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
           {{"name", "Canvas"},
            {"components", Json::array({{{"type", "Canvas"}}})},
            {"children", {img}}}});
  // Loading has already drawn the image once. This second drawing is what would bring a second log
  // line if the missing icon were reported each time.
  ww.StepAndDraw();
  EXPECT_GT(ww.Centre().g, 200);
  int lines = 0;
  // Adds 1 for each captured error that mentions the sprite's name, so unrelated errors do not
  // disturb the count.
  for (const std::string& e : log.errors) lines += e.find("poster_granny") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(GlRenderer, OverlayLabelsDrawFromTheTopLeft) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  if (!ww.window.renderer()->atlas().ready()) GTEST_SKIP() << "no Chinese font installed";
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0})});
  dh::GuiStyle style;
  style.fontSize = 30;
  ww.world.gui().Label(dh::Rect(4, 4, 150, 40), "FPS Min:60 Max:60", style);
  // Drawn without stepping the world, since a step clears the labels and this one was added from
  // outside. Draw() leaves the test's copy of the pixels alone, so ReadPixels has to follow or the
  // count would look at the picture from Load().
  ww.window.Draw();
  ww.window.ReadPixels(ww.pixels, ww.w, ww.h);
  // The label ends at y 4 + 40 = 44, and the full width is allowed, so this is about height alone.
  // Measured from the bottom by mistake, the label would land in rows 76 to 116 of 120 and count
  // as outside.
  const Count n = CountNear(ww, {255, 255, 255}, 0, 0, ww.w, 44);
  EXPECT_GT(n.inside, 40);
  EXPECT_EQ(n.outside, 0);
}

TEST(GlRenderer, WorldTextFacesACameraLookingAlongItsForward) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  if (!ww.window.renderer()->atlas().ready()) GTEST_SKIP() << "no Chinese font installed";
  const Json sign = {
      {"name", "sign"},
      {"components",
       Json::array(
           {{{"type", "TextMesh"}, {"text", "黄昏"}, {"fontSize", 60}, {"color", {0, 1, 1, 1}}}})}};
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}), sign});
  ww.Keep("worldtext");
  // The rectangle is the whole window, so outside is zero by construction and inside is the number
  // of matching pixels anywhere.
  EXPECT_GT(CountNear(ww, {0, 255, 255}, 0, 0, ww.w, ww.h).inside, 40);
  // Seen from behind, the letters still show, mirrored (drawn both sides, like a sign).
  ww.world.Find("cam")->transform().SetPositionAndRotation({0, 0, 3}, dh::Quat::Euler(0, 180, 0));
  ww.StepAndDraw();
  EXPECT_GT(CountNear(ww, {0, 255, 255}, 0, 0, ww.w, ww.h).inside, 40);
  // A camera whose mask leaves the text's layer out does not show it.
  ww.world.Find("cam")->GetComponent<dh::Camera>()->cullingMask = dh::Layer::Bit(dh::Layer::Hand);
  // The camera is still behind the sign, where the text was visible a moment ago. The mask is the
  // one thing changed, so an empty picture can be put down to it.
  ww.StepAndDraw();
  EXPECT_EQ(CountNear(ww, {0, 255, 255}, 0, 0, ww.w, ww.h).inside, 0);
}

TEST(GlRenderer, WorldTextFadesIntoTheFogLikeTheWorld) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  if (!ww.window.renderer()->atlas().ready()) GTEST_SKIP() << "no Chinese font installed";
  const Json sign = {{"name", "sign"},
                     {"position", {0, 0, 6}},
                     {"components", Json::array({{{"type", "TextMesh"},
                                                  {"text", "黄昏"},
                                                  {"fontSize", 200},
                                                  {"color", {0, 1, 1, 1}}}})}};
  const Json fog = {{"fog", {{"color", {0, 0, 0}}, {"start", 0}, {"end", 5}}}};
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}), sign}, fog);
  // From z -3 to z 6 is 9 units, beyond the fog's end at 5, so the text has turned wholly into the
  // black of the fog.
  EXPECT_EQ(CountNear(ww, {0, 255, 255}, 0, 0, ww.w, ww.h).inside, 0);
  ww.world.Find("sign")->transform().SetPosition({0, 0, -1});
  ww.StepAndDraw();
  // 2 m away in fog that ends at 5 m: 60 % of its colour.
  EXPECT_GT(CountNear(ww, {0, 153, 153}, 0, 0, ww.w, ww.h).inside, 20)
      << "near, it shows through thin fog";
}

TEST(GlRenderer, StatsCountPassesInstancesAndBatches) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  Json objects = Json::array({CameraAt("cam", {0, 0, -10}, {0, 0, 0})});
  // Lays the cubes out ten across and five up: x runs from -5 to 4 and y from -2 to 2. Cube 37,
  // for example, stands at x 2, y 1. The camera is moved back to z -10 to take in the wide grid.
  for (int i = 0; i < 50; ++i)
    objects.push_back(
        EmissiveCube("c", {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 0},
                     dh::Color::red()));
  ww.Load(objects);
  const dh::RenderStats& s = ww.window.renderer()->stats();
  // One camera makes one pass. The cubes differ in position only, so they can share a single draw
  // call, with 50 instances telling them apart.
  EXPECT_EQ(s.passes, 1u);
  EXPECT_EQ(s.instances, 50u);
  EXPECT_EQ(s.drawCalls, 1u) << "one instanced call for one primitive";
}

}  // namespace

namespace {

// The world drawn at a fraction of the window and stretched over it: still the whole view,
// at the window's size, with the UI drawn at full resolution on top.
TEST(GlRenderer, ARenderScaleKeepsTheWholeViewAndASharpUi) {
  for (float scale : {1.0f, 0.5f, 0.25f}) {
    // Adds the scale to any failure message in this round; the checks below do not say which scale
    // they belong to.
    SCOPED_TRACE(scale);
    dh::WindowOptions o = WindowWorld::Small();
    o.renderScale = scale;
    // The scale is passed in the options, so each round opens a new window. The scale of 1 comes
    // first and shows that the expected values hold without any stretching.
    WindowWorld ww(o);
    REQUIRE_WINDOW(ww);
    EXPECT_FLOAT_EQ(ww.window.renderer()->renderScale(), scale);
    // A green image 40 canvas units wide, 300 right of the centre: the canvas is scaled by the
    // height here (120 / 720), so 6.7 pixels about x 130.
    ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
             EmissiveCube("cube", {0, 0, 0}, dh::Color::red()),
             {{"name", "Canvas"},
              {"components", Json::array({{{"type", "Canvas"}}})},
              {"children",
               {{{"name", "mark"},
                 {"components", Json::array({{{"type", "RectTransform"},
                                              {"sizeDelta", {40, 40}},
                                              {"anchoredPosition", {300, 0}}},
                                             {{"type", "Image"}, {"color", {0, 1, 0, 1}}}})}}}}}});
    ASSERT_EQ(ww.w, WindowWorld::kWidth);
    EXPECT_TRUE(IsRed(ww.Centre()));
    EXPECT_TRUE(IsBlack(ww.At(0, 0)));
    EXPECT_TRUE(IsBlack(ww.At(ww.w - 1, ww.h - 1)));
    // The image spans x 126.7..133.3: its edge pixels are not blurred by the scale.
    auto green = [](Rgb c) { return c.g > 240 && c.r < 10; };
    // Pixels 127 and 132 lie wholly inside the image, and 125 and 134 wholly outside. Pixels 126
    // and 133 are partly covered and are left out. At a scale of 0.25 one world pixel becomes four
    // window pixels, so an image drawn along with the world would smear across these limits.
    EXPECT_TRUE(green(ww.At(127, 60)));
    EXPECT_TRUE(green(ww.At(132, 60)));
    EXPECT_TRUE(IsBlack(ww.At(125, 60)));
    EXPECT_TRUE(IsBlack(ww.At(134, 60)));
  }
}

TEST(GlRenderer, RenderScaleIsClampedToItsRange) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  dh::GlRenderer& r = *ww.window.renderer();
  // Values out of range move to the nearest end, 0.25 or 1, and a negative one is no exception.
  // SetExposure treats a negative value differently and goes back to 1.
  for (auto [asked, kept] : {std::pair{2.0f, 1.0f}, {0.6f, 0.6f}, {0.01f, 0.25f}, {-1.0f, 0.25f}}) {
    r.SetRenderScale(asked);
    EXPECT_FLOAT_EQ(r.renderScale(), kept) << asked;
  }
}

}  // namespace

namespace {

TEST(GlRenderer, AFullyTransparentImageIsNotDrawnAtAll) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  auto image = [](const char* name, float alpha) {
    return Json{{"name", name},
                {"components", Json::array({{{"type", "RectTransform"},
                                             {"anchorMin", {0, 0}},
                                             {"anchorMax", {1, 1}},
                                             {"sizeDelta", {0, 0}}},
                                            {{"type", "Image"}, {"color", {1, 1, 1, alpha}}}})}};
  };
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
           EmissiveCube("cube", {0, 0, 0}, dh::Color::red()),
           {{"name", "Canvas"},
            {"components", Json::array({{{"type", "Canvas"}}})},
            {"children", {image("fade", 0), image("veil", 0.5f)}}}});
  // Drawing an image of alpha 0 would leave the same pixels, so the picture cannot show whether it
  // was skipped. The quad counter can.
  EXPECT_EQ(ww.window.renderer()->stats().quads, 1u) << "only the half-transparent veil";
  const Rgb c = ww.Centre();
  // A white veil at half strength leaves red at 255 and lifts green from 0 to about 127.
  EXPECT_GT(c.r, 200);
  EXPECT_GT(c.g, 100) << "the veil whitens the red cube";
}

}  // namespace

namespace {

TEST(GlRenderer, ExposureScalesTheWorldAndNothingOutOfRangeTakes) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
           EmissiveCube("cube", {0, 0, 0}, dh::Color(0.4f, 0, 0, 1))});
  const int base = ww.Centre().r;
  // 0.4 of 255 is 102. The colour is chosen dark enough that doubling it gives 204 and does not
  // run into the limit of 255, which would hide the factor.
  EXPECT_NEAR(base, 102, 3);
  dh::GlRenderer& r = *ww.window.renderer();
  r.SetExposure(2);
  ww.StepAndDraw();
  EXPECT_NEAR(ww.Centre().r, 204, 4);
  // The exposure is 2 when the loop starts, so the first round shows that a bad value resets it to
  // 1 and does not merely leave the old one. NaN needs its own round because comparisons such as x
  // < 0 are false for it.
  for (float bad : {-1.0f, std::nanf("")}) {
    r.SetExposure(bad);
    EXPECT_EQ(r.exposure(), 1.0f) << bad;
  }
  // Too large a value is held at the maximum and not treated as bad, so it does not fall back to
  // 1.
  r.SetExposure(100);
  EXPECT_EQ(r.exposure(), dh::GlRenderer::kMaxExposure);
  r.SetExposure(1);
}

TEST(GlRenderer, ThePlayersBrightnessIsTheExposureAndItsMiddleChangesNothing) {
  WindowWorld ww;
  REQUIRE_WINDOW(ww);
  ww.Load({CameraAt("cam", {0, 0, -3}, {0, 0, 0}),
           EmissiveCube("cube", {0, 0, 0}, dh::Color(0.4f, 0, 0, 1))});
  // The base is again 102. Brightness 0.5 leaves it as it is, 1 doubles it to 204 and 0 halves it
  // to 51, so the two ends are the same factor away from the middle.
  const struct {
    float brightness;
    int red;
  } cases[] = {{0.5f, 102}, {1.0f, 204}, {0.0f, 51}};
  for (const auto& c : cases) {
    // Set on the app and not on the renderer. The step and draw that follow have to carry it over
    // to the exposure before the pixel is read.
    ww.world.app().SetBrightness(c.brightness);
    ww.StepAndDraw();
    EXPECT_NEAR(ww.Centre().r, c.red, 4) << c.brightness;
  }
  ww.world.app().SetBrightness(0.5f);
}

}  // namespace
