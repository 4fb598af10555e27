// The character viewer as shipped in "infocharacter", driven through its buttons the way a
// finger reaches them: one model at a time on the turntable, the walk set anew each time a
// model is shown, the angle carried on, nothing shown for the missing fourth character.
#include <gtest/gtest.h>

#include <string>

#include "CinemaFixture.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "enemies/ChInfoModels.h"
#include "ui/ScriptedInput.h"

namespace cinematest {
namespace {

constexpr const char* kModels[] = {"GrandMA", "GrandPA", "DogGrandPa"};

struct Viewer {
  Viewer() {
    w.LoadShipped("infocharacter");
    input = std::make_unique<dh::ScriptedInput>(w.world);
  }
  dh::GameObject* Model(const char* name) const { return w.world.FindIncludingInactive(name); }
  // The models on show.
  std::string Shown() const {
    std::string shown;
    for (const char* m : kModels)
      if (Model(m) && Model(m)->activeSelf()) shown += std::string(shown.empty() ? "" : ",") + m;
    return shown;
  }
  void Press(const char* button) {
    dh::Vec2 at;
    ASSERT_TRUE(input->ScreenPointOf(button, at)) << button;
    input->Tap(at);
    w.Step(2);
  }
  bool Flag(const char* model, const char* flag) const {
    dh::Animator* a = Model(model)->GetComponentInChildren<dh::Animator>(true);
    return a && a->GetBool(flag);
  }
  CinemaWorld w;
  std::unique_ptr<dh::ScriptedInput> input;
};

TEST(CharacterViewer, ShowsTheGrannyFirstWalkingSilentlyWithHerCatchCameraOff) {
  Viewer v;
  v.w.Step(1);
  EXPECT_EQ(v.Shown(), "GrandMA");
  EXPECT_TRUE(v.Flag("GrandMA", "walk"));
  EXPECT_FALSE(v.Flag("GrandMA", "idle"));
  EXPECT_EQ(v.Model("GrandMA")->GetComponent<dh::AudioSource>()->volume, 0);
  for (const char* camera : {"CameraGrandMA", "CameraGrandPA", "CameraDogPA"}) {
    dh::GameObject* c = v.w.world.FindIncludingInactive(camera);
    ASSERT_NE(c, nullptr) << camera;
    EXPECT_FALSE(c->activeInHierarchy()) << camera;
  }
  auto* ma = v.Model("GrandMA")->GetComponent<duskhouse::ChInfoMa>();
  EXPECT_EQ(ma->CameraGrandMA.get(), v.w.world.FindIncludingInactive("CameraGrandMA"));
}

TEST(CharacterViewer, TurntableTurns40DegreesPerSecondAboutTheVertical) {
  Viewer v;
  v.w.StepUntil([] { return false; }, 2 - v.w.time());
  auto* ma = v.Model("GrandMA")->GetComponent<duskhouse::ChInfoMa>();
  ASSERT_GE(v.w.time(), 2);
  EXPECT_NEAR(ma->Yrot, 40 * v.w.time(), 0.01f);
  const dh::Vec3 e = v.Model("GrandMA")->transform().eulerAngles();
  EXPECT_NEAR(e.y, 40 * v.w.time(), 0.01f);
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST(CharacterViewer, SelectingTheShownModelRestartsItsWalkButNotItsAngle) {
  Viewer v;
  v.w.StepUntil([] { return false; }, 1 - v.w.time());
  auto* ma = v.Model("GrandMA")->GetComponent<duskhouse::ChInfoMa>();
  dh::Animator* animator = v.Model("GrandMA")->GetComponentInChildren<dh::Animator>();
  ASSERT_TRUE(animator->IsInState("walk") || animator->isInTransition());
  // Something else took the flag meanwhile (as if she had stopped): the button sets it anew.
  animator->SetBool("walk", false);
  animator->SetBool("idle", true);
  const float angle = ma->Yrot;
  v.Press("ButtonMa");
  EXPECT_EQ(v.Shown(), "GrandMA");
  EXPECT_EQ(ma->AnimT2, "walk");
  EXPECT_TRUE(v.Flag("GrandMA", "walk"));
  EXPECT_FALSE(v.Flag("GrandMA", "idle"));
  EXPECT_NEAR(ma->Yrot, angle + 40 * 2 * 0.02f, 1e-3f);
  v.w.Step(25);
  EXPECT_NEAR(ma->Yrot, angle + 40 * 27 * 0.02f, 1e-3f);
}

TEST(CharacterViewer, EachButtonShowsItsModelAndTheFourthShowsNothing) {
  Viewer v;
  dh::LogCapture log;
  struct Step {
    const char* button;
    const char* shown;
    const char* walkFlag;
  };
  const Step steps[] = {{"ButtonPa", "GrandPA", "walk"},
                        {"ButtonSon", "", nullptr},
                        {"ButtonDog", "DogGrandPa", "isWalking2"},
                        {"ButtonMa", "GrandMA", "walk"},
                        {"ButtonSon", "", nullptr},
                        {"ButtonPa", "GrandPA", "walk"}};
  for (const Step& s : steps) {
    v.Press(s.button);
    EXPECT_EQ(v.Shown(), s.shown) << s.button;
    if (s.walkFlag) {
      EXPECT_TRUE(v.Flag(s.shown, s.walkFlag)) << s.button;
    }
  }
  // The dog's first showing ran its start: its line in the game log, its camera kept off.
  EXPECT_TRUE(log.HasGame("111"));
  EXPECT_EQ(v.Model("DogGrandPa")->GetComponent<duskhouse::ChInfoDog>()->CameraGrandMA.get(),
            v.w.world.FindIncludingInactive("CameraDogPA"));
  EXPECT_EQ(v.Model("GrandPA")->GetComponent<dh::AudioSource>()->volume, 0);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(CharacterViewer, BackGoesToTheMainMenu) {
  Viewer v;
  v.Press("ButtonBack");
  v.w.Step(1);
  EXPECT_EQ(v.w.world.scenes().activeSceneName(), "main");
}

}  // namespace
}  // namespace cinematest
