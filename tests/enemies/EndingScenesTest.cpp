// The ending scenes as shipped: "final" (the car bursts out through the crates, drives off past
// the pan of its camera and reaches the victory volume) and "final2" (the canoe or the walk by
// game2_Final, the victory panels at 18 s and 28 s over the sky-lantern shot), and what all four
// cinematic scenes must hold to play: they load without an error line, and every object the
// shots look up by name exists once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CinemaFixture.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "enemies/CameraFilm.h"
#include "enemies/CameraFinish.h"
#include "menus/VariblesGlobalText.h"
#include "render/Camera.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"
#include "world/trigger.h"

namespace cinematest {
namespace {

using duskhouse::VariblesGlobal;
using duskhouse::VariblesGlobalText;

int CountNamed(const dh::GameObject& go, const std::string& name) {
  int n = go.name() == name ? 1 : 0;
  for (const dh::Transform* child : go.transform().children())
    n += CountNamed(child->gameObject(), name);
  return n;
}

int CountNamed(const dh::World& world, const std::string& name) {
  int n = 0;
  for (const dh::GameObject* root : world.rootObjects()) n += CountNamed(*root, name);
  return n;
}

std::string Label(const CinemaWorld& w, const char* name) {
  dh::GameObject* go = w.world.FindIncludingInactive(name);
  dh::Text* t = go ? go->GetComponent<dh::Text>() : nullptr;
  return t ? t->text : "<none>";
}

struct SceneNames {
  const char* scene;
  std::vector<const char*> unique;     // exactly once, whichever ending plays
  std::vector<const char*> perEnding;  // once in the ending that holds it, else gone
};

class CinemaScene : public ::testing::TestWithParam<SceneNames> {};

TEST_P(CinemaScene, LoadsCleanlyWithEveryLookedUpNameOnce) {
  const SceneNames& s = GetParam();
  for (int ending : {0, 1}) {
    CinemaWorld w;
    VariblesGlobal::BadEndNumber = ending;
    VariblesGlobal::game2_Final = ending;
    dh::LogCapture log;
    w.LoadShipped(s.scene);
    for (const char* name : s.unique)
      EXPECT_EQ(CountNamed(w.world, name), 1) << s.scene << ": " << name;
    for (const char* name : s.perEnding)
      EXPECT_LE(CountNamed(w.world, name), 1) << s.scene << ": " << name;
    w.Step(2);
    for (const std::string& e : log.errors) ADD_FAILURE() << s.scene << ": " << e;
    // One camera renders the shot: the ending's own.
    EXPECT_NE(dh::Camera::main(w.world), nullptr) << s.scene;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, CinemaScene,
    ::testing::Values(SceneNames{"badend", {"Canvas", "LookCamera1", "LookCamera2"}, {"GrandPa1"}},
                      SceneNames{"final",
                                 {"Canvas", "BMWX54", "Panel", "Panel2", "ImageText", "FinishText",
                                  "TextRate", "TextMain"},
                                 {}},
                      SceneNames{"final2",
                                 {"Canvas", "SphereCanoe", "CameraLookCanoe", "SphereWalk",
                                  "CameraLookWalk", "CopCar", "PromoSphere", "Finish1", "Finish2",
                                  "FinishText", "TextRate", "TextMain"},
                                 {"CameraCanoe", "CameraWalk"}},
                      SceneNames{"infocharacter",
                                 {"Canvas", "GrandMA", "GrandPA", "DogGrandPa", "CameraGrandMA",
                                  "CameraGrandPA", "CameraDogPA"},
                                 {}}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST(FinalScene, TheCarBurstsThroughTheCratesDrivesOffAndTheVictoryPanelsFollow) {
  CinemaWorld w;
  w.LoadShipped("final");
  dh::GameObject* car = w.Find("BMWX54");
  dh::GameObject* cam = w.Find("CameraFinish");
  ASSERT_TRUE(car && cam);
  auto* pan = cam->GetComponent<duskhouse::CameraFinish>();
  auto* driver = w.world.FindObjectOfType<duskhouse::trigger>();
  ASSERT_NE(driver, nullptr);
  dh::AudioSource* engine = car->GetComponent<dh::AudioSource>();
  EXPECT_EQ(driver->Engine.get(), engine);
  EXPECT_EQ(Label(w, "FinishText"), VariblesGlobalText::Text29);
  EXPECT_EQ(Label(w, "TextRate"), VariblesGlobalText::Text30);
  EXPECT_EQ(Label(w, "TextMain"), VariblesGlobalText::Text31);
  EXPECT_FALSE(w.world.FindIncludingInactive("Panel")->activeSelf());
  EXPECT_FALSE(w.world.FindIncludingInactive("Panel2")->activeSelf());
  const Vec3 crate = w.Find("Crate1")->transform().position();

  // The crashes come as the car reaches the crates, which go flying.
  w.StepUntil([] { return false; }, 3 - w.time());
  EXPECT_GT(Vec3::Distance(w.Find("Crate1")->transform().position(), crate), 0.5f);

  // Arrival at the far volume: the first panel, the engine dying away, the second 5 s on.
  ASSERT_TRUE(w.StepUntil([&] { return driver->State2 == 1; }, 12));
  const float arrived = w.time();
  EXPECT_GT(arrived, 6);
  EXPECT_TRUE(w.Find("Panel") != nullptr);
  EXPECT_NE(w.Find("ImageText"), nullptr);
  w.StepUntil([] { return false; }, 1.1f);
  EXPECT_EQ(engine->volume, 0);
  ASSERT_TRUE(w.StepUntil([&] { return driver->State1 == 1; }, 5));
  EXPECT_NEAR(w.time() - arrived, 5, 0.05f);
  w.Step(1);
  EXPECT_NE(w.Find("Panel2"), nullptr);
  EXPECT_EQ(w.Find("ImageText"), nullptr);
  // By then the camera has settled on the road the car took (yaw 90: along +x).
  w.StepUntil([] { return false; }, 25 - w.time());
  EXPECT_EQ(pan->State, 2);
  EXPECT_NEAR(cam->transform().eulerAngles().y, 90, 0.5f);
}

class Final2Scene : public ::testing::TestWithParam<int> {};

TEST_P(Final2Scene, PlaysTheChosenShotThenTheVictoryOverTheLanternShot) {
  const int which = GetParam();
  CinemaWorld w;
  VariblesGlobal::game2_Final = which;
  w.LoadShipped("final2");
  w.Step(1);
  EXPECT_EQ(w.Find("Canoe") != nullptr, which == 0);
  EXPECT_EQ(w.Find("Walker") != nullptr, which == 1);
  dh::Camera* shot = dh::Camera::main(w.world);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->gameObject().name(), which == 0 ? "CameraCanoe" : "CameraWalk");
  dh::GameObject* mover = w.Find(which == 0 ? "Canoe" : "Walker");
  const Vec3 start = mover->transform().position();
  EXPECT_EQ(w.Find("CameraFilmShot"), nullptr);  // inside the first panel, off until 18 s

  w.StepUntil([] { return false; }, 17.9f - w.time());
  EXPECT_GT(Vec3::Distance(mover->transform().position(), start), 10);
  EXPECT_EQ(w.Find("Panel1"), nullptr);
  ASSERT_TRUE(w.StepUntil([&] { return w.Find("Panel1") != nullptr; }, 0.5f));
  dh::GameObject* film = w.Find("CameraFilmShot");
  ASSERT_NE(film, nullptr);
  // The lantern shot draws over the ending's camera while the panel is up.
  EXPECT_GT(film->GetComponent<dh::Camera>()->depth, shot->depth);
  const float height = film->transform().position().y;
  const Vec3 lantern = w.Find("PromoSphere")->transform().position();
  EXPECT_EQ(Label(w, "FinishText"), VariblesGlobalText::Text29);
  // The ending's sounds fade out under the first panel.
  w.StepUntil([] { return false; }, 2);
  EXPECT_EQ(w.Find("Finish1")->GetComponent<dh::AudioSource>()->volume, 0);
  EXPECT_EQ(w.Find("Finish2")->GetComponent<dh::AudioSource>()->volume, 0);
  EXPECT_NEAR(film->transform().position().y - height, 0.2f, 0.01f);
  EXPECT_NEAR(w.Find("PromoSphere")->transform().position().x - lantern.x, 0.2f, 0.01f);
  EXPECT_EQ(w.Find("Panel2"), nullptr);
  ASSERT_TRUE(w.StepUntil([&] { return w.Find("Panel2") != nullptr; }, 9));
  EXPECT_NEAR(w.time(), 28, 0.05f);
  EXPECT_EQ(Label(w, "TextMain"), VariblesGlobalText::Text31);
  EXPECT_EQ(Label(w, "TextRate"), VariblesGlobalText::Text30);
}

INSTANTIATE_TEST_SUITE_P(Endings, Final2Scene, ::testing::Values(0, 1));

}  // namespace
}  // namespace cinematest
