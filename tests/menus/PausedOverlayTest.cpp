// The settings panel's pause button on the shipped chapter-1 scene: the game clock and the
// sounds stand still under the paused screen, and a tap gives both back as they were.
#include <gtest/gtest.h>

#include "audio/AudioSystem.h"
#include "autoplay/RouteGame.h"
#include "core/GameObject.h"
#include "menus/PausedOverlay.h"
#include "ui/Button.h"

namespace {

// Null both when no such object is found and when it has no Button, so one check at the caller
// covers both.
dh::Button* ButtonOf(dh::World& w, const char* name) {
  dh::GameObject* go = w.Find(name);
  return go ? go->GetComponent<dh::Button>() : nullptr;
}

TEST(PausedOverlay, PauseButtonStopsTheClockAndTheSoundsUntilATap) {
  dhtest::RouteGame g;
  dh::World& w = *g.world;
  ASSERT_TRUE(w.scenes().LoadScene("game"));
  for (int i = 0; i < 30; ++i) g.Step();
  w.SendMessage("IcoSetup", "ShowSetup");
  g.Step();
  dh::Button* pause = ButtonOf(w, "ButtonPause");
  ASSERT_NE(pause, nullptr) << "the settings panel has a pause button";
  pause->Press();
  g.Step();
  g.Step();
  // Turns each logged error into a failure of its own and lets the test go on.
  for (const std::string& e : g.log.errors) ADD_FAILURE() << e;
  EXPECT_EQ(w.Find("PanelSetup"), nullptr) << "the panel closes for the paused screen";
  ASSERT_NE(w.Find(duskhouse::PausedOverlay::kName), nullptr);
  dh::GameObject* player = w.Find("FPSController");
  ASSERT_NE(player, nullptr);
  // Taken after the two frames that let the pause take hold, so from here on the clock must not
  // move at all. That is why the check below compares the doubles exactly.
  const double clock = w.time().timeAsDouble();
  const dh::Vec3 at = player->transform().position();
  // Two seconds at 60 frames a second, long enough for a running clock or a falling player to
  // show.
  for (int i = 0; i < 120; ++i) g.Step();
  EXPECT_EQ(w.time().timeAsDouble(), clock) << "the game clock stands still";
  EXPECT_EQ(player->transform().position().y, at.y) << "not even gravity moves the player";
  ASSERT_NE(w.Get<dh::AudioSystem>(), nullptr);
  EXPECT_TRUE(w.Get<dh::AudioSystem>()->paused());

  ButtonOf(w, duskhouse::PausedOverlay::kName)->Press();
  g.Step();
  g.Step();
  EXPECT_EQ(w.Find(duskhouse::PausedOverlay::kName), nullptr);
  EXPECT_FALSE(w.Get<dh::AudioSystem>()->paused());
  // Compared with the value from the start of the pause, so a single running frame is enough.
  EXPECT_GT(w.time().timeAsDouble(), clock) << "the clock runs again";
}

}  // namespace
