// The granny between catches: the chase, noise and patrol targets, and when standing still
// counts as being stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "enemies/DogGrandpa.h"
#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"
#include "nav/NavMeshAgent.h"
#include "state/Noise.h"
#include "state/VariblesGlobal.h"

namespace enemytest {
namespace {

using duskhouse::HumanMa;
using duskhouse::VariblesGlobal;

struct Patrol {
  const char* name;
  Vec3 at;
};
const Patrol kGamePatrol[] = {{"table45", {6, 0, 6}},
                              {"ChairMainRoom", {-6, 0, 6}},
                              {"pumpkin371", {-6, 0, -6}},
                              {"kitchenFridge", {6, 0, -6}},
                              {"sideTable_4", {0, 0, 8}}};
const Patrol kGame2Patrol[] = {{"campfireStones", {6, 0, 6}},
                               {"treeStump1", {-6, 0, 6}},
                               {"Stairs758", {-6, 0, -6}},
                               {"treeStump2", {6, 0, -6}}};

// A closed 20 x 20 m room with the granny at `at`, the player hidden far from her, and the
// patrol objects of `scene` ("game", "game2" or another name).
Json Room(const std::string& scene, Vec3 at, Json grannyOverrides = Json()) {
  Json objects = Json::array(
      {Floor({0, 0, 0}, {20, 0.2f, 20}), Wall("N", {0, 1.5f, 10}, {20, 3, 0.2f}),
       Wall("S", {0, 1.5f, -10}, {20, 3, 0.2f}), Wall("E", {10, 1.5f, 0}, {0.2f, 3, 20}),
       Wall("W", {-10, 1.5f, 0}, {0.2f, 3, 20}), Player({9, 0, -9}),
       Enemy("Enemies/GrandMA", at, 0, grannyOverrides)});
  if (scene == "game")
    for (const Patrol& p : kGamePatrol) objects.push_back(Marker(p.name, p.at));
  if (scene == "game2")
    for (const Patrol& p : kGame2Patrol) objects.push_back(Marker(p.name, p.at));
  for (const Json& o : CatchObjects({0, 0, -9})) objects.push_back(o);
  return objects;
}

bool IsGamePatrolTarget(Vec3 p) {
  return std::any_of(std::begin(kGamePatrol), std::end(kGamePatrol),
                     [&](const Patrol& t) { return Vec3::Distance(t.at, p) < 1e-4f; });
}

float Distance(EnemyWorld& w, const char* a, const char* b) {
  return Vec3::Distance(w.Find(a)->transform().position(), w.Find(b)->transform().position());
}

TEST(Granny, SeenAtThreeMetresSheChasesAndCatchesOnlyWithinTwo) {
  EnemyWorld w;
  HumanMa::PositionGo = Vec3();
  Json objects = Json::array(
      {Floor({0, 0, 0}, {20, 0.2f, 20}), Player({0, 0, 3}), Enemy("Enemies/GrandMA", {})});
  for (const Json& o : CatchObjects({0, 0, -9})) objects.push_back(o);
  w.Load("room", objects);
  auto& granny = w.Get<HumanMa>("GrandMA");
  EXPECT_EQ(VariblesGlobal::MaSee, 1);
  EXPECT_EQ(granny.State, 0);
  EXPECT_LT(Vec3::Distance(HumanMa::PositionGo, {0, 0, 3}), 1e-4f);
  // The player stands still, so the distance before a frame is the one her sight measures.
  float previous = 0;
  bool caught = false;
  for (int i = 0; i < 150 && !caught; ++i) {
    const float before = Distance(w, "GrandMA", "FPSController");
    w.Step(1);
    if (granny.State == 3) {
      caught = true;
      EXPECT_LE(before, 2.0f);
      EXPECT_GT(previous, 2.0f) << "no catch while he was farther than 2 m";
    } else {
      ASSERT_EQ(granny.State, 0);
      previous = before;
    }
  }
  EXPECT_TRUE(caught);
}

TEST(Granny, NoiseSendsHerWalkingButASearchEndsOnAPatrolTarget) {
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;  // hidden in a cabinet: only the noise tells her anything
  w.Load("game", Room("game", {5, 0, 5}));
  auto& granny = w.Get<HumanMa>("GrandMA");
  // Her first target, "table45", lies within 2 m of her: she searches at once.
  ASSERT_EQ(granny.State, 1);
  EXPECT_FLOAT_EQ(granny.TimerSearch, 5.0f);
  w.Step(1);
  EXPECT_EQ(granny.AnimT2, "search");

  // A noise while she searches does not move her, and the end of the search replaces it.
  const Vec3 noise(-7, 0, -2);
  HumanMa::PositionGo = noise;
  w.Step(240);  // 4.8 s
  EXPECT_EQ(granny.State, 1);
  EXPECT_EQ(HumanMa::PositionGo, noise);
  ASSERT_TRUE(w.StepUntil([&] { return granny.State == 0; }, 0.5f));
  EXPECT_TRUE(IsGamePatrolTarget(HumanMa::PositionGo));

  // A noise while she walks is where she goes, and searches on arrival.
  HumanMa::PositionGo = noise;
  ASSERT_TRUE(w.StepUntil([&] { return granny.State == 1; }, 20.0f));
  EXPECT_LE(Vec3::Distance(w.Find("GrandMA")->transform().position(), noise), 2.0f);
}

// Noise::Make is how the crates, the barrel, the wall and the hiding places call: of the
// family only she comes; the grandpa keeps his post and the dog its master.
TEST(Granny, OfTheFamilyOnlySheHearsANoise) {
  EnemyWorld w;
  const Vec3 post(1, 0, 2), master(-3, 0, 4), noise(4, 0, -6);
  HumanMa::PositionGo = Vec3();
  duskhouse::HumanPa::PositionGo = post;
  duskhouse::DogGrandpa::PositionGo = master;
  duskhouse::Noise::Make(noise);
  EXPECT_EQ(HumanMa::PositionGo, noise);
  EXPECT_EQ(duskhouse::HumanPa::PositionGo, post);
  EXPECT_EQ(duskhouse::DogGrandpa::PositionGo, master);
  EXPECT_EQ(duskhouse::HumanPa::State2, 0) << "no alarm either";
}

TEST(Granny, FirstAndLaterTargetsComeFromTheScenesPatrolSet) {
  dh::LogCapture log;
  struct SceneCase {
    const char* scene;
    Vec3 first;  // PositionGo after the first frame
  };
  const Vec3 untouched(1, 2, 3);
  for (const SceneCase& c : {SceneCase{"game", {6, 0, 6}}, SceneCase{"game2", {-6, 0, -6}},
                             SceneCase{"attic", untouched}}) {
    SCOPED_TRACE(c.scene);
    EnemyWorld w;
    VariblesGlobal::PlayerHide = 1;
    HumanMa::PositionGo = untouched;
    w.Load(c.scene,
           Room(c.scene, {0, 0, 0},
                Json{{"components", Json::array({{{"type", "NavMeshAgent"}, {"speed", 0}}})}}));
    EXPECT_LT(Vec3::Distance(HumanMa::PositionGo, c.first), 1e-4f);
    // Stuck where she stands, she keeps drawing patrol targets: each from the scene's own set.
    std::vector<Vec3> drawn;
    for (int i = 0; i < 6; ++i) {
      w.StepUntil([] { return false; }, 6.1f, 0.1f);
      drawn.push_back(HumanMa::PositionGo);
    }
    for (Vec3 p : drawn) {
      if (std::string(c.scene) == "game") {
        EXPECT_TRUE(IsGamePatrolTarget(p));
      } else if (std::string(c.scene) == "game2") {
        EXPECT_TRUE(std::any_of(std::begin(kGame2Patrol), std::end(kGame2Patrol),
                                [&](const Patrol& t) { return Vec3::Distance(t.at, p) < 1e-4f; }));
      } else {
        EXPECT_EQ(p, untouched);
      }
    }
  }
}

TEST(Granny, SixSecondsStillWhileWalkingPicksANewPatrolTarget) {
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;
  // An agent that cannot move: she stands still in state 0 however she is sent.
  w.Load("game",
         Room("game", {0, 0, 0},
              Json{{"components", Json::array({{{"type", "NavMeshAgent"}, {"speed", 0}}})}}));
  auto& granny = w.Get<HumanMa>("GrandMA");
  const Vec3 noise(-8, 0, 0);
  HumanMa::PositionGo = noise;
  w.Step(290);  // 5.8 s
  EXPECT_EQ(granny.State, 0);
  EXPECT_EQ(HumanMa::PositionGo, noise);
  EXPECT_EQ(granny.AnimT2, "idle");
  EXPECT_EQ(w.Find("GrandMA")->GetComponent<dh::AudioSource>()->volume, 0.0f)
      << "no steps while standing";
  EXPECT_GT(granny.TimerZastryala, 5.7f);
  w.Step(15);  // past 6 s
  EXPECT_TRUE(IsGamePatrolTarget(HumanMa::PositionGo));
  EXPECT_LT(granny.TimerZastryala, 0.3f);
}

TEST(Granny, StandingStillWhileSearchingOrStunnedIsNotBeingStuck) {
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;
  w.Load("game", Room("game", {5, 0, 5}));
  auto& granny = w.Get<HumanMa>("GrandMA");
  ASSERT_EQ(granny.State, 1);
  for (int i = 0; i < 240; ++i) {  // the search, 4.8 s
    w.Step(1);
    ASSERT_EQ(granny.TimerZastryala, 0.0f);
  }
  granny.State = 2;  // stunned, frozen where she stands
  granny.TimerDie = 30;
  for (int i = 0; i < 500; ++i) {  // 10 s
    w.Step(1);
    ASSERT_EQ(granny.State, 2);
    ASSERT_EQ(granny.TimerZastryala, 0.0f);
  }
}

TEST(Granny, WalkingAtSixtyFramesASecondIsNeverStuck) {
  for (int mode : {1, 3}) {  // classic speed and easy mode's slow 1.8 m/s
    SCOPED_TRACE(mode);
    EnemyWorld w;
    VariblesGlobal::GameMode = mode;
    VariblesGlobal::PlayerHide = 1;
    w.Load("game", Room("game", {0, 0, 0}));
    auto& granny = w.Get<HumanMa>("GrandMA");
    float longest = 0;
    int walkingFrames = 0;
    for (int i = 0; i < 60 * 60; ++i) {
      w.world.step(1.0f / 60.0f);
      longest = std::max(longest, granny.TimerZastryala);
      if (granny.State == 0) ++walkingFrames;
    }
    EXPECT_GT(walkingFrames, 60 * 15) << "she spent a good part of the minute walking";
    EXPECT_LT(longest, 0.5f) << "only the first steps from rest are slower than 1 cm a frame";
  }
}

}  // namespace
}  // namespace enemytest
