// The grandpa's dog: following the grandpa until his marker is passed, the patrol points by
// the dark-key door and the held item, the meat, and what a catch leads to.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EnemyFixture.h"
#include "core/Log.h"
#include "enemies/DogGrandpa.h"
#include "menus/VariblesGlobalText.h"
#include "nav/NavMeshAgent.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"

namespace enemytest {
namespace {

using duskhouse::DogGrandpa;
using duskhouse::VariblesGlobal;
using duskhouse::VariblesGlobalText;

const Vec3 kPoints[4] = {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}};

// A 24 x 24 m yard with the dog, its four points, a plain "GrandPA" figure and, when asked,
// the meat and the dark-key door.
Json Yard(Vec3 dog, Vec3 player, Json extra = Json::array()) {
  Json objects = Json::array({Floor({0, 0, 0}, {24, 0.2f, 24}), Player(player),
                              Enemy("Enemies/DogGrandPa", dog), Marker("GrandPA", {0, 0, 9})});
  for (int i = 0; i < 4; ++i) objects.push_back(Marker("DogPos" + std::to_string(i), kPoints[i]));
  for (const Json& o : CatchObjects({0, 0, -10})) objects.push_back(o);
  for (const Json& o : extra) objects.push_back(o);
  return objects;
}

int PointIndex(Vec3 p) {
  for (int i = 0; i < 4; ++i)
    if (Vec3::Distance(p, kPoints[i]) < 1e-4f) return i;
  return -1;
}

// Makes the dog pick `n` new targets, one a frame, and gathers which points they were.
std::set<int> Draws(EnemyWorld& w, int n) {
  auto& dog = w.Get<DogGrandpa>("DogGrandPa");
  std::set<int> seen;
  for (int i = 0; i < n; ++i) {
    dog.State = 1;
    dog.TimerSearch = 0;
    w.Step(1);
    seen.insert(PointIndex(DogGrandpa::PositionGo));
  }
  return seen;
}

TEST(Dog, FollowsTheGrandpaUntilHisMarkerIsPassedThenPatrolsItsPoints) {
  dh::LogCapture log;
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;
  w.Load("game2", Yard({0, 0, -6}, {11, 0, 11}));
  auto& dog = w.Get<DogGrandpa>("DogGrandPa");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w.Find("DogPos" + std::to_string(i)), nullptr);
  EXPECT_EQ(DogGrandpa::PositionGo, Vec3(0, 0, 9));
  EXPECT_FLOAT_EQ(w.Get<dh::NavMeshAgent>("DogGrandPa").speed, 3.6f);
  // The grandpa walks off along the yard; the dog keeps up with him.
  dh::GameObject* pa = w.Find("GrandPA");
  w.Script().onUpdate = [&] {
    const float t = w.world.time().time();
    pa->transform().SetPosition({-8 + 16 * (0.5f - 0.5f * std::cos(t * 0.3f)), 0, 9});
  };
  w.StepUntil([] { return false; }, 8.0f);
  float farthest = 0;
  for (int i = 0; i < 1000; ++i) {
    w.Step(1);
    farthest = std::max(farthest, Vec3::Distance(pa->transform().position(),
                                                 w.Find("DogGrandPa")->transform().position()));
    ASSERT_EQ(PointIndex(DogGrandpa::PositionGo), -1) << "no patrol point while following";
  }
  EXPECT_LT(farthest, 5.0f);
  EXPECT_FLOAT_EQ(w.Get<dh::NavMeshAgent>("DogGrandPa").speed, 3.6f);

  // The grandpa reaches his place: the dog waits 5 s where it arrives next, then patrols.
  VariblesGlobal::game2_PosGrandPA = 1;
  ASSERT_TRUE(w.StepUntil([&] { return PointIndex(DogGrandpa::PositionGo) >= 0; }, 10.0f));
  ASSERT_TRUE(w.StepUntil([&] { return dog.State == 1; }, 20.0f));
  EXPECT_LE(Vec3::Distance(w.Find("DogGrandPa")->transform().position(), DogGrandpa::PositionGo),
            2.5f);
  EXPECT_FLOAT_EQ(dog.TimerSearch, 5.0f);
  EXPECT_FLOAT_EQ(w.Get<dh::NavMeshAgent>("DogGrandPa").speed, 9.0f);
}

TEST(Dog, WithTheDoorOpenItPatrolsAllFourPointsAndTheHeldItemSteersIt) {
  dh::LogCapture log;  // no door in this yard: it counts as open
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;
  VariblesGlobal::game2_PosGrandPA = 1;
  w.Load("game2", Yard({0, 0, 0}, {11, 0, 11}));
  EXPECT_EQ(Draws(w, 60), (std::set<int>{0, 1, 2, 3}));
  VariblesGlobal::SelectObject = "canoePaddle";
  EXPECT_EQ(Draws(w, 10), (std::set<int>{2}));
  VariblesGlobal::SelectObject = "Wood";
  EXPECT_EQ(Draws(w, 10), (std::set<int>{3}));
  VariblesGlobal::SelectObject = "Hammer";
  EXPECT_EQ(Draws(w, 60).size(), 4u);
}

struct NoticeCase {
  const char* what;
  float playerDistance;
  bool noticeUp;  // another notice already on screen
  bool shown;
};

