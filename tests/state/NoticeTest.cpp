#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "StateTestSetup.h"
#include "core/Log.h"
#include "core/World.h"
#include "menus/VariblesGlobalText.h"
#include "state/Notice.h"
#include "state/UiElements.h"
#include "state/VariblesGlobal.h"
#include "state/infoboxText.h"
#include "ui/Text.h"

using namespace dh;
using namespace duskhouse;

namespace {

struct NoticeTest : ::testing::Test {
  NoticeTest() {
    dhtest::RegisterStateClasses();
    VariblesGlobal::ResetToStartValues();
    world.scenes().AddScene("room", Json::parse(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}]}]})"));
    world.scenes().LoadScene("room");
    world.step(0.1f);
  }
  ~NoticeTest() override { VariblesGlobal::ResetToStartValues(); }

  // The text on screen, or null without a notice.
  const std::string* Shown() const {
    GameObject* box = world.Find("infobox");
    if (!box) return nullptr;
    Transform* label = box->transform().Find("infoboxText");
    return label ? &label->gameObject().GetComponent<Text>()->text : nullptr;
  }
  int Boxes() const {
    int n = 0;
    for (Transform* child : world.Find("Canvas")->transform().children())
      if (child->gameObject().name() == "infobox" && !child->gameObject().destroying()) ++n;
    return n;
  }

  World world{WorldConfig{"", true, 1}};
};

TEST_F(NoticeTest, ANoticeShowsItsMessageUnderTheCanvasForFiveSeconds) {
  ASSERT_TRUE(Notice::Raise(world, VariblesGlobalText::Text12));
  EXPECT_EQ(VariblesGlobal::infoboxText, VariblesGlobalText::Text12);
  GameObject* box = world.Find("infobox");
  ASSERT_NE(box, nullptr);  // found by its name at once
  EXPECT_EQ(box->transform().parent(), &world.Find("Canvas")->transform());
  world.step(0.1f);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(*Shown(), VariblesGlobalText::Text12);
  // 5 s from its first frame, counted in frame time: there after 4.9 s, gone by 5.1 s.
  for (int f = 1; f < 49; ++f) world.step(0.1f);
  EXPECT_NE(world.Find("infobox"), nullptr);
  world.step(0.1f);
  world.step(0.1f);
  world.step(0.1f);
  EXPECT_EQ(world.Find("infobox"), nullptr);
}

TEST_F(NoticeTest, ANoticeWhileOneIsShowingIsDroppedAndTheNextAfterItShowsItsOwnText) {
  // Two in one frame: the first shows.
  EXPECT_TRUE(Notice::Raise(world, VariblesGlobalText::Text20));
  EXPECT_FALSE(Notice::Raise(world, VariblesGlobalText::Text21));
  world.step(0.1f);
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(*Shown(), VariblesGlobalText::Text20);
  // 4.9 s after the first: still dropped, and the waiting text is not touched.
  for (int f = 1; f < 49; ++f) world.step(0.1f);
  EXPECT_FALSE(Notice::Raise(world, VariblesGlobalText::Text22));
  EXPECT_EQ(VariblesGlobal::infoboxText, VariblesGlobalText::Text20);
  world.step(0.1f);
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(*Shown(), VariblesGlobalText::Text20);
  // From the frame after the removal on, a new notice goes up with its own message.
  while (world.Find("infobox")) world.step(0.1f);
  EXPECT_TRUE(Notice::Raise(world, VariblesGlobalText::Text45));
  world.step(0.1f);
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(*Shown(), VariblesGlobalText::Text45);
}

TEST_F(NoticeTest, ANoticeBoxWithoutItsLabelIsReportedAndStillGoesAway) {
  world.resources().Add("UI/infobox", Json::parse(R"({"name": "infobox",
    "components": [{"type": "RectTransform"}, {"type": "infoboxText", "TimeLeft": 0.3}]})"));
  LogCapture log;
  ASSERT_TRUE(Notice::Raise(world, VariblesGlobalText::Text1));
  world.step(0.1f);
  EXPECT_TRUE(log.HasError("infoboxText"));
  for (int f = 0; f < 3; ++f) world.step(0.1f);
  EXPECT_EQ(world.Find("infobox"), nullptr);
}

TEST_F(NoticeTest, UiElementsAreNamedAndTakeTheirLayoutFromTheirParent) {
  GameObject* icon = UiElements::Show(world, "UI/IcoCamera", "IcoCamera");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->name(), "IcoCamera");
  EXPECT_EQ(world.Find("IcoCamera"), icon);
  EXPECT_EQ(icon->transform().parent(), &world.Find("Canvas")->transform());
  // Top right corner of a 1280x720 canvas, 130 units in.
  EXPECT_EQ(icon->transform().localPosition(), Vec3(640 - 130, 360 - 130, 0));

  // Without the parent the element is still made (at the root) and the fault is reported.
  LogCapture log;
  GameObject* title = UiElements::Show(world, "UI/Chapter1", "Chapter1", "CanvasBlack");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->transform().parent(), nullptr);
  EXPECT_TRUE(log.HasError("CanvasBlack"));
  // A missing resource gives nothing.
  EXPECT_EQ(UiElements::Show(world, "UI/NoSuchPanel", "NoSuchPanel"), nullptr);
  EXPECT_EQ(world.Find("NoSuchPanel"), nullptr);
}

}  // namespace
