// The road of a catch, for each enemy: the hold at once, the kick after the wind-up (the item
// dropped, the blood overlay, the catch camera tilted, let go and knocked over until it lies
// still), the ad latch a second before the end of the after-catch view, and the respawn at
// "SpawnPoint" with the count shown; then what the game mode and the enemy add (the custom ad
// and "DEF" for the granny, "badend" with the right ending in hard mode).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "EnemyFixture.h"
#include "core/Log.h"
#include "enemies/DogGrandpa.h"
#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"
#include "host/ScriptedHost.h"
#include "math/Quat.h"
#include "physics/CharacterController.h"
#include "physics/Rigidbody.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"

namespace enemytest {
namespace {

using duskhouse::DogGrandpa;
using duskhouse::HumanMa;
using duskhouse::HumanPa;
using duskhouse::VariblesGlobal;

const Vec3 kSpawn(8, 0, -8);

struct Enemy3 {
  const char* prefab;
  const char* object;
  const char* camera;
  float windUp;            // seconds from the catch to the kick
  bool bloodAtCatch;       // the dog shows the blood at once
  const char* catchSound;  // spawned at the catch, or null
  const char* kickSound;   // spawned at the kick besides "deadman", or null
  int customAds;           // custom ads asked for at the respawn
  bool logsDef;
  int badEnd;  // BadEndNumber of a hard-mode catch, -1: no bad end
};

const Enemy3 kGranny{
    "Enemies/GrandMA", "GrandMA", "CameraGrandMA", 1.0f, false, nullptr, "kickSound", 1, true, 0};
const Enemy3 kGrandpa{"Enemies/GrandPA", "GrandPA", "CameraGrandPA", 1.0f, false, nullptr,
                      "kickSound",       0,         false,           1};
const Enemy3 kDog{"Enemies/DogGrandPa",
                  "DogGrandPa",
                  "CameraDogPA",
                  1.5f,
                  true,
                  "soundDogAttack",
                  nullptr,
                  0,
                  false,
                  -1};

// Each enemy's State field, whichever it is.
int& StateOf(EnemyWorld& w, const Enemy3& e) {
  dh::GameObject* go = w.world.Find(e.object);
  if (auto* m = go->GetComponent<HumanMa>()) return m->State;
  if (auto* p = go->GetComponent<HumanPa>()) return p->State;
  return go->GetComponent<DogGrandpa>()->State;
}

// A room with the enemy at the origin facing +z and the player 1.5 m in front of it, holding
// the hammer.
void LoadCatch(EnemyWorld& w, const Enemy3& e) {
  HumanMa::PositionGo = Vec3();
  DogGrandpa::PositionGo = Vec3();
  VariblesGlobal::SelectObject = "Hammer";
  Json objects = Json::array({Floor({0, 0, 0}, {24, 0.2f, 24}), Player({0, 0, 1.5f}),
                              Enemy(e.prefab, {}), Marker("PosGrandPA", {})});
  for (const Json& o : CatchObjects(kSpawn)) objects.push_back(o);
  w.world.scenes().AddScene("badend", Json{{"objects", Json::array()}});
  w.Load("room", objects);
}

void ExpectCatch(const Enemy3& e, int mode) {
  dh::LogCapture log;
  EnemyWorld w;
  VariblesGlobal::GameMode = mode;
  LoadCatch(w, e);
  dh::GameObject* camera = w.world.FindIncludingInactive(e.camera);
  ASSERT_NE(camera, nullptr);
  const Vec3 cameraLocal = camera->transform().localPosition();

  // The sighting within 2 m is the catch, at once.
  ASSERT_EQ(StateOf(w, e), 3);
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, e.bloodAtCatch ? 1 : 0);
  if (e.catchSound) {
    EXPECT_NE(w.Find(e.catchSound), nullptr);
  }
  EXPECT_EQ(VariblesGlobal::SelectObject, "Hammer");

  // The kick, once the wind-up has run out.
  const double caught = w.world.time().timeAsDouble();
  dh::Quat before;
  ASSERT_TRUE(w.StepUntil(
      [&] {
        if (StateOf(w, e) == 3) before = camera->transform().rotation();
        return StateOf(w, e) == 4;
      },
      3.0f));
  const double kicked = w.world.time().timeAsDouble();
  EXPECT_NEAR(kicked - caught, e.windUp, 0.03);
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_EQ(VariblesGlobal::ActionDropDown, 1);
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 1);
  if (e.kickSound) {
    EXPECT_NE(w.Find(e.kickSound), nullptr);
  }
  EXPECT_NE(w.Find("deadman"), nullptr);
  const Vec3 eb = before.eulerAngles();
  EXPECT_LT(dh::Quat::Angle(camera->transform().rotation(), dh::Quat::Euler(eb.x, eb.y, eb.z - 45)),
            0.5f);
  auto* body = camera->GetComponent<dh::Rigidbody>();
  EXPECT_FALSE(body->isKinematic());

