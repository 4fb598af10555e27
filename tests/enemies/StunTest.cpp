// The stun gun's projectile entering an enemy's trigger: how long each lies stunned, a second
// shot restarting the count, shots during a catch doing nothing.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "core/Log.h"
#include "enemies/DogGrandpa.h"
#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"
#include "state/VariblesGlobal.h"

namespace enemytest {
namespace {

using duskhouse::DogGrandpa;
using duskhouse::HumanMa;
using duskhouse::HumanPa;
using duskhouse::VariblesGlobal;

struct Stunnable {
  const char* prefab;
  const char* object;
  float seconds;
  float aimHeight;  // the middle of its trigger
};
const Stunnable kEnemies[] = {{"Enemies/GrandMA", "GrandMA", 120, 1.0f},
                              {"Enemies/GrandPA", "GrandPA", 200, 1.0f},
                              {"Enemies/DogGrandPa", "DogGrandPa", 5, 0.6f}};

int& StateOf(EnemyWorld& w, const Stunnable& e) {
  dh::GameObject* go = w.world.Find(e.object);
  if (auto* m = go->GetComponent<HumanMa>()) return m->State;
  if (auto* p = go->GetComponent<HumanPa>()) return p->State;
  return go->GetComponent<DogGrandpa>()->State;
}

float& TimerDieOf(EnemyWorld& w, const Stunnable& e) {
  dh::GameObject* go = w.world.Find(e.object);
  if (auto* m = go->GetComponent<HumanMa>()) return m->TimerDie;
  if (auto* p = go->GetComponent<HumanPa>()) return p->TimerDie;
  return go->GetComponent<DogGrandpa>()->TimerDie;
}

void Load(EnemyWorld& w, const Stunnable& e, Vec3 player) {
  HumanMa::PositionGo = Vec3();
  DogGrandpa::PositionGo = Vec3();
  Json objects = Json::array({Floor({0, 0, 0}, {20, 0.2f, 20}), Player(player), Enemy(e.prefab, {}),
                              Marker("PosGrandPA", {})});
  for (const Json& o : CatchObjects({8, 0, -8})) objects.push_back(o);
  w.Load("room", objects);
}

// Fires from 3 m in front and waits for the projectile to arrive.
void ShootAt(EnemyWorld& w, const Stunnable& e) {
  w.Shoot({0, e.aimHeight, 3}, {0, e.aimHeight, 0});
  w.Step(10);
}

TEST(EnemyStun, EachLiesStunnedItsOwnTimeAndASecondShotRestartsIt) {
  for (const Stunnable& e : kEnemies) {
    SCOPED_TRACE(e.object);
    dh::LogCapture log;
    EnemyWorld w;
    VariblesGlobal::PlayerHide = 1;  // the shooter is not seen
    Load(w, e, {0, 0, 6});
    const Vec3 start = w.Find(e.object)->transform().position();
    ShootAt(w, e);
    ASSERT_EQ(StateOf(w, e), 2);
    const double hit = w.world.time().timeAsDouble();
    // Halfway, a second shot: the full time again from there.
    w.StepUntil([] { return false; }, e.seconds / 2, 0.1f);
    ASSERT_EQ(StateOf(w, e), 2);
    ShootAt(w, e);
    const double second = w.world.time().timeAsDouble();
    EXPECT_NEAR(TimerDieOf(w, e), e.seconds - (second - hit - e.seconds / 2), 0.3f);
    w.StepUntil([] { return false; }, e.seconds - 0.5f, 0.1f);
    EXPECT_EQ(StateOf(w, e), 2) << "still down just before the restarted time runs out";
    EXPECT_LT(Vec3::Distance(w.Find(e.object)->transform().position(), start), 0.05f)
        << "frozen where it stood";
    ASSERT_TRUE(w.StepUntil([&] { return StateOf(w, e) != 2; }, 1.0f));
    EXPECT_EQ(StateOf(w, e), 0);
  }
}

TEST(EnemyStun, ShotsDuringTheAttackAndTheAfterCatchViewDoNothing) {
  for (const Stunnable& e : kEnemies) {
    SCOPED_TRACE(e.object);
    dh::LogCapture log;
    EnemyWorld w;
    Load(w, e, {0, 0, 1.5f});  // caught at once
    ASSERT_EQ(StateOf(w, e), 3);
    // The player stands in the line of fire: shoot from the side.
    w.Shoot({3, e.aimHeight, 0}, {0, e.aimHeight, 0});
    w.Step(10);
    EXPECT_EQ(StateOf(w, e), 3);
    EXPECT_EQ(TimerDieOf(w, e), 0.0f);
    ASSERT_TRUE(w.StepUntil([&] { return StateOf(w, e) == 4; }, 2.0f));
    w.Shoot({3, e.aimHeight, 0}, {0, e.aimHeight, 0});
    w.Step(10);
    EXPECT_EQ(StateOf(w, e), 4);
    EXPECT_EQ(TimerDieOf(w, e), 0.0f);
  }
}

TEST(EnemyStun, NearTheMeatTheDogsStunIsCutShortAndItEatsAgain) {
  dh::LogCapture log;
  EnemyWorld w;
  VariblesGlobal::PlayerHide = 1;
  DogGrandpa::PositionGo = Vec3();
  Json objects = Json::array({Floor({0, 0, 0}, {20, 0.2f, 20}), Player({0, 0, -8}),
                              Enemy("Enemies/DogGrandPa", {}), Marker("gm_meat", {5, 0, 0})});
  for (const Json& o : CatchObjects({8, 0, -8})) objects.push_back(o);
  w.Load("yard", objects);
  auto& dog = w.Get<DogGrandpa>("DogGrandPa");
  ASSERT_EQ(dog.State, 5);
  w.StepUntil([] { return false; }, 10.0f);
  ASSERT_EQ(dog.State, 5);
  ASSERT_LT(dog.TimerEat, 51.0f);
  // The shot lands; the same frame the meat takes it back to eating, for a full minute.
  const Vec3 at = w.Find("DogGrandPa")->transform().position();
  w.Shoot(at + Vec3(0, 0.6f, 3), at + Vec3(0, 0.6f, 0));
  ASSERT_TRUE(w.StepUntil([&] { return dog.TimerDie > 0; }, 1.0f));
  EXPECT_EQ(dog.State, 5);
  EXPECT_FLOAT_EQ(dog.TimerEat, 60.0f);
}

}  // namespace
}  // namespace enemytest
