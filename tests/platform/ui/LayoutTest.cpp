#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

using namespace dh;
using namespace dhtest;

namespace {

void ExpectRect(const dh::Rect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.width, w, 0.01f) << what;
  EXPECT_NEAR(r.height, h, 0.01f) << what;
}

Json LayoutScene() {
  return Json::array({Node(
      "Canvas", Json::array({{{"type", "Canvas"}}}),
      Json::array({
          // Bottom-right corner, centred pivot.
          Node("Corner", Json::array({RectData({1, 0}, {-100, 100}, {120, 120})})),
          // Top-left corner by its own top-left point.
          Node("TopLeft", Json::array({RectData({0, 1}, {10, -10}, {100, 50}, {0, 1})})),
          // The canvas inset by 20, with 80 free at the top, given by its edges.
          Node("Inset", Json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                      {"offsetMin", {20, 20}}, {"offsetMax", {-20, -80}}}})),
          // Centred, then a child anchored to its parent's right edge.
          Node("Middle", Json::array({RectData({0.5, 0.5}, {0, 0}, {400, 200})}),
               Json::array({Node("RightOfMiddle", Json::array({RectData({1, 0.5}, {-30, 0}, {40, 40})}))})),
      }))});
}

}  // namespace

struct ScreenCase {
  int w, h;
  float scale;                  // pixels per canvas unit
  float canvasW;                // canvas units
  dh::Rect corner, topLeft, inset, rightOfMiddle;  // screen pixels
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class LayoutAtScreenSize : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutAtScreenSize, ElementsKeepTheirAnchorsAndScaleWithTheHeight) {
  const ScreenCase& c = GetParam();
  UiWorld ui(c.w, c.h);
  ui.Load(LayoutScene());
  std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);

  Canvas* canvas = ui.Get<Canvas>("Canvas");
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << at;
  EXPECT_NEAR(canvas->size().x, c.canvasW, 0.01f) << at;
  EXPECT_NEAR(canvas->size().y, 720, 0.01f) << at;

  ExpectRect(ui.Get<RectTransform>("Corner")->screenRect(), c.corner.x, c.corner.y, c.corner.width, c.corner.height, at + " corner");
  ExpectRect(ui.Get<RectTransform>("TopLeft")->screenRect(), c.topLeft.x, c.topLeft.y, c.topLeft.width, c.topLeft.height,
             at + " top left");
  ExpectRect(ui.Get<RectTransform>("Inset")->screenRect(), c.inset.x, c.inset.y, c.inset.width, c.inset.height, at + " inset");
  ExpectRect(ui.Get<RectTransform>("RightOfMiddle")->screenRect(), c.rightOfMiddle.x, c.rightOfMiddle.y,
             c.rightOfMiddle.width, c.rightOfMiddle.height, at + " child");

  // The world position of a UI object is in canvas units from the canvas centre, and the data's
  // anchored position still reads back on every screen.
  Vec3 p = ui.Obj("Corner")->transform().position();
  EXPECT_NEAR(p.x, c.canvasW / 2 - 100, 0.01f) << at;
  EXPECT_NEAR(p.y, -260, 0.01f) << at;
  EXPECT_NEAR(ui.Get<RectTransform>("Corner")->anchoredPosition().x, -100, 0.01f) << at;
  EXPECT_NEAR(ui.Get<RectTransform>("Inset")->offsetMax().y, -80, 0.01f) << at;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutAtScreenSize,
    ::testing::Values(
        // The reference screen: one pixel per unit.
        ScreenCase{1280, 720, 1, 1280, {1120, 40, 120, 120}, {10, 660, 100, 50}, {20, 20, 1240, 620}, {790, 340, 40, 40}},
        // Same shape, larger: everything scales by 1.5.
        ScreenCase{1920, 1080, 1.5f, 1280, {1680, 60, 180, 180}, {15, 990, 150, 75}, {30, 30, 1860, 930}, {1185, 510, 60, 60}},
        // A wide phone: the canvas widens, corners follow the screen edges, the middle stays.
        ScreenCase{2340, 1080, 1.5f, 1560, {2100, 60, 180, 180}, {15, 990, 150, 75}, {30, 30, 2280, 930}, {1395, 510, 60, 60}},
        // A narrow tablet: the canvas narrows.
        ScreenCase{960, 720, 1, 960, {800, 40, 120, 120}, {10, 660, 100, 50}, {20, 20, 920, 620}, {630, 340, 40, 40}},
        // Half size.
        ScreenCase{640, 360, 0.5f, 1280, {560, 20, 60, 60}, {5, 330, 50, 25}, {10, 10, 620, 310}, {395, 170, 20, 20}}));

