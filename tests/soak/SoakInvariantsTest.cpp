// Each of the soak's invariants fails when its rule is broken on a small level (a floor with
// a navmesh, the player, an enemy that walks, a camera, a canvas), and holds when it is not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "SoakInvariants.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "nav/NavMeshAgent.h"
#include "nav/Navigation.h"
#include "platform/storage/TempDir.h"
#include "state/VariblesGlobal.h"

namespace {

using dh::Vec3;
using duskhouse::VariblesGlobal;
using duskhouse::soak::SoakInvariants;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The floor's box is 0.2 thick and centred on y 0, so its top is at 0.1, the height GrandMA starts
// at. It is flagged static because the checker takes the level's extent from static box colliders:
// x and z run from -10 to 10, and the 3 metre margin widens that to 13.
nlohmann::json Level() {
  return nlohmann::json::parse(R"({"objects": [
    {"name": "Floor", "static": true, "position": [0, 0, 0],
     "components": [{"type": "BoxCollider", "size": [20, 0.2, 20]}]},
    {"name": "FPSController", "position": [0, 1, 0]},
    {"name": "GrandMA", "position": [3, 0.1, 3], "components": [{"type": "NavMeshAgent"}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Canvas"}
  ], "settings": {}})");
}

// The members are public because the breach table's lambdas reach into the fixture from outside
// the class.
class SoakInvariantsTest : public ::testing::Test {
 public:
  // Builds a world that breaks no rule, so whatever a test changes afterwards is the one thing the
  // checker can object to. Index comes last because it looks up the player, agents, cameras and
  // bounds in the loaded scene.
  void SetUp() override {
    VariblesGlobal::ResetToStartValues();
    duskhouse::RegisterAllComponents();
    world = std::make_unique<dh::World>();
    dh::EngineOptions options;
    options.dataDir = dir.path();
    dh::InstallEngineSystems(*world, options);
    world->scenes().AddScene("level", Level());
    ASSERT_TRUE(world->scenes().LoadScene("level"));
    for (int i = 0; i < 3; ++i) world->step(0.02f);
    ASSERT_NE(world->Get<dh::Navigation>()->navMesh(), nullptr) << "the floor gives a mesh";
    invariants = std::make_unique<SoakInvariants>(*world);
    invariants->Index();
  }
  // The checker holds a reference to the world, so it goes first. The globals are static and
  // outlive the world; without the reset, an item in hand or a PlayerHide of 2 would still be
  // there for other tests in the process.
  void TearDown() override {
    invariants.reset();
    world.reset();
    VariblesGlobal::ResetToStartValues();
  }
  dh::GameObject& Get(const char* name) {
    dh::GameObject* go = world->Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }

  dh::test::TempDir dir;
  dh::LogCapture log;
  std::unique_ptr<dh::World> world;
  std::unique_ptr<SoakInvariants> invariants;
};

TEST_F(SoakInvariantsTest, AQuietLevelWithAnItemInHandAndOneNoticeHolds) {
  VariblesGlobal::SelectObject = "KeyRed";
  VariblesGlobal::PlayerHide = 1;
  world->CreateGameObject("infobox", &Get("Canvas").transform());
  EXPECT_EQ(invariants->enemyCount(), 1);
  EXPECT_TRUE(invariants->hasBounds());
  for (int i = 0; i < 400; ++i) {  // past a full count of the notice boxes
    world->step(0.02f);
    std::string broken;
    ASSERT_TRUE(invariants->Check(broken)) << "frame " << i << ": " << broken;
  }
  EXPECT_GT(invariants->enemiesOnMesh(), 0);
  // The hand is never emptied, so each of the 400 checks has to count one held frame.
  EXPECT_EQ(invariants->heldFrames(), 400);
}

// One row of the table: breakIt runs on the fixture after SetUp, and the check that follows must
// fail with expected somewhere in its text. what becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct Breach {
  const char* what;
  std::function<void(SoakInvariantsTest&)> breakIt;
  const char* expected;  // in the description of what broke
};

class SoakInvariantBreach : public SoakInvariantsTest,
                            public ::testing::WithParamInterface<Breach> {};

TEST_P(SoakInvariantBreach, FailsWithWhatBroke) {
  GetParam().breakIt(*this);
  std::string broken;
  EXPECT_FALSE(invariants->Check(broken));
  EXPECT_NE(broken.find(GetParam().expected), std::string::npos) << broken;
}

