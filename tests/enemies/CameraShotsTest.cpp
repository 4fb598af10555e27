// The opening and ending camera shots and their props on small fixture scenes, with a fixed
// 0.02 s step: the opening walk under its overlays, the chapter-2 flying shot with the enemies
// held, the three-stage pan, the accelerating car, the canoe and walk endings and the
// presentation shot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CinemaFixture.h"
#include "audio/AudioSource.h"
#include "enemies/CameraFinish.h"
#include "enemies/Game2Canoe.h"
#include "enemies/PromoGame2.h"
#include "enemies/bmwx5.h"
#include "enemies/game2WalkFinish.h"
#include "nav/NavMeshAgent.h"
#include "state/VariblesGlobal.h"

namespace cinematest {
namespace {

using duskhouse::VariblesGlobal;

// Takes `object` by value, so the caller's marker stays as it was. A components list already in it
// is replaced, not extended.
Json With(Json object, Json components) {
  object["components"] = std::move(components);
  return object;
}

Json Agent(float speed) {
  return Json{{"type", "NavMeshAgent"},
              {"speed", speed},
              {"acceleration", 20},
              {"radius", 0.3},
              {"height", 1.8}};
}

float Yaw(const dh::GameObject* go) { return go->transform().eulerAngles().y; }

// Looks straight at `target`: its forward points at the target's position.
bool LooksAt(const dh::GameObject* self, const dh::GameObject* target) {
  // Only the direction counts, not the distance. A dot product of 0.9999 allows an error of about
  // 0.8 degrees.
  const Vec3 to = (target->transform().position() - self->transform().position()).normalized();
  return Vec3::Dot(self->transform().forward(), to) > 0.9999f;
}

// ---- PromoStart ----

struct BenchCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold no spaces or
  // punctuation.
  const char* name;
  Vec3 bench;
  bool reached;
};

class PromoStartWalk : public ::testing::TestWithParam<BenchCase> {};

TEST_P(PromoStartWalk, TakesBothOverlaysAwayOnlyWithin2mOfTheBench) {
  const BenchCase& c = GetParam();
  CinemaWorld w;
  // A floor to walk on and, 15 m beyond a gap, an island the agent cannot reach.
  Json island = Floor({30, 0, 0}, {10, 0.2f, 10});
  island["name"] = "Island";
  w.Load("opening", Json::array({Floor({0, 0, 0}, {14, 0.2f, 14}), island, Canvas(),
                                 Marker("benchCushion782q1", c.bench),
                                 With(Marker("Walker", {-5, 0, 0}),
                                      Json::array({Agent(3), {{"type", "PromoStart"}}}))}));
  // Load has already run the first frame, so both overlays must be up before any explicit step.
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 1);
  dh::GameObject* overlay = w.Find("CanvasBlack");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->transform().parent(), &w.Find("Canvas")->transform());

  // The walker leaving the scene is the sign of arrival. StepUntil returns false when the 15 s run
  // out first, which is what the island case expects. The reachable bench is about 10.4 m away,
  // under 4 s at 3 m/s, so the limit leaves ample time.
  const bool gone = w.StepUntil([&] { return w.Find("Walker") == nullptr; }, 15);
  EXPECT_EQ(gone, c.reached);
  if (c.reached) {
    EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0);
    EXPECT_EQ(w.Find("CanvasBlack"), nullptr);
  } else {
    // Stuck at the edge of its floor, short of the bench: both overlays stay up.
    EXPECT_GT(Vec3::Distance(w.Find("Walker")->transform().position(), c.bench), 2.0f);
    EXPECT_EQ(VariblesGlobal::tCanvasBlood, 1);
    EXPECT_NE(w.Find("CanvasBlack"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Bench, PromoStartWalk,
                         ::testing::Values(BenchCase{"OnTheFloor", {5, 0, 3}, true},
                                           BenchCase{"OnTheIsland", {30, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- PromoGame2 ----

TEST(PromoGame2Shot, HoldsTheEnemiesUntilTheLastSecondOfIts17sThenPutsUpTheTitle) {
  CinemaWorld w;
  const Vec3 grannyAt{6, 0, 6};
  w.Load("opening2",
         Json::array({Floor({0, 0, 0}, {40, 0.2f, 40}),
                      Canvas(),
                      Marker("PanelBlock", {0, 0, 0}),
                      Marker("FPSController", {0, 0, 18}),
                      Marker("PromoSphere", {12, 1, 10}),
                      With(Marker("PromoShot", {0, 5, -10}),
                           Json::array({{{"type", "AudioSource"}, {"clip", "wind"}, {"loop", true}},
                                        {{"type", "PromoGame2"}}})),
                      {{"prefab", "Enemies/GrandMA"}, {"position", V(grannyAt)}}}));
  dh::GameObject* shot = w.Find("PromoShot");
  ASSERT_NE(shot, nullptr);
  auto* promo = shot->GetComponent<duskhouse::PromoGame2>();
  auto* sound = shot->GetComponent<dh::AudioSource>();
  dh::GameObject* granny = w.Find("GrandMA");
  ASSERT_NE(granny, nullptr);
  const Vec3 held = granny->transform().position();  // where the first frame put her on the mesh
  EXPECT_LT(Vec3::Distance(held, grannyAt), 0.15f);
  EXPECT_TRUE(VariblesGlobal::PauseGame);
  // Raised by 3 m, yaw 90 at start (turned to the sphere from the first frame's end).
  EXPECT_FLOAT_EQ(promo->Ypos, 8.0f - 0.9f * 0.02f);
  EXPECT_FLOAT_EQ(promo->Yrot, 90);

  // Phase 1: sinking 0.9 m/s for 4 s.
  ASSERT_TRUE(w.StepUntil([&] { return promo->State1 == 1; }, 5));
  // A phase ends on a frame boundary, so it can run up to about one 0.02 s frame long, and the
  // time tolerances below widen as phases add up. The sinking covers 0.9 * 4 = 3.6 m, from 8 down
  // to 4.4, and one extra frame adds only 0.018 m.
  EXPECT_NEAR(w.time(), 4, 0.03f);
  EXPECT_NEAR(promo->Ypos, 8 - 3.6f, 0.03f);
  // Phase 2: 6 s of braking (to 1 m/s), edging along z and climbing.
  const float zAt4 = promo->Zpos;
  ASSERT_TRUE(w.StepUntil([&] { return promo->State3 == 1; }, 7));
  EXPECT_NEAR(w.time(), 10, 0.05f);
  // The last frame of braking can carry the speed slightly under 1, so a narrow window below it is
  // checked instead of equality.
  EXPECT_LE(promo->SpeedX, 1.0f);
  EXPECT_GT(promo->SpeedX, 0.98f);
  // The drift works out at 4 m. The climb of 1.2 m then starts from the 4.4 m where phase 1 left
  // the camera and ends at 5.6 m.
  EXPECT_NEAR(promo->Zpos - zAt4, 0.9f * 4 / 0.9f, 0.05f);
  EXPECT_NEAR(promo->Ypos, 4.4f + 1.2f, 0.05f);
  EXPECT_TRUE(LooksAt(shot, w.Find("PromoSphere")));

  // Phase 3: the sphere rises; up to the frame before the release the granny has not moved a
  // step in all this time.
  ASSERT_TRUE(w.StepUntil([&] { return promo->TimerLeft3 < 1.03f; }, 8));
  // The timer counts down from 7 s and the release comes with about 1 s left. Stopping at the
  // first value under 1.03 lands a frame or two ahead of it, so the pause can still be seen in
  // force; the next wait therefore needs no more than 0.1 s.
  EXPECT_TRUE(VariblesGlobal::PauseGame);
  EXPECT_LT(Vec3::Distance(granny->transform().position(), held), 1e-4f);
  ASSERT_TRUE(w.StepUntil([&] { return !VariblesGlobal::PauseGame; }, 0.1f));
  EXPECT_NEAR(w.time(), 16, 0.05f);
  const float released = w.time();
  const float volumeAtRelease = sound->volume;
  EXPECT_GT(volumeAtRelease, 0.95f);

  // The last second: free, the sound fades; then the title, the blocker and the shot go.
  w.Watch({"Chapter2"});
  ASSERT_TRUE(w.StepUntil([&] { return w.Find("PromoShot") == nullptr; }, 2));
  EXPECT_NEAR(w.time(), 17, 0.08f);
  // The sphere started at y = 1 and rose 1.5 m/s through all 7 s of phase 3, the free last second
  // included, which gives 11.5.
  EXPECT_NEAR(w.Find("PromoSphere")->transform().position().y, 1 + 1.5f * 7, 0.05f);
  // FirstSeen is negative for an object that never appeared, so this bound also proves that the
  // title came up, and not before the shot's end. With the shot gone, `promo` and `sound` are not
  // used any more; the checks look their objects up by name.
  EXPECT_GE(w.FirstSeen("Chapter2"), 16.98f);
  dh::GameObject* title = w.Find("Chapter2");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->transform().parent(), &w.Find("Canvas")->transform());
  EXPECT_EQ(w.Find("PanelBlock"), nullptr);
  EXPECT_FALSE(VariblesGlobal::PauseGame);
  // Let go, she walks on at once: within a second of the release she is well on her way.
  EXPECT_LT(w.time() - released, 1.1f);
  EXPECT_GT(Vec3::Distance(granny->transform().position(), held), 1.0f);
}

// ---- CameraFinish ----

TEST(CameraFinishPan, CrashesThenPansTowards0Until60SwingsPast94_6AndSettlesAt90) {
  CinemaWorld w;
  Json camera = With(Marker("Cam", {3, 1.7f, -4}), Json::array({{{"type", "CameraFinish"}}}));
  camera["rotation"] = V({0, 150, 0});
  w.Watch({"SoundBoxCrash", "SoundBoxCrash2"});
  w.Load("finish", Json::array({camera}));
  // The sounds were put on watch before the load because Load itself runs a frame, and an
  // appearance in it would otherwise go untimed.
  dh::GameObject* cam = w.Find("Cam");
  auto* pan = cam->GetComponent<duskhouse::CameraFinish>();

  ASSERT_TRUE(w.StepUntil([&] { return w.FirstSeen("SoundBoxCrash2") >= 0; }, 2));
  EXPECT_NEAR(w.FirstSeen("SoundBoxCrash"), 1.1f, 0.03f);
  EXPECT_NEAR(w.FirstSeen("SoundBoxCrash2"), 1.6f, 0.03f);
  EXPECT_EQ(w.Find("SoundBoxCrash")->transform().position(), cam->transform().position());
  // A condition that is never true makes StepUntil run for the whole time given. Subtracting the
  // current time turns that into a fixed moment on the clock, here 2.9 s, when both crashes are
  // over and the camera must not have begun to turn.
  w.StepUntil([] { return false; }, 2.9f - w.time());
  EXPECT_NEAR(Yaw(cam), 150, 1e-3f);

  ASSERT_TRUE(w.StepUntil([&] { return pan->State == 1; }, 10));
  // The first stage ends on the first frame whose yaw is under 60, so it may overshoot, but by
  // less than a degree. `Angle` and `Speed` already hold the next stage's values when `State`
  // changes.
  EXPECT_LT(Yaw(cam), 60);
  EXPECT_GT(Yaw(cam), 59);
  EXPECT_FLOAT_EQ(pan->Angle, 95);
  EXPECT_FLOAT_EQ(pan->Speed, 0.9f);
  ASSERT_TRUE(w.StepUntil([&] { return pan->State == 2; }, 15));
  // The second stage aims at 95 but ends once the yaw is past 94.6, so the camera turns back
  // towards 90 without having reached 95.
  EXPECT_GT(Yaw(cam), 94.6f);
  EXPECT_LT(Yaw(cam), 95);
  EXPECT_FLOAT_EQ(pan->Angle, 90);
  // No further state marks the end of the last stage, so it simply gets 20 s to settle.
  w.Step(1000);
  EXPECT_NEAR(Yaw(cam), 90, 0.05f);
  EXPECT_NEAR(cam->transform().eulerAngles().x, 0, 1e-3f);
}

// ---- bmwx5 ----

TEST(Bmwx5Car, ReachesItsCapAfter20sAndThenMovesOnAlternateFrames) {
  CinemaWorld w;
  w.Load("car", Json::array({With(Marker("Car", {0, 0, 0}), Json::array({{{"type", "bmwx5"}}}))}));
  dh::GameObject* car = w.Find("Car");
  auto* drive = car->GetComponent<duskhouse::bmwx5>();
  // The tolerance below covers the difference between the exact formula and a sum over frames: at
  // 30 m/s a single frame is worth 0.6 m.
  w.StepUntil([] { return false; }, 10 - w.time());
  // Uniform acceleration, 3 m/s²: half of 3 x 10² along +x, nothing sideways.
  EXPECT_NEAR(car->transform().position().x, 150, 1.0f);
  EXPECT_EQ(car->transform().position().z, 0);
  // At 3 m/s² the speed is about 59.7 after 19.9 s. Ten more frames, 0.2 s, take it over the cap
  // of 60.
  w.StepUntil([] { return false; }, 19.9f - w.time());
  EXPECT_LT(drive->Speed, 60);
  w.Step(10);
  EXPECT_GE(drive->Speed, 60);
  w.Step(3);
  // Past the cap the car moves on one frame and stands on the next. An even number of frames gives
  // five of each whichever comes first. A moving frame covers about 1.2 m, so the car averages
  // roughly 30 m/s.
  int moved = 0, still = 0;
  float x = car->transform().position().x;
  for (int i = 0; i < 10; ++i) {
    w.Step(1);
    const float nx = car->transform().position().x;
    if (nx > x) {
      ++moved;
      // One frame of acceleration adds 3 * 0.02 = 0.06, so the speed of a moving frame is the cap
      // plus that much.
      EXPECT_NEAR(nx - x, 60.06f * 0.02f, 0.01f);
    } else {
      ++still;
    }
    x = nx;
    EXPECT_LE(drive->Speed, 60.1f);
  }
  EXPECT_EQ(moved, 5);
  EXPECT_EQ(still, 5);
}

// ---- the two chapter-2 endings ----

Json EndingsScene() {
  // Both endings stand in one scene with their own goals, look targets and cameras, so a test can
  // tell which of them `game2_Final` leaves running. The canoe has 25 m to go at 2 m/s, the walker
  // 15 m at 1.4 m/s.
  return Json::array({
      Floor({0, 0, 0}, {80, 0.2f, 80}),
      Marker("SphereCanoe", {0, 0, 25}),
      Marker("CameraLookCanoe", {50, 4, 100}),
      With(Marker("Canoe", {0, 0, 0}), Json::array({Agent(2), {{"type", "Game2Canoe"}}})),
      Marker("CameraCanoe", {0, 1, -1}),
      Marker("SphereWalk", {-10, 0, 15}),
      Marker("CameraLookWalk", {20, 0, 30}),
      With(Marker("CopCar", {10, 0, 20}),
           Json::array({{{"type", "game2FinishTaxi"}, {"Speed", -2}}})),
      With(Marker("Walker", {-10, 0, 0}),
           Json::array({Agent(1.4f), {{"type", "game2WalkFinish"}}})),
      Marker("CameraWalk", {-10, 1.6f, -1}),
  });
}

// The parameter is the value of `game2_Final`: 0 keeps the canoe, 1 the walker.
class Chapter2Ending : public ::testing::TestWithParam<int> {};

TEST_P(Chapter2Ending, OnlyTheChosenShotRuns) {
  const int which = GetParam();
  CinemaWorld w;
  // Has to be set before Load, which already runs the scene's first frame.
  VariblesGlobal::game2_Final = which;
  w.Load("endings", EndingsScene());
  w.Step(1);
  EXPECT_EQ(w.Find("Canoe") != nullptr, which == 0);
  EXPECT_EQ(w.Find("Walker") != nullptr, which == 1);
  // Whatever the shot, the taxi-like prop drives on at its speed.
  w.StepUntil([] { return false; }, 5 - w.time());
  // The speed is -2, so the car goes towards -x and is near x = 0 after 5 s. The expected value
  // uses the clock's own time, not 5, so an extra frame does no harm.
  EXPECT_NEAR(w.Find("CopCar")->transform().position().x, 10 - 2 * w.time(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Final, Chapter2Ending, ::testing::Values(0, 1));

// Follows the look target through its three parts on the clock: out until 4 s, still until 7 s,
// back until 10 s, and then at rest for good while the canoe keeps its own course.
TEST(Game2CanoeShot, LookTargetSweepsOut4sHolds3sSweepsBack3sWhileTheCanoeTravels) {
  CinemaWorld w;
  VariblesGlobal::game2_Final = 0;
  w.Load("endings", EndingsScene());
  dh::GameObject* canoe = w.Find("Canoe");
  dh::GameObject* look = w.Find("CameraLookCanoe");
  dh::GameObject* camera = w.Find("CameraCanoe");
  auto* shot = canoe->GetComponent<duskhouse::Game2Canoe>();
  EXPECT_LT(Vec3::Distance(canoe->GetComponent<dh::NavMeshAgent>()->destination(), {0, 0, 25}),
            0.3f);

  ASSERT_TRUE(w.StepUntil([&] { return shot->State1 == 1; }, 5));
  EXPECT_NEAR(w.time(), 4, 0.03f);
  const Vec3 out = look->transform().position();
  // Going out, the target covers 160 m in 4 s, from x = 50 to -110, and climbs 4 m. At 40 m/s one
  // late frame is worth 0.8 m, hence the wide tolerance in x next to the narrow one in y.
  EXPECT_NEAR(out.x, 50 - 160, 1.0f);
  EXPECT_NEAR(out.y, 4 + 4, 0.03f);
  EXPECT_FLOAT_EQ(out.z, 100);
  w.StepUntil([] { return false; }, 6.9f - w.time());
  // Compared exactly, because during the hold the target must not move at all.
  EXPECT_EQ(look->transform().position(), out);
  ASSERT_TRUE(w.StepUntil([&] { return shot->State3 == 0; }, 1));
  EXPECT_NEAR(w.time(), 7, 0.05f);
  w.StepUntil([] { return false; }, 11 - w.time());
  const Vec3 back = look->transform().position();
  // The way back is 144 m in 3 s, shorter than the way out, so the target ends at x = 34 and not
  // at its start. It sinks 6 m meanwhile, from 8 to 2. The check at 11 s leaves a second after the
  // sweep's nominal end.
  EXPECT_NEAR(back.x, 50 - 160 + 144, 2.0f);
  EXPECT_NEAR(back.y, 8 - 6, 0.1f);
  w.Step(100);
  EXPECT_EQ(look->transform().position(), back);
  EXPECT_TRUE(LooksAt(camera, look));
  // About 13 s have passed, enough at 2 m/s for the 25 m to the goal, so being past 20 shows that
  // the canoe travelled throughout the sweeps.
  EXPECT_GT(canoe->transform().position().z, 20);
}

// The look target first moves by itself, 30 m/s towards -x and 1 m/s up, and after 2 s takes over
// the car's position. The walker's own progress is checked last, as it needs far longer than the
// sweep.
TEST(Game2WalkShot, LookTargetSweeps2sThenFollowsThePoliceCar) {
  CinemaWorld w;
  VariblesGlobal::game2_Final = 1;
  w.Load("endings", EndingsScene());
  dh::GameObject* walker = w.Find("Walker");
  dh::GameObject* look = w.Find("CameraLookWalk");
  auto* shot = walker->GetComponent<duskhouse::game2WalkFinish>();
  w.Step(50);
  // Both expected values come from the clock, so the frame that Load ran is counted too. The
  // tolerance in x is just over the 0.6 m of one frame.
  EXPECT_NEAR(look->transform().position().x, 20 - 30 * w.time(), 0.7f);
  EXPECT_NEAR(look->transform().position().y, w.time(), 0.03f);
  ASSERT_TRUE(w.StepUntil([&] { return shot->State2 == 0; }, 2));
  EXPECT_NEAR(w.time(), 2, 0.03f);
  for (int i = 0; i < 3; ++i) {
    w.Step(60);
    // The positions must be equal at the end of the frame, so the target has to be set after the
    // car has made its move. The car drives about 2.4 m between two checks, which would show a
    // target that had stopped following.
    EXPECT_EQ(look->transform().position(), w.Find("CopCar")->transform().position());
    EXPECT_TRUE(LooksAt(w.Find("CameraWalk"), look));
  }
  ASSERT_TRUE(w.StepUntil(
      [&] {
        return Vec3::Distance(walker->transform().position(), {-10, 0, 15}) < 0.5f;
      },
      15));
}

// ---- CameraFilm ----

TEST(CameraFilmShot, RisesWhileWatchingTheSphereDriftUpAndAside) {
  CinemaWorld w;
  w.Load("film",
         Json::array({Marker("PromoSphere", {0, 2, 10}),
                      With(Marker("Film", {0, 1, 0}), Json::array({{{"type", "CameraFilm"}}}))}));
  // The camera and the sphere both rise 0.1 m/s, and the sphere also drifts 0.1 m/s along x, so
  // each of these is 0.5 m after 5 s. The tolerance of 0.003 is little more than one frame's 0.002
  // m.
  w.StepUntil([] { return false; }, 5 - w.time());
  dh::GameObject* film = w.Find("Film");
  dh::GameObject* sphere = w.Find("PromoSphere");
  EXPECT_NEAR(film->transform().position().y, 1.5f, 0.003f);
  EXPECT_NEAR(sphere->transform().position().x, 0.5f, 0.003f);
  EXPECT_NEAR(sphere->transform().position().y, 2.5f, 0.003f);
  EXPECT_FLOAT_EQ(sphere->transform().position().z, 10);
  // The sphere is now off to the side, so this holds only if the camera has kept turning after it.
  EXPECT_TRUE(LooksAt(film, sphere));
}

}  // namespace
}  // namespace cinematest