TEST(Layout, MatchingTheWidthScalesByTheWidth) {
  UiWorld ui(2340, 1080);
  Json scene = LayoutScene();
  scene[0]["components"][0]["matchWidthOrHeight"] = 0;
  ui.Load(scene);
  Canvas* canvas = ui.Get<Canvas>("Canvas");
  EXPECT_NEAR(canvas->scaleFactor(), 2340.0f / 1280, 1e-4f);
  EXPECT_NEAR(canvas->size().x, 1280, 0.01f);
  EXPECT_NEAR(canvas->size().y, 1080 / (2340.0f / 1280), 0.01f);
}

TEST(Layout, FollowsTheScreenWhenItChangesSize) {
  UiWorld ui(1280, 720);
  ui.Load(LayoutScene());
  GameObject* corner = ui.Obj("Corner");
  EXPECT_NEAR(corner->transform().position().x, 540, 0.01f);
  ui.world.app().SetScreenSize(2340, 1080);
  ui.Step();
  // Before anything else asks, the frame's layout has already moved it to the new edge.
  EXPECT_NEAR(corner->transform().position().x, 680, 0.01f);
  ExpectRect(ui.Get<RectTransform>("Corner")->screenRect(), 2100, 60, 180, 180, "after resize");
}

TEST(Layout, ResourceParentedUnderTheCanvasTakesItsLayoutFromIt) {
  UiWorld ui(2340, 1080);
  ui.Load(LayoutScene());
  ui.world.resources().Add("UI/IcoCamera", Node("IcoCamera", Json::array({RectData({1, 1}, {-80, -80}, {140, 140})})));
  GameObject* canvas = ui.Obj("Canvas");
  // Both ways the game puts an element up: built under the canvas, or built and then moved there.
  GameObject* built = ui.world.Instantiate("UI/IcoCamera", &canvas->transform(), false);
  GameObject* moved = ui.world.Instantiate("UI/IcoCamera");
  moved->transform().SetParent(&canvas->transform(), false);
  ui.Step();
  for (GameObject* go : {built, moved}) {
    Vec2 c = go->GetComponent<RectTransform>()->screenCenter();
    EXPECT_NEAR(c.x, 2340 - 80 * 1.5f, 0.01f);
    EXPECT_NEAR(c.y, 1080 - 80 * 1.5f, 0.01f);
    EXPECT_NEAR(go->transform().position().x, 780 - 80, 0.01f);
  }
}

TEST(Layout, MovingByTransformAndByAnchoredPositionAgree) {
  UiWorld ui(2340, 1080);
  ui.Load(LayoutScene());
  RectTransform* rt = ui.Get<RectTransform>("Corner");
  // A bar that slides by its world y keeps sliding from where it is, in canvas units.
  Vec3 p = rt->transform().position();
  rt->transform().SetPosition({p.x, p.y + 50, p.z});
  ui.Step();
  EXPECT_NEAR(rt->anchoredPosition().y, 150, 0.01f);
  rt->SetAnchoredPosition({-200, 100});
  EXPECT_NEAR(rt->transform().position().x, 580, 0.01f);
  // Pixels to units for the parts of the game that move things by pixels.
  Canvas* canvas = ui.Get<Canvas>("Canvas");
  EXPECT_NEAR(canvas->PixelsToUnits(36), 24, 1e-4f);
  Vec3 w = canvas->ScreenToWorld({1170, 540});
  EXPECT_NEAR(w.x, 0, 1e-3f);
  EXPECT_NEAR(w.y, 0, 1e-3f);
}

TEST(Layout, SettingAnEdgeMovesOnlyThatEdge) {
  UiWorld ui;
  ui.Load(LayoutScene());
  RectTransform* rt = ui.Get<RectTransform>("Corner");  // 120 square, centre at (1180, 100)
  rt->SetOffsetMin(rt->offsetMin() - Vec2{60, 0});
  ExpectRect(rt->screenRect(), 1060, 40, 180, 120, "left edge out by 60");
  rt->SetOffsetMax(rt->offsetMax() + Vec2{0, 30});
  ExpectRect(rt->screenRect(), 1060, 40, 180, 150, "top edge up by 30");
  rt->SetSize({100, 100});
  EXPECT_NEAR(rt->size().x, 100, 1e-4f);
}