// In the first row, keyred differs only by case from the KeyRed that holds in the quiet level, so
// it also pins down that catalogue names are matched with case.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, SoakInvariantBreach,
    ::testing::Values(
        Breach{"HeldItemNotInCatalogue",
               [](SoakInvariantsTest&) { VariblesGlobal::SelectObject = "keyred"; },
               "'keyred' is not in the hand's catalogue"},
        Breach{"PlayerHideTwo", [](SoakInvariantsTest&) { VariblesGlobal::PlayerHide = 2; },
               "PlayerHide is 2"},
        Breach{"PlayerHideNegative", [](SoakInvariantsTest&) { VariblesGlobal::PlayerHide = -1; },
               "PlayerHide is -1"},
        Breach{"TwoNoticesUnderTheCanvas",
               [](SoakInvariantsTest& t) {
                 t.world->CreateGameObject("infobox", &t.Get("Canvas").transform());
                 t.world->CreateGameObject("infobox", &t.Get("Canvas").transform());
                 std::string broken;
                 t.invariants->Check(broken);  // the first check counts the whole tree
               },
               "2 notice boxes"},
        Breach{"NoticesInTwoPlaces",
               [](SoakInvariantsTest& t) {
                 t.world->CreateGameObject("infobox", &t.Get("Canvas").transform());
                 // This box has no parent, so a count that looked under the canvas alone would
                 // find one and let it pass.
                 t.world->CreateGameObject("infobox");
               },
               "2 notice boxes"},
        Breach{"PlayerPositionNaN",
               [](SoakInvariantsTest& t) {
                 t.Get("FPSController").transform().SetPosition(Vec3(kNaN, 1, 0));
               },
               "the player's position"},
        Breach{"PlayerFellOutAndStayedOut",
               [](SoakInvariantsTest& t) {
                 t.Get("FPSController").transform().SetPosition(Vec3(0, -40, 0));
                 std::string broken;
                 // This check is the one that notices the player outside and starts the respawn
                 // clock; without it, the check in the test body would be the first to see him
                 // there and would still grant the grace time.
                 EXPECT_TRUE(t.invariants->Check(broken)) << "a respawn may still come";
                 // 250 steps of 0.02 are 5 seconds of game time, past the 4 allowed, so the next
                 // check has to fail.
                 for (int i = 0; i < 250; ++i) t.world->step(0.02f);
               },
               "outside the level"},
        Breach{"EnemyWalkedOffTheMesh",
               [](SoakInvariantsTest& t) {
                 // A script puts him where no mesh is; the agent is warped back only later.
                 t.Get("GrandMA").transform().SetPosition(Vec3(40, 0.1f, 40));
               },
               "from the navmesh"},
        Breach{"EnemyPositionNaN",
               [](SoakInvariantsTest& t) {
                 t.Get("GrandMA").transform().SetPosition(Vec3(0, kNaN, 0));
               },
               "enemy 'GrandMA' is at"},
        Breach{"CameraPositionInfinite",
               [](SoakInvariantsTest& t) {
                 t.Get("Main Camera")
                     .transform()
                     .SetPosition(Vec3(std::numeric_limits<float>::infinity(), 0, 0));
               },
               "camera 'Main Camera'"}),
    [](const ::testing::TestParamInfo<Breach>& info) { return std::string(info.param.what); });

TEST_F(SoakInvariantsTest, APlayerRespawnedInTimeIsInsideAgain) {
  dh::Transform& player = Get("FPSController").transform();
  player.SetPosition(Vec3(0, -40, 0));
  for (int i = 0; i < 100; ++i) {  // two seconds out
    world->step(0.02f);
    std::string broken;
    ASSERT_TRUE(invariants->Check(broken)) << broken;
  }
  player.SetPosition(Vec3(1, 1, 1));
  for (int i = 0; i < 400; ++i) {
    world->step(0.02f);
    std::string broken;
    ASSERT_TRUE(invariants->Check(broken)) << broken;
    // Set after this frame's check, so the second outing is first seen at frame 11 and last at
    // frame 150, about 2.8 seconds. Added to the first outing's 2 seconds that is more than the 4
    // allowed, so the test passes only if the return in between cleared the clock.
    if (i == 10) player.SetPosition(Vec3(0, -40, 0));  // out again: the clock starts anew
    if (i == 150) player.SetPosition(Vec3(1, 1, 1));
  }
}

}  // namespace