TEST(Dog, EatingItTellsANearbyPlayerUnlessANoticeIsUp) {
  const NoticeCase kCases[] = {{"player within 10 m", 8, false, true},
                               {"player farther than 10 m", 12, false, false},
                               {"a notice already up", 8, true, false}};
  for (const NoticeCase& c : kCases) {
    SCOPED_TRACE(c.what);
    dh::LogCapture log;
    EnemyWorld w;
    Json extra = Json::array({Marker("gm_meat", {0, 0, 5})});
    if (c.noticeUp) extra.push_back(Marker("infobox", {}));
    // The player in plain view: an eating dog does not see him.
    w.Load("game2", Yard({0, 0, 0}, {0, 0, -c.playerDistance}, extra));
    auto& dog = w.Get<DogGrandpa>("DogGrandPa");
    EXPECT_EQ(dog.State, 5);
    EXPECT_FLOAT_EQ(dog.TimerEat, 60.0f);
    EXPECT_FLOAT_EQ(w.Get<dh::NavMeshAgent>("DogGrandPa").speed, 3.0f);
    EXPECT_EQ(VariblesGlobal::infoboxText == VariblesGlobalText::Text51, c.shown);
    // It saw him on the first frame, before it smelt the meat; the memory runs out and
    // nothing renews it while it eats.
    w.Step(250);
    EXPECT_EQ(VariblesGlobal::DogSee, 0);
    EXPECT_EQ(dog.State, 5);
    EXPECT_EQ(dog.AnimT2, "isEat") << "at the meat";
  }
}

TEST(Dog, EatingEndsAfterAMinuteOrWhenTheMeatIsTakenFarAndTheMeatGoesBack) {
  dh::LogCapture log;
  {
    // Finishing within 7 m of the meat's starting place: straight back to eating.
    EnemyWorld w;
    VariblesGlobal::PlayerHide = 1;
    VariblesGlobal::game2_meatCoor = {0, 0, 4};
    w.Load("game2", Yard({0, 0, 0}, {11, 0, 11}, Json::array({Marker("gm_meat", {0, 0, 4})})));
    auto& dog = w.Get<DogGrandpa>("DogGrandPa");
    ASSERT_EQ(dog.State, 5);
    w.StepUntil([] { return false; }, 59.5f, 0.1f);
    EXPECT_EQ(dog.State, 5);
    EXPECT_LT(dog.TimerEat, 1.0f);
    w.StepUntil([] { return false; }, 1.0f, 0.1f);
    EXPECT_EQ(dog.State, 5);
    EXPECT_GT(dog.TimerEat, 59.0f) << "a new minute began";
  }
  {
    // The meat taken more than 7 m away, its start far too: eating stops, the meat goes back.
    EnemyWorld w;
    VariblesGlobal::PlayerHide = 1;
    VariblesGlobal::game2_meatCoor = {-9, 0, 9};
    w.Load("game2", Yard({0, 0, 0}, {11, 0, 11}, Json::array({Marker("gm_meat", {0, 0, 4})})));
    auto& dog = w.Get<DogGrandpa>("DogGrandPa");
    ASSERT_EQ(dog.State, 5);
    w.Step(20);
    w.Find("gm_meat")->transform().SetPosition({9, 0, -9});
    w.Step(2);
    EXPECT_EQ(dog.State, 0);
    EXPECT_EQ(w.Find("gm_meat")->transform().position(), VariblesGlobal::game2_meatCoor);
    EXPECT_FLOAT_EQ(w.Get<dh::NavMeshAgent>("DogGrandPa").speed, 9.0f);
    w.Step(50);
    EXPECT_NE(dog.State, 5);
  }
}

Json DarkDoor(bool locked) {
  return Json{{"name", "doorKeyDark"},
              {"position", Json::array({11, 0, 0})},
              {"components", Json::array({{{"type", "Door"}, {"Lock", locked}}})}};
}

TEST(Dog, WhileTheDarkDoorIsLockedItKeepsToItsFirstTwoPoints) {
  dh::LogCapture log;
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;
  VariblesGlobal::game2_PosGrandPA = 1;
  w.Load("game2", Yard({0, 0, 0}, {11, 0, 11}, Json::array({DarkDoor(true)})));
  EXPECT_EQ(Draws(w, 60), (std::set<int>{0, 1}));
  VariblesGlobal::SelectObject = "Wood";
  EXPECT_EQ(Draws(w, 5), (std::set<int>{3}));
}

TEST(Dog, ACatchWhileTheDoorIsLockedRestartsTheChapter) {
  dh::LogCapture log;
  EnemyWorld w;
  w.world.scenes().AddScene("game2", Json{{"objects", Json::array()}});
  DogGrandpa::PositionGo = Vec3();
  w.Load("yard", Yard({0, 0, 0}, {0, 0, 1.5f}, Json::array({DarkDoor(true)})));
  auto& dog = w.Get<DogGrandpa>("DogGrandPa");
  ASSERT_EQ(dog.State, 3);
  ASSERT_TRUE(w.StepUntil([] { return VariblesGlobal::Death == 1; }, 6.0f));
  EXPECT_EQ(dog.State, 1);
  EXPECT_EQ(w.world.scenes().pendingName(), "game2");
  EXPECT_LT(Vec3::Distance(w.player().transform().position(), {0, 0, 1.5f}), 0.05f)
      << "not moved: the chapter restarts";
}

}  // namespace
}  // namespace enemytest
