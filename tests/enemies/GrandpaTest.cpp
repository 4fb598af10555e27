// The grandpa as a guard: he keeps his post, answers the alarm and comes back, searching once
// more near the post on the way; targets next to the post give way to the post itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EnemyFixture.h"
#include "core/Log.h"
#include "enemies/HumanPa.h"
#include "state/VariblesGlobal.h"

namespace enemytest {
namespace {

using duskhouse::HumanPa;
using duskhouse::VariblesGlobal;

const Vec3 kPost(-4, 0, -4);

// A 20 x 20 m room; the grandpa starts on his post; the player stands at `player`.
void LoadPost(EnemyWorld& w, Vec3 player, Json overrides = Json()) {
  Json objects = Json::array(
      {Floor({0, 0, 0}, {20, 0.2f, 20}), Wall("N", {0, 1.5f, 10}, {20, 3, 0.2f}),
       Wall("S", {0, 1.5f, -10}, {20, 3, 0.2f}), Wall("E", {10, 1.5f, 0}, {0.2f, 3, 20}),
       Wall("W", {-10, 1.5f, 0}, {0.2f, 3, 20}), Player(player),
       Enemy("Enemies/GrandPA", kPost, 45, overrides), Marker("PosGrandPA", kPost)});
  for (const Json& o : CatchObjects({8, 0, -8})) objects.push_back(o);
  w.Load("game", objects);
}

float FromPost(EnemyWorld& w) {
  return Vec3::Distance(w.Find("GrandPA")->transform().position(), kPost);
}

TEST(Grandpa, WithoutASightingOrAlarmHeNeverLeavesThePost) {
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;
  LoadPost(w, {7, 0, 7});
  auto& pa = w.Get<HumanPa>("GrandPA");
  EXPECT_EQ(w.Find("PosGrandPA"), nullptr) << "the marker goes at scene start";
  EXPECT_EQ(pa.DefaultPosition, kPost);
  EXPECT_EQ(pa.HumanPAPos, kPost);
  float farthest = 0;
  for (int i = 0; i < 1500; ++i) {  // 30 s
    w.Step(1);
    farthest = std::max(farthest, FromPost(w));
    ASSERT_TRUE(HumanPa::CameraPosition);
    ASSERT_EQ(pa.State, 0);
  }
  EXPECT_LT(farthest, 0.1f);
  EXPECT_EQ(pa.AnimT2, "idle");
  EXPECT_EQ(HumanPa::PositionGo, kPost);
}

TEST(Grandpa, TheAlarmSendsHimToThePlayerAndHeComesBackSearchingOnceMore) {
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;  // hidden: only the alarm tells him where
  const Vec3 player(6, 0, 6);
  LoadPost(w, player);
  auto& pa = w.Get<HumanPa>("GrandPA");
  HumanPa::State2 = 1;
  w.Step(1);
  EXPECT_EQ(HumanPa::State2, 0) << "he takes the alarm";
  EXPECT_EQ(HumanPa::PositionGo, player);

  // Walks there (the post's flag drops once he is more than 1 m away) and searches.
  ASSERT_TRUE(w.StepUntil([&] { return pa.State == 1; }, 20.0f));
  EXPECT_FALSE(HumanPa::CameraPosition);
  EXPECT_LE(Vec3::Distance(w.Find("GrandPA")->transform().position(), player), 2.0f);
  // After five seconds, back towards the post.
  ASSERT_TRUE(w.StepUntil([&] { return pa.State == 0; }, 5.1f));
  EXPECT_EQ(HumanPa::PositionGo, kPost);
  // Within 2 m of the post but more than 1 m from it: one more search, walking on meanwhile.
  ASSERT_TRUE(w.StepUntil([&] { return pa.State == 1; }, 20.0f));
  EXPECT_LE(FromPost(w), 2.0f);
  EXPECT_GT(FromPost(w), 1.0f);
  EXPECT_FALSE(HumanPa::CameraPosition);
  ASSERT_TRUE(w.StepUntil([&] { return pa.State == 0; }, 5.1f));
  w.Step(5);
  EXPECT_LE(FromPost(w), 1.0f);
  EXPECT_TRUE(HumanPa::CameraPosition);
  EXPECT_EQ(pa.AnimT2, "idle");
  // And there he stays.
  w.StepUntil([] { return false; }, 10.0f);
  EXPECT_EQ(pa.State, 0);
  EXPECT_LE(FromPost(w), 1.0f);
}

TEST(Grandpa, ATargetBesideThePostIsReplacedByThePost) {
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;
  LoadPost(w, {7, 0, 7});
  auto& pa = w.Get<HumanPa>("GrandPA");
  w.Step(5);
  HumanPa::PositionGo = kPost + Vec3(1.5f, 0, 0);
  w.Step(1);
  EXPECT_EQ(HumanPa::PositionGo, kPost);
  EXPECT_EQ(pa.State, 0);
  w.Step(50);
  EXPECT_LT(FromPost(w), 0.1f);
}

TEST(Grandpa, SeenAtTwoAndAHalfMetresHeWalksAndCatchesWithinTwo) {
  dh::LogCapture log;
  EnemyWorld w;
  // 2.5 m from him along his forward (he faces 45 degrees).
  LoadPost(w, kPost + Vec3(1.7678f, 0, 1.7678f));
  auto& pa = w.Get<HumanPa>("GrandPA");
  EXPECT_EQ(VariblesGlobal::PaSee, 1);
  EXPECT_EQ(pa.State, 0);
  EXPECT_EQ(pa.AnimT2, "walk");
  EXPECT_TRUE(w.StepUntil([&] { return pa.State == 3; }, 2.0f));
}

TEST(Grandpa, StuckForSixSecondsHeGivesUpTheTargetForThePost) {
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;
  LoadPost(w, {7, 0, 7},
           Json{{"components", Json::array({{{"type", "NavMeshAgent"}, {"speed", 0}}})}});
  const Vec3 target(6, 0, -6);
  HumanPa::PositionGo = target;
  w.Step(295);  // 5.9 s
  EXPECT_EQ(HumanPa::PositionGo, target);
  w.Step(10);
  EXPECT_EQ(HumanPa::PositionGo, kPost);
}

}  // namespace
}  // namespace enemytest
