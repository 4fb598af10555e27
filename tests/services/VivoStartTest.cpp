/*
 * Checks the consent component: index zero moves on to the Policy scene by itself after two
 * seconds, Agree mutes the game log and loads the scene at build position two, and Refuse does
 * nothing. Each test adds a one-object scene, enters it and steps frames or sends the message by
 * object name.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "menus/MenuTestWorld.h"
#include "services/VivoStart.h"

using namespace duskhouse;
using dh::Json;

namespace {

void AddConsentScene(dhtest::MenuTestWorld& t, int index) {
  t.world->scenes().AddScene(
      "consent",
      Json{{"objects",
            Json::array({Json{{"name", "Consent"},
                              {"components", Json::array({Json{{"type", "VivoStart"},
                                                               {"m_index", index}}})}}})}});
}

TEST(VivoStart, IndexZeroOpensTheConsentScreenTwoSecondsAfterStart) {
  const struct {
    int index;
    const char* after;  // the scene 10 s later
  } cases[] = {{0, "Policy"}, {1, "consent"}, {-3, "consent"}};
  // Only zero starts the timer's scene change; a positive and a negative index both stay.
  for (const auto& c : cases) {
    dhtest::MenuTestWorld t;
    AddConsentScene(t, c.index);
    t.Enter("consent");
    t.Step(98);  // 1.98 s
    EXPECT_EQ(t.world->scenes().activeSceneName(), "consent") << c.index;
    t.Step(500);
    EXPECT_EQ(t.world->scenes().activeSceneName(), c.after) << c.index;
  }
}

TEST(VivoStart, AgreeMutesTheGameLogAndGoesToBuildPositionTwo) {
  dhtest::MenuTestWorld t;
  AddConsentScene(t, 1);
  t.Enter("consent");
  // Ties position two to a name, so the final check on "main" really tests the position.
  ASSERT_EQ(t.world->scenes().buildList()[2], "main");
  ASSERT_TRUE(dh::Log::GameLogEnabled());
  t.world->SendMessage("Consent", "Agree");
  EXPECT_FALSE(dh::Log::GameLogEnabled());
  // The log is muted at once, but the scene changes only with the next frame.
  t.Step();
  EXPECT_EQ(t.world->scenes().activeSceneName(), "main");
}

TEST(VivoStart, RefuseChangesNothing) {
  dhtest::MenuTestWorld t;
  AddConsentScene(t, 1);
  t.Enter("consent");
  // Counting loads also catches a reload of the same scene, which the scene name would not show.
  const int loads = t.world->scenes().loadCount();
  ASSERT_TRUE(t.world->SendMessage("Consent", "Refuse"));
  t.Step(10);
  EXPECT_EQ(t.world->scenes().loadCount(), loads);
  EXPECT_TRUE(dh::Log::GameLogEnabled());
}

}  // namespace
