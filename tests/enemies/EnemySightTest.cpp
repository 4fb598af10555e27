// The sight test of the three enemies, as a table: range, angle, the all-round radius, hiding,
// walls and the game modes. Each case is one enemy facing +z at the origin and the player
// placed by distance and angle from its forward direction; the first frame decides.
#include <gtest/gtest.h>

#include <cmath>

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

enum class Who { Granny, Grandpa, Dog };

struct SightCase {
  const char* what;
  Who who;
  int mode;        // VariblesGlobal::GameMode
  float distance;  // metres between the origins
  float angle;     // degrees from the enemy's forward, about y
  bool hidden;     // PlayerHide
  bool wall;       // a wall halfway between
  bool seen;
};

const SightCase kCases[] = {
    {"7 m directly behind her is within the all-round radius", Who::Granny, 1, 7.0f, 180, false,
     false, true},
    {"7.01 m directly behind her is not", Who::Granny, 1, 7.01f, 180, false, false, false},
    {"ahead, 50 m is still in range", Who::Granny, 1, 50.0f, 0, false, false, true},
    {"ahead, 50.05 m is out of range", Who::Granny, 1, 50.05f, 0, false, false, false},
    {"inside the angle at 30 m", Who::Granny, 1, 30.0f, 120, false, false, true},
    {"classic sees 95 degrees aside at 8 m (130)", Who::Granny, 1, 8.0f, 95, false, false, true},
    {"easy does not see 95 degrees aside at 8 m (90)", Who::Granny, 3, 8.0f, 95, false, false,
     false},
    {"hard sees 150 degrees aside at 20 m (160)", Who::Granny, 2, 20.0f, 150, false, false, true},
    {"a hidden player is not seen even at 1 m", Who::Granny, 1, 1.0f, 0, true, false, false},
    {"a wall between blocks the ray", Who::Granny, 1, 6.0f, 0, false, true, false},
    {"ghost mode never sees", Who::Granny, 0, 3.0f, 0, false, false, false},
    {"grandpa: 140 degrees aside at 20 m (150)", Who::Grandpa, 1, 20.0f, 140, false, false, true},
    {"grandpa easy: 105 degrees aside at 20 m (100)", Who::Grandpa, 3, 20.0f, 105, false, false,
     false},
    {"grandpa hard: 179 degrees aside at 20 m (180)", Who::Grandpa, 2, 20.0f, 179, false, false,
     true},
    {"grandpa: a wall between blocks the ray", Who::Grandpa, 1, 6.0f, 0, false, true, false},
    {"grandpa ghost mode never sees", Who::Grandpa, 0, 3.0f, 0, false, false, false},
    {"dog easy: 11 m behind is within its 12 m", Who::Dog, 3, 11.0f, 180, false, false, true},
    {"dog easy: 13 m behind is not", Who::Dog, 3, 13.0f, 180, false, false, false},
    {"dog easy: 20 m at 130 degrees is inside its 140", Who::Dog, 3, 20.0f, 130, false, false,
     true},
    {"dog classic: 40 m behind (210 covers all round)", Who::Dog, 1, 40.0f, 180, false, false,
     true},
    {"dog hard: 50 m behind", Who::Dog, 2, 50.0f, 180, false, false, true},
    {"dog: a hidden player is not seen at 1 m", Who::Dog, 1, 1.0f, 0, true, false, false},
    {"dog ghost mode never sees", Who::Dog, 0, 3.0f, 0, false, false, false},
};

int SeenFlag(Who who) {
  switch (who) {
    case Who::Granny:
      return VariblesGlobal::MaSee;
    case Who::Grandpa:
      return VariblesGlobal::PaSee;
    case Who::Dog:
      return VariblesGlobal::DogSee;
  }
  return -1;
}

TEST(EnemySight, Table) {
  for (const SightCase& c : kCases) {
    SCOPED_TRACE(c.what);
    dh::LogCapture quiet;  // the sight fixture lacks the dog's markers and door on purpose
    EnemyWorld w;
    VariblesGlobal::GameMode = c.mode;
    VariblesGlobal::PlayerHide = c.hidden ? 1 : 0;
    // Their targets where they stand: nobody walks or turns before the first look.
    HumanMa::PositionGo = Vec3();
    DogGrandpa::PositionGo = Vec3();
    const float a = c.angle * 3.14159265f / 180.0f;
    const Vec3 at(c.distance * std::sin(a), 0, c.distance * std::cos(a));
    Json objects = Json::array({Floor({0, 0, 0}, {8, 0.2f, 8}), Player(at)});
    if (c.wall) objects.push_back(Wall("Wall", at * 0.5f + Vec3(0, 1.5f, 0), {6, 3, 0.2f}));
    if (c.who == Who::Granny) objects.push_back(Enemy("Enemies/GrandMA", {}));
    if (c.who == Who::Grandpa) objects.push_back(Enemy("Enemies/GrandPA", {}));
    if (c.who == Who::Dog) objects.push_back(Enemy("Enemies/DogGrandPa", {}));
    w.Load("sight", objects);
    EXPECT_EQ(SeenFlag(c.who), c.seen ? 1 : 0);
  }
}

}  // namespace
}  // namespace enemytest
