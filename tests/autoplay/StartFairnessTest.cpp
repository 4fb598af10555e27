// A new player who stands still at the start to look round is not caught before the game has
// told him anything: over 20 seeds of each chapter in classic mode, no enemy catches a player
// who never moves in the first 45 s after he gets control (the opening over).
#include <gtest/gtest.h>

#include <string>

#include "autoplay/RouteGame.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"

namespace {

using VG = duskhouse::VariblesGlobal;

constexpr float kDt = 1 / 60.0f;
constexpr float kFairSeconds = 45;

TEST(StartFairness, NoEnemyCatchesAStillPlayerInTheFirst45SecondsOfControl) {
  for (const char* scene : {"game", "game2"}) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(std::string(scene) + " seed " + std::to_string(seed));
      dhtest::RouteGame g(seed);
      VG::GameMode = 1;
      ASSERT_TRUE(g.world->scenes().LoadScene(scene));
      g.Step();
      float control = -1;
      bool caught = false;
      for (float t = 0; t < 90; t += kDt) {
        g.Step();
        const bool opening = VG::PauseGame || g.world->Find("PromoStart") ||
                             g.world->Find("PromoGame2");
        if (control < 0 && !opening) control = t;
        if (control >= 0 && t - control > kFairSeconds) break;
        if (VG::PlayerHide != 0 || VG::Death != 0 || g.Scene() != scene) {
          caught = true;
          break;
        }
      }
      ASSERT_GE(control, 0) << "the opening ends";
      EXPECT_FALSE(caught) << "caught a still player " << g.world->time().time() - control
                           << " s after he got control";
    }
  }
}

}  // namespace
