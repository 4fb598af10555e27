// The wandering creature: walks on at 6 units a second while within 50 units of the player's
// height; beyond that it is put back 10 above the player, hidden and still for 10 seconds.
#include <algorithm>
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

float Horizontal(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

struct CreatureTest : ::testing::Test {
  CreatureTest() {
    // One renderer sits below another, so hiding the creature has to reach more than its first
    // child.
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
    // The player is at 100 and the creature at 50, exactly at the limit, which still counts as
    // near enough. No ground is in this scene.
    json player = Object("player", {0, 100, 0});
    player["tag"] = "Player";
    w.Load({{"objects", json::array({player, creature})}});
    w.Step();
    xiong = w.Find("Xiong");
  }
  Vec3 Pos() const { return xiong->transform().position(); }
  // True only if there is a renderer and every one found is enabled; a single disabled one already
  // gives false.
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
  w.StepFor(1);
  EXPECT_NEAR(Horizontal(a, Pos()), 6, 0.05f);
  // Nothing is below it, so with gravity a second of falling would take it about 4.9 units down.
  EXPECT_NEAR(Pos().y, 50, 1e-3f) << "no gravity";
  EXPECT_TRUE(Visible());
}

TEST_F(CreatureTest, At50_01ItIsPutTenAboveThePlayerHiddenAndStillForTenSeconds) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    // The player moves each round, so the new place is checked against where the player is now and
    // not against the origin. Five rounds also show that the wait starts afresh each time.
    w.Find("player")->transform().SetPosition({10.0f * round, 100, -5.0f * round});
    xiong->transform().SetPosition({0, 100 - 50.01f, 0});
    w.Step();
    const Vec3 p = Pos();
    const Vec3 player = w.Find("player")->transform().position();
    EXPECT_NEAR(p.y, player.y + 10, 1e-4f);
    EXPECT_GE(p.x - player.x, -20);
    EXPECT_LE(p.x - player.x, 19);
    EXPECT_GE(p.z - player.z, -20);
    EXPECT_LE(p.z - player.z, 19);
    // The player's own x is a multiple of 10, so a whole x here means the offset is whole too.
    EXPECT_EQ(p.x, std::floor(p.x)) << "whole units";
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(xiong->GetComponent<dh::CharacterController>()->enabled());
    // 9.9 seconds fall just short of the ten and the 0.2 that follow go just past them, which pins
    // the moment of return from both sides.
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

// On open ground it used to walk off the level for good, and against a fence it stood pressing:
// it stays within 30 m of the player, on the ground, and keeps moving.
struct RoamingTest : ::testing::Test {
  // Has to be called first in each test, since xiong is null until then. It is no constructor
  // because every test passes its own extra objects.
  void Load(json extra) {
    json ground = {{"name", "Ground"},
                   {"static", true},
                   {"position", {0, -0.5, 0}},
                   {"components", json::array({{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}})}};
    json creature = {
        {"name", "Xiong"},
        {"position", {4, 0.6, 0}},
        {"components", json::array({{{"type", "CharacterController"}, {"height", 1}, {"radius", 0.3f}},
                                    {{"type", "XiongMove"}}})},
        {"children", json::array({{{"name", "Body"}, {"components", json::array({{{"type", "MeshRenderer"}}})}}})}};
    json player = Object("player", {0, 1, 0});
    player["tag"] = "Player";
    json objects = json::array({ground, player, creature});
    for (json& o : extra) objects.push_back(o);
    w.Load({{"objects", objects}});
    w.Step();
    xiong = w.Find("Xiong");
  }
  // The controller is switched off while the creature is hidden, so its state tells walking from
  // waiting.
  bool Walking() const { return xiong->GetComponent<dh::CharacterController>()->enabled(); }
  PlayerTestWorld w;
  GameObject* xiong = nullptr;
};

TEST_F(RoamingTest, OnOpenGroundItStaysNearThePlayerAndOnTheGround) {
  Load(json::array());
  float farthest = 0;
  int replaced = 0;
  bool was = true;
  // 3600 frames of 1/60 second make a minute.
  for (int f = 0; f < 60 * 60; ++f) {
    w.Step(1, 1 / 60.0f);
    const Vec3 p = xiong->transform().position();
    // The player stays at x = 0, z = 0, so the distance from the origin is the distance from the
    // player.
    farthest = std::max(farthest, Horizontal(p, Vec3()));
    // Only the change from walking to hidden counts, so a wait of many frames is one replacement.
    if (was && !Walking()) {
      ++replaced;
      // The capsule is 1 high, so its centre is about 0.5 above the ground when it stands there.
      EXPECT_NEAR(p.y, 0.5f, 0.2f) << "set down on the ground, not left 10 m up";
    }
    was = Walking();
  }
  // The check sees it only once a frame, and at 6 m/s a frame carries it 0.1 past the limit.
  EXPECT_LE(farthest, duskhouse::XiongMove::kRoam + 0.2f);
  EXPECT_GE(replaced, 2) << "a minute at 6 m/s takes it past 30 m more than once";
}

TEST_F(RoamingTest, HeldUpByAFenceItTurnsAwayAndWalksOnWithinAFewSeconds) {
  // A long fence across its way, 1.5 m ahead of it.
  Load(json::array({{{"name", "Fence"}, {"static", true}, {"position", {4, 0.75, 1.5}},
                     {"components", json::array({{{"type", "BoxCollider"}, {"size", {30, 1.5, 0.1}}}})}}}));
  xiong->transform().SetEulerAngles(Vec3(0, 0, 0));  // facing the fence (+z)
  w.StepFor(1.5f);
  const Vec3 pressed = xiong->transform().position();
  // The fence's near side is at z = 1.45 and the capsule's radius is 0.3, so it is stopped near
  // 1.15.
  EXPECT_GT(pressed.z, 1.0f) << "it walked up to the fence";
  w.StepFor(3.5f);
  // Being put back would leave it hidden for ten seconds, longer than this whole test runs.
  // Walking now means that the distance below was walked and not jumped.
  EXPECT_TRUE(Walking());
  EXPECT_GT(Horizontal(pressed, xiong->transform().position()), 3.0f) << "still pressing against the fence";
}

}  // namespace
}  // namespace dhtest
