// The chapter's goal: one line of its own after the opening (never a notice), gone after a
// few seconds, and repeated in the settings panel.
#include <gtest/gtest.h>

#include "autoplay/RouteGame.h"
#include "core/GameObject.h"
#include "state/GameTexts.h"
#include "state/GoalLine.h"
#include "ui/Text.h"

using duskhouse::GameTexts;
using duskhouse::GoalLine;

namespace {

std::string TextOf(dh::World& w, const char* name) {
  dh::GameObject* go = w.Find(name);
  dh::Text* t = go ? go->GetComponentInChildren<dh::Text>() : nullptr;
  return t ? t->text : "<none>";
}

TEST(GoalLine, EachChapterHasItsGoalAndNothingElseDoes) {
  EXPECT_STREQ(GameTexts::GoalFor("game"), GameTexts::GoalChapter1);
  EXPECT_STREQ(GameTexts::GoalFor("game2"), GameTexts::GoalChapter2);
  EXPECT_STREQ(GameTexts::GoalFor("main"), "");
}

TEST(GoalLine, ChapterOneSaysItsGoalAfterTheOpeningThenTheSettingsPanelKeepsIt) {
  dhtest::RouteGame g;
  dh::World& w = *g.world;
  ASSERT_TRUE(w.scenes().LoadScene("game"));
  int frames = 0;
  // The cap is 1200 frames, 20 s at 60 frames a second, so an opening that stalls ends in the
  // failure below rather than an endless loop.
  while (!w.Find(GoalLine::kName) && frames < 60 * 20) {
    EXPECT_EQ(w.Find(GoalLine::kName), nullptr);
    g.Step();
    ++frames;
  }
  ASSERT_NE(w.Find(GoalLine::kName), nullptr) << "no goal line within 20 s";
  EXPECT_NE(w.Find("Chapter1"), nullptr) << "it comes with the chapter title, after the opening";
  g.Step();  // its first frame fills it
  EXPECT_EQ(TextOf(w, GoalLine::kName), GameTexts::GoalChapter1);
  EXPECT_EQ(w.Find("infobox"), nullptr) << "the goal is not a notice";

  // One second more than kShowSeconds, so the check does not fall on the very frame where the line
  // goes away.
  for (int i = 0; i < 60 * (GoalLine::kShowSeconds + 1); ++i) g.Step();
  EXPECT_EQ(w.Find(GoalLine::kName), nullptr) << "gone after its seconds";

  w.SendMessage("IcoSetup", "ShowSetup");
  g.Step();
  // The line itself is gone by now, so this text has to come from the panel's own label.
  EXPECT_EQ(TextOf(w, "TextGoal"), GameTexts::GoalChapter1);
}

}  // namespace
