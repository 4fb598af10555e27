/*
 * Loads small UI scenes into a test world and checks the draw list the event system builds from
 * them: its order, pixel rectangles, colours, rotation and the cropping of filled images. Scenes
 * are edited as JSON before loading, while later changes go through the live objects and are
 * followed by a step before the list is read again. Hit testing appears where one object carries
 * several graphics, because drawing and pointer handling choose among them differently.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/UiDrawList.h"
#include "core/Log.h"

using namespace dh;
using namespace dhtest;

namespace {

// Joins the names in list order so that one string comparison checks both membership and order. An
// item whose object no longer resolves shows as "?", and text items get ":text" so that two
// graphics on one object can be told apart.
std::string Describe(const UiWorld& ui, const UiDrawList& list) {
  std::string s;
  for (const UiDrawItem& item : list) {
    GameObject* go = ui.world.ResolveObject(item.object);
    s += (s.empty() ? "" : ", ") + std::string(go ? go->name() : "?");
    if (item.kind == UiDrawKind::Text) s += ":text";
  }
  return s;
}

}  // namespace

TEST(DrawList, ItemsComeBottomFirstInScreenPixels) {
  UiWorld ui(1920, 1080);
  Json scene = HudScene();
  // Overlay is added before Back, yet Back's Sky must come out first: order -3 sorts below the HUD
  // and order 2 above it, whatever the order in the scene.
  scene.push_back(Node("Overlay", Json::array({{{"type", "Canvas"}, {"sortingOrder", 2}}}),
                       Json::array({Node("Fade", Json::array({StretchRectData(), ImageComp({0, 0, 0, 0.25})}))})));
  scene.push_back(Node("Back", Json::array({{{"type", "Canvas"}, {"sortingOrder", -3}}}),
                       Json::array({Node("Sky", Json::array({StretchRectData(), ImageComp({0, 0, 1, 1})}))})));
  ui.Load(scene);
  const UiDrawList& list = ui.es->drawList();
  // The invisible touch area costs nothing; parents before children, siblings in order,
  // canvases by sorting order.
  EXPECT_EQ(Describe(ui, list), "Sky, IcoDropDown, Fixed Joystick, Handle, Panel, Label:text, Ok, Fade");

  // The indexes here and below rely on the order just checked: 1 is IcoDropDown, 5 the label and 7
  // Fade.
  const UiDrawItem& drop = list[1];
  // At 1920x1080 a canvas unit is 1.5 pixels, so the centre lies at 1920 - 150 = 1770 and half the
  // 180 pixel width brings the left edge to 1680.
  EXPECT_NEAR(drop.rect.x, 1920 - 100 * 1.5f - 90, 1e-3f);
  EXPECT_NEAR(drop.rect.y, 150 - 90, 1e-3f);
  EXPECT_NEAR(drop.rect.width, 180, 1e-3f);
  const UiDrawItem& label = list[5];
  EXPECT_EQ(list.str(label), "设置");
  EXPECT_NEAR(label.fontSize, 14 * 1.5f, 1e-4f);  // font sizes scale with the canvas
  EXPECT_EQ(list[7].color, (Color{0, 0, 0, 0.25f}));

  // Hidden things are not drawn; the list is rebuilt for the next frame.
  ui.Obj("Panel")->SetActive(false);
  ui.Step();
  EXPECT_EQ(Describe(ui, ui.es->drawList()), "Sky, IcoDropDown, Fixed Joystick, Handle, Fade");
}

TEST(DrawList, AnObjectWithSeveralGraphicsDrawsThemAllAndIsHitByTheFirstThatTakesPointers) {
  UiWorld ui;
  Json badge = Node("Badge", Json::array({RectData({0.5, 0.5}, {0, 0}, {100, 40}), ImageComp({1, 1, 1, 1}, false),
                                          {{"type", "Text"}, {"text", "12"}}}));
  ui.Load(Json::array({Node("Canvas", Json::array({{{"type", "Canvas"}}}), Json::array({badge}))}));
  EXPECT_EQ(Describe(ui, ui.es->drawList()), "Badge, Badge:text");
  EXPECT_EQ(ui.HitName({640, 360}), "Badge");  // the text takes pointers, the image does not
  // Get<Graphic> reaches the image, the first graphic on the object, so the text has to be fetched
  // by its own type. The three checks cover text only, image only and neither.
  ui.Get<Graphic>("Badge")->raycastTarget = true;
  ui.Obj("Badge")->GetComponent<Text>()->raycastTarget = false;
  EXPECT_EQ(ui.HitName({640, 360}), "Badge");
  ui.Get<Graphic>("Badge")->raycastTarget = false;
  EXPECT_EQ(ui.HitName({640, 360}), "");
}

TEST(DrawList, TurnedElementsCarryTheirAngleAndPivot) {
  UiWorld ui;
  Json scene = HudScene();
  scene[0]["children"][1]["rotation"] = {0, 0, 30};
  ui.Load(scene);
  // The invisible touch area yields no item, so the turned button comes first. Its rectangle stays
  // the unturned 120 wide one, and angle and pivot travel beside it for the renderer to apply.
  const UiDrawItem& drop = ui.es->drawList()[0];
  EXPECT_NEAR(drop.rotation, 30, 1e-3f);
  EXPECT_NEAR(drop.pivot.x, 1180, 1e-3f);
  EXPECT_NEAR(drop.pivot.y, 100, 1e-3f);
  EXPECT_NEAR(drop.rect.width, 120, 1e-3f);
}

// One fill setting and the fraction of the meter that should remain visible, with y counted from
// the bottom.
struct FillCase {
  const char* method;
  int origin;
  float amount;
  dh::Rect part;  // of the 200x100 rectangle, and of the picture
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.method << " " << c.origin << " " << c.amount; }

class FilledImage : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledImage, ShowsTheFilledPartOfRectangleAndPicture) {
  const FillCase& c = GetParam();
  UiWorld ui;
  Json meter = {{"type", "Image"}, {"sprite", "bar"}, {"imageType", "Filled"}, {"fillMethod", c.method},
                {"fillOrigin", c.origin}, {"fillAmount", c.amount}};
  ui.Load(Json::array({Node("Canvas", Json::array({{{"type", "Canvas"}}}),
                            Json::array({Node("Meter", Json::array({RectData({0, 0}, {100, 50}, {200, 100}, {0, 0}), meter}))}))}));
  const UiDrawList& list = ui.es->drawList();
  // A part without area must give no item at all, so there is no list[0] to look at.
  if (c.part.width == 0 || c.part.height == 0) {
    EXPECT_TRUE(list.empty());
    return;
  }
  ASSERT_EQ(list.size(), 1u);
  const UiDrawItem& item = list[0];
  EXPECT_EQ(list.str(item), "bar");
  // Rectangle and uv are cut by the same fractions, so the picture is cropped and not squeezed.
  // For Horizontal, origin 1, amount 0.25, x is 100 + 200 * 0.75 = 250 and the width 50, with uv.x
  // 0.75 and uv.width 0.25.
  EXPECT_NEAR(item.rect.x, 100 + 200 * c.part.x, 1e-3f);
  EXPECT_NEAR(item.rect.y, 50 + 100 * c.part.y, 1e-3f);
  EXPECT_NEAR(item.rect.width, 200 * c.part.width, 1e-3f);
  EXPECT_NEAR(item.rect.height, 100 * c.part.height, 1e-3f);
  EXPECT_NEAR(item.uv.x, c.part.x, 1e-6f);
  EXPECT_NEAR(item.uv.width, c.part.width, 1e-6f);
  EXPECT_NEAR(item.uv.y, c.part.y, 1e-6f);
  EXPECT_NEAR(item.uv.height, c.part.height, 1e-6f);
}

// Origin 0 fills from the left or bottom, origin 1 from the right or top, where the part starts at
// 1 - amount: 0.6 vertical from the top starts at 0.4.
INSTANTIATE_TEST_SUITE_P(Meter, FilledImage,
                         ::testing::Values(FillCase{"Horizontal", 0, 0.25f, {0, 0, 0.25f, 1}},
                                           FillCase{"Horizontal", 1, 0.25f, {0.75f, 0, 0.25f, 1}},
                                           FillCase{"Vertical", 0, 0.6f, {0, 0, 1, 0.6f}},
                                           FillCase{"Vertical", 1, 0.6f, {0, 0.4f, 1, 0.6f}},
                                           FillCase{"Horizontal", 0, 1.5f, {0, 0, 1, 1}},   // clamped
                                           FillCase{"Horizontal", 0, 0, {0, 0, 0, 1}}));   // nothing drawn

TEST(FilledImage, UnknownFillNamesAreLoadErrors) {
  UiWorld ui;
  // The capture has to exist before Load, since the error is logged while the scene is being read.
  LogCapture log;
  ui.Load(Json::array({Node("Canvas", Json::array({{{"type", "Canvas"}}}),
                            Json::array({Node("Meter", Json::array({{{"type", "Image"}, {"imageType", "Sliced"}}}))}))}));
  EXPECT_TRUE(log.HasError("imageType"));
}