  // The view topples: the camera drops to the floor and comes to rest there.
  const float startY = camera->transform().position().y;
  w.StepUntil([] { return false; }, 3.05f);
  EXPECT_LT(camera->transform().position().y, std::min(startY - 0.5f, 0.35f))
      << "it lies on the floor";
  EXPECT_GT(camera->transform().position().y, 0.0f) << "on the floor, not under it";
  EXPECT_LT(body->velocity().magnitude(), 0.05f);

  // A second before the end the shared ad latch has flipped.
  EXPECT_EQ(VariblesGlobal::ADcounter, 1);
  EXPECT_TRUE(VariblesGlobal::ShowADinter);
  EXPECT_EQ(VariblesGlobal::Death, 0);

  // The respawn, four seconds after the kick.
  ASSERT_TRUE(w.StepUntil([&] { return VariblesGlobal::Death == 1; }, 2.0f));
  EXPECT_NEAR(w.world.time().timeAsDouble() - kicked, 4.0, 0.03);
  EXPECT_LT(Vec3::Distance(w.player().transform().position(), kSpawn), 0.05f);
  EXPECT_TRUE(w.player().GetComponent<dh::CharacterController>()->enabled());
  EXPECT_EQ(w.Get<dh::Text>("IcoSkullText").text, "1");
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0);
  EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 0);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_LT(Vec3::Distance(camera->transform().localPosition(), cameraLocal), 1e-4f);
  EXPECT_LT(Vec3::Distance(w.Find(e.object)->transform().position(), Vec3()), 0.1f)
      << "back at its start";
  EXPECT_EQ(w.host->CallCount("ShowAD_YS"), static_cast<size_t>(e.customAds));
  EXPECT_EQ(log.HasGame("DEF"), e.logsDef);
  if (mode == 2 && e.badEnd >= 0) {  // NOLINT
    EXPECT_EQ(w.world.scenes().pendingName(), "badend");
    EXPECT_EQ(VariblesGlobal::BadEndNumber, e.badEnd);
  } else {
    EXPECT_FALSE(w.world.scenes().hasPending());
  }
}

TEST(EnemyCatch, GrannyClassic) { ExpectCatch(kGranny, 1); }
TEST(EnemyCatch, GrannyHardEndsInTheGrannysBadEnd) { ExpectCatch(kGranny, 2); }
TEST(EnemyCatch, GrandpaClassic) { ExpectCatch(kGrandpa, 1); }
TEST(EnemyCatch, GrandpaHardEndsInTheGrandpasBadEnd) { ExpectCatch(kGrandpa, 2); }
TEST(EnemyCatch, DogWithTheDoorOpenRespawns) { ExpectCatch(kDog, 1); }

// The latch is shared: whoever catches, the flag goes up on every second catch.
TEST(EnemyCatch, AdLatchAlternatesAcrossEnemies) {
  dh::LogCapture log;
  int latch = 0;
  int expected = 0;
  for (const Enemy3* e : {&kGranny, &kGrandpa, &kDog, &kGranny}) {
    SCOPED_TRACE(e->object);
    EnemyWorld w;                       // a fresh world starts from process-start statics ...
    VariblesGlobal::ADcounter = latch;  // ... but the latch lives across runs
    VariblesGlobal::ShowADinter = false;
    LoadCatch(w, *e);
    ASSERT_TRUE(w.StepUntil([] { return VariblesGlobal::Death == 1; }, 7.0f));
    expected = 1 - expected;
    latch = VariblesGlobal::ADcounter;
    EXPECT_EQ(VariblesGlobal::ADcounter, expected);
    EXPECT_EQ(VariblesGlobal::ShowADinter, expected == 1);
  }
}

// One long frame that takes the after-catch view from above a second straight past its end
// runs the ad step and the respawn together.
TEST(EnemyCatch, OneFramePastBothMomentsRunsBoth) {
  dh::LogCapture log;
  EnemyWorld w;
  LoadCatch(w, kGranny);
  ASSERT_TRUE(w.StepUntil([&] { return StateOf(w, kGranny) == 4; }, 2.0f));
  auto& granny = w.Get<HumanMa>("GrandMA");
  ASSERT_GT(granny.TimerAttackOfftime, 3.9f);
  w.world.time().SetTimeScale(15);  // one frame of 1/3 s is 5 s of game time
  w.world.step(1.0f / 3.0f);
  EXPECT_EQ(VariblesGlobal::ADcounter, 1);
  EXPECT_TRUE(VariblesGlobal::ShowADinter);
  EXPECT_EQ(granny.StateAD, 1);
  EXPECT_EQ(VariblesGlobal::Death, 1);
  EXPECT_EQ(granny.State, 0);
  EXPECT_FLOAT_EQ(granny.TimerAttackOfftime, 4.0f);
}

}  // namespace
}  // namespace enemytest
