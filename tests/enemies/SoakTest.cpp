// The three enemies together in one house for 10,000 frames, with a player walking his rounds
// and shooting at them now and then: catches, respawns, stuns and the meat all happen, and no
// position ever turns into NaN or leaves the navmesh.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "core/Log.h"
#include "enemies/DogGrandpa.h"
#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"
#include "nav/NavMeshAgent.h"
#include "physics/CharacterController.h"
#include "state/VariblesGlobal.h"

namespace enemytest {
namespace {

using duskhouse::DogGrandpa;
using duskhouse::HumanMa;
using duskhouse::HumanPa;
using duskhouse::VariblesGlobal;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Two rooms joined by a doorway, 30 x 20 m, with everything the three look for.
Json House() {
  Json objects = Json::array({
      Floor({0, 0, 0}, {30, 0.2f, 20}),
      Wall("N", {0, 1.5f, 10}, {30, 3, 0.2f}),
      Wall("S", {0, 1.5f, -10}, {30, 3, 0.2f}),
      Wall("E", {15, 1.5f, 0}, {0.2f, 3, 20}),
      Wall("W", {-15, 1.5f, 0}, {0.2f, 3, 20}),
      Wall("DividerSouth", {0, 1.5f, -5.75f}, {0.2f, 3, 8.5f}),
      Wall("DividerNorth", {0, 1.5f, 5.75f}, {0.2f, 3, 8.5f}),
      Player({-12, 0, -7}),
      Enemy("Enemies/GrandMA", {-8, 0, 6}),
      Enemy("Enemies/GrandPA", {10, 0, -6}),
      Marker("PosGrandPA", {10, 0, -6}),
      Enemy("Enemies/DogGrandPa", {10, 0, 6}),
      Marker("gm_meat", {3, 0, 1}),
  });
  const char* patrol[] = {"table45", "ChairMainRoom", "pumpkin371", "kitchenFridge", "sideTable_4"};
  const Vec3 patrolAt[] = {{-12, 0, 8}, {-4, 0, -8}, {-12, 0, -2}, {6, 0, 2}, {12, 0, -8}};
  for (int i = 0; i < 5; ++i) objects.push_back(Marker(patrol[i], patrolAt[i]));
  const Vec3 dogPoints[] = {{4, 0, 8}, {13, 0, -2}, {-6, 0, 8}, {-13, 0, -8}};
  for (int i = 0; i < 4; ++i) objects.push_back(Marker("DogPos" + std::to_string(i), dogPoints[i]));
  for (const Json& o : CatchObjects({-13, 0, -8})) objects.push_back(o);
  return objects;
}

TEST(EnemySoak, ThreeEnemiesAWalkingPlayerAndShotsForTenThousandFrames) {
  dh::LogCapture log;
  EnemyWorld w;
  VariblesGlobal::game2_PosGrandPA = 1;
  // After a meal the meat goes back to a far corner, so the dog returns to its rounds.
  VariblesGlobal::game2_meatCoor = {-14, 0, 9.5f};
  w.Load("game", House());
  const char* enemies[] = {"GrandMA", "GrandPA", "DogGrandPa"};

  // The player walks a loop through both rooms; every 25 s, when he is free, he fires at the
  // nearest enemy.
  dh::GameObject* player = &w.player();
  auto* controller = player->GetComponent<dh::CharacterController>();
  const Vec3 route[] = {{-12, 0, -7}, {-2, 0, 0}, {12, 0, 3}, {12, 0, -8}, {2, 0, 0}, {-12, 0, 7}};
  int leg = 0;
  int shots = 0;
  w.Script().onFixedUpdate = [&] {
    if (VariblesGlobal::PlayerHide != 0) return;  // caught: he cannot move
    const float dt = w.world.time().deltaTime();
    Vec3 to = route[leg] - player->transform().position();
    to.y = 0;
    if (to.magnitude() < 0.5f) leg = (leg + 1) % 6;
    controller->Move(to.normalized() * (2.0f * dt) + Vec3(0, -1.0f * dt, 0));
  };
  w.Script().onUpdate = [&] {
    const float t = w.world.time().time();
    if (t < 25.0f * static_cast<float>(shots + 1) || VariblesGlobal::PlayerHide != 0) return;
    ++shots;
    const Vec3 me = player->transform().position();
    dh::GameObject* target = nullptr;
    for (const char* name : enemies) {
      dh::GameObject* e = w.Find(name);
      if (e && (!target || Vec3::Distance(e->transform().position(), me) <
                               Vec3::Distance(target->transform().position(), me)))
        target = e;
    }
    if (target) w.Shoot(me + Vec3(0, 1.0f, 0), target->transform().position() + Vec3(0, 0.6f, 0));
  };

  int stunned = 0, eating = 0, walking = 0;
  for (int frame = 0; frame < 10000; ++frame) {
    w.Step(1);
    ASSERT_TRUE(Finite(player->transform().position())) << "frame " << frame;
    for (const char* name : enemies) {
      dh::GameObject* e = w.Find(name);
      ASSERT_NE(e, nullptr) << name;
      const Vec3 p = e->transform().position();
      ASSERT_TRUE(Finite(p)) << name << " at frame " << frame;
      ASSERT_TRUE(e->GetComponent<dh::NavMeshAgent>()->isOnNavMesh())
          << name << " at frame " << frame;
      ASSERT_LT(std::fabs(p.y), 0.3f) << name << " left the floor at frame " << frame;
      ASSERT_TRUE(std::fabs(p.x) < 15 && std::fabs(p.z) < 10)
          << name << " left the house at frame " << frame;
    }
    stunned += w.Get<HumanMa>("GrandMA").State == 2 || w.Get<HumanPa>("GrandPA").State == 2 ||
               w.Get<DogGrandpa>("DogGrandPa").State == 2;
    eating += w.Get<DogGrandpa>("DogGrandPa").State == 5;
    walking += w.Get<HumanMa>("GrandMA").State == 0;
  }
  // The run really went through the enemies' states.
  EXPECT_GT(VariblesGlobal::Death, 0) << "catches happened";
  EXPECT_GT(stunned, 0) << "shots landed";
  EXPECT_GT(eating, 0) << "the dog found the meat";
  EXPECT_GT(walking, 200) << "the granny walked between catches";
  EXPECT_TRUE(Finite(HumanMa::PositionGo) && Finite(HumanPa::PositionGo) &&
              Finite(DogGrandpa::PositionGo));
}

}  // namespace
}  // namespace enemytest
