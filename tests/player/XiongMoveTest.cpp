// The wandering creature: walks on at 6 units a second while within 50 units of the player's
// height; beyond that it is put back 10 above the player, hidden and still for 10 seconds.
#include <cmath>
#include <vector>

#include "physics/CharacterController.h"
#include "player/PlayerTestWorld.h"
#include "player/XiongMove.h"
#include "render/MeshRenderer.h"
#include "render/SkinnedMeshRenderer.h"

namespace dhtest {
namespace {

using dh::GameObject;
using dh::Vec3;

// Runs the creature against a plain tagged object in the player's place, with no rig and no floor,
// and moves either one by hand to set the height between them. The fixture starts the creature at
// height 50 and the player at 100, exactly on the limit. The tests then follow its position, its
// renderers and its character controller through walking, hiding and walking again.
float Horizontal(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

struct CreatureTest : ::testing::Test {
  CreatureTest() {
    // The eyes sit one level below the body, so hiding must reach nested renderers and not just
    // the first child.
    json body = {
        {"name", "Body"},
        {"components", json::array({{{"type", "SkinnedMeshRenderer"}, {"primitive", "capsule"}}})},
        {"children", json::array({{{"name", "Eyes"},
                                   {"components", json::array({{{"type", "MeshRenderer"}}})}}})}};
    json creature = {
        {"name", "Xiong"},
        {"position", {3, 50, -4}},
        {"components",
         json::array({{{"type", "CharacterController"}, {"height", 1}, {"radius", 0.3f}},
                      {{"type", "XiongMove"}}})},
        {"children", json::array({body})}};
    json player = Object("player", {0, 100, 0});
    player["tag"] = "Player";
    w.Load({{"objects", json::array({player, creature})}});
    w.Step();
    xiong = w.Find("Xiong");
  }
  Vec3 Pos() const { return xiong->transform().position(); }
  // True only if there is at least one renderer and none is disabled, so a single disabled one
  // makes it false. Renderers on inactive objects are looked at too.
  bool Visible() const {
    std::vector<dh::MeshRenderer*> all;
    xiong->GetComponentsInChildren<dh::MeshRenderer>(all, true);
    bool on = !all.empty();
    for (auto* r : all) on = on && r->enabled();
    return on;
  }
  PlayerTestWorld w;
  GameObject* xiong = nullptr;
};

TEST_F(CreatureTest, FiftyUnitsBelowItWalksOn) {
  const Vec3 a = Pos();
  // A gap of exactly 50 still counts as near. With no floor in the scene, an unchanged height also
  // shows that nothing pulls the creature down.
  w.StepFor(1);
  EXPECT_NEAR(Horizontal(a, Pos()), 6, 0.05f);
  EXPECT_NEAR(Pos().y, 50, 1e-3f) << "no gravity";
  EXPECT_TRUE(Visible());
}

TEST_F(CreatureTest, At50_01ItIsPutTenAboveThePlayerHiddenAndStillForTenSeconds) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    // The player moves each round, so the new place must be taken relative to the player and not
    // to the origin.
    w.Find("player")->transform().SetPosition({10.0f * round, 100, -5.0f * round});
    // 49.99 against 100 is just past the limit, so one frame is enough to trigger the move.
    xiong->transform().SetPosition({0, 100 - 50.01f, 0});
    w.Step();
    const Vec3 p = Pos();
    const Vec3 player = w.Find("player")->transform().position();
    EXPECT_NEAR(p.y, player.y + 10, 1e-4f);
    EXPECT_GE(p.x - player.x, -20);
    EXPECT_LE(p.x - player.x, 19);
    EXPECT_GE(p.z - player.z, -20);
    EXPECT_LE(p.z - player.z, 19);
    // The player stands on whole coordinates, so a whole offset gives a whole x.
    EXPECT_EQ(p.x, std::floor(p.x)) << "whole units";
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(xiong->GetComponent<dh::CharacterController>()->enabled());
    // Stops just short of the ten seconds; the 0.2 s further down then crosses them.
    w.StepFor(9.9f);
    EXPECT_LT(Vec3::Distance(p, Pos()), 1e-5f) << "still while hidden";
    EXPECT_FALSE(Visible());
    w.StepFor(0.2f);
    EXPECT_TRUE(Visible());
    const Vec3 shown = Pos();
    w.StepFor(0.5f);
    EXPECT_NEAR(Horizontal(shown, Pos()), 6 * 0.5f, 0.05f) << "walking again";
  }
}

}  // namespace
}  // namespace dhtest
