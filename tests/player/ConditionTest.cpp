// The player's own condition: hiding in a cabinet (refused while seen, the granny's call, coming
// out), the energy drink (cans, the button's count, one drink at a time, the boost's end) and
// the ladder climb.
#include <string>

#include "enemies/HumanMa.h"
#include "menus/VariblesGlobalText.h"
#include "physics/CharacterController.h"
#include "player/CameraHide.h"
#include "player/IcoDown.h"
#include "player/PlayerTestWorld.h"
#include "player/ShowMe.h"
#include "render/Camera.h"
#include "state/Notice.h"
#include "state/VariblesGlobal.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace dhtest {
namespace {

using dh::GameObject;
using dh::Vec3;
using duskhouse::HumanMa;
using duskhouse::VariblesGlobal;
using T = duskhouse::VariblesGlobalText;

// Comes to 1.78. The cabinet and the cans are placed at this height with x = 0, so a tap at the
// screen's centre meets them without the test turning the view first.
constexpr float kEye = 0.98f + 0.8f;  // the eye's height over the floor in the room

// The room with a cabinet 2 units ahead at eye height, its camera inside.
json CabinetRoom(bool callGranny = true) {
  // Camera and CameraHide sit on one object, so a test reaches both through the name "Cabinet".
  // callGranny goes straight into CallGrandMA, the switch that the one-in-three test below
  // compares.
  json scene = Room();
  scene["objects"].push_back(
      Tappable("Cabinet", {0, kEye, 2},
               json::array({{{"type", "Camera"}, {"depth", 2}},
                            {{"type", "CameraHide"}, {"CallGrandMA", callGranny}}}),
               0.8f));
  return scene;
}

// Loads the room and lets a second of play pass before the camera is looked up, so the start-up
// code has run by the time a test begins. The world owns the camera; cam is a plain pointer, good
// for as long as w keeps the cabinet.
struct HideTest : ::testing::Test {
  HideTest() {
    w.Load(CabinetRoom());
    w.StepFor(1);
    cam = w.Find("Cabinet")->GetComponent<dh::Camera>();
  }
  PlayerTestWorld w;
  dh::Camera* cam = nullptr;
};

TEST_F(HideTest, WhileAnEnemySeesThePlayerHidingIsRefusedWithTheNoticeOnly) {
  ASSERT_FALSE(cam->enabled()) << "the cabinet's camera is off until someone hides";
  // One round for each enemy: a single flag must be enough to refuse. The checks then go through
  // everything a successful hiding would have changed: the state, the view, the come-out button
  // and the sound.
  for (int who = 0; who < 2; ++who) {
    SCOPED_TRACE(who == 0 ? "granny" : "grandpa");
    (who == 0 ? VariblesGlobal::MaSee : VariblesGlobal::PaSee) = 1;
    w.TapAt(w.ScreenCentre());
    EXPECT_EQ(VariblesGlobal::infoboxText, T::Text4);
    EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
    EXPECT_FALSE(cam->enabled());
    EXPECT_EQ(w.Find("icoShowMe"), nullptr);
    EXPECT_EQ(w.Plays("SoundCabinet"), 0);
    // Both flags are cleared and the notice is given time to go, or the grandpa round could pass
    // on the text left over from the granny round.
    VariblesGlobal::MaSee = VariblesGlobal::PaSee = 0;
    w.StepFor(6);  // the notice goes
  }
  // Besides the dog's rule, this proves that the same tap does reach the cabinet, so the refusals
  // above were not just taps that missed.
  VariblesGlobal::DogSee = 1;  // the dog is not asked
  w.TapAt(w.ScreenCentre());
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1);
}

TEST_F(HideTest, HidingSwitchesTheViewAndComingOutRestoresIt) {
  const Vec3 at = w.Find("FPSController")->transform().position();
  w.TapAt(w.ScreenCentre());
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1);
  EXPECT_TRUE(cam->enabled());
  EXPECT_EQ(w.Plays("SoundCabinet"), 1);
  GameObject* button = w.Find("icoShowMe");
  ASSERT_NE(button, nullptr);
  // The button is created at run time and has to hang under the Canvas. Its Cam must point at this
  // very cabinet's camera, the one that coming out has to switch off.
  EXPECT_EQ(button->transform().parent(), &w.Find("Canvas")->transform());
  EXPECT_EQ(button->GetComponent<duskhouse::ShowMe>()->Cam.get(), cam);

  // A full push of the stick for a whole second would carry a free player well past the 0.01
  // allowed here. It is let go again before coming out, so the body does not walk off afterwards.
  w.input.SetJoystick({0, 1});
  w.StepFor(1);
  EXPECT_LT(Vec3::Distance(at, w.Find("FPSController")->transform().position()), 0.01f)
      << "the body stays where it stood";
  w.input.SetJoystick({0, 0});

  ASSERT_TRUE(w.input.TapUi("icoShowMe"));
  w.Step(2);
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_FALSE(cam->enabled());
  EXPECT_EQ(w.Find("icoShowMe"), nullptr);
}

TEST_F(HideTest, WhileHiddenTapsOnTheCabinetAreIgnoredAndTheStickAndCrouchAreOff) {
  auto* body = w.Find("FPSController")->GetComponent<dh::CharacterController>();
  // Height, stick and crouch button are all fetched before hiding. Find passes over inactive
  // objects, so the crouch button could not be looked up by name once hiding has switched it off.
  const float standing = body->height();
  auto* stick = w.Find("Fixed Joystick")->GetComponent<dh::Image>();
  GameObject* crouch = w.Find("icoDownUp");
  duskhouse::IcoDown* crouchButton = crouch ? crouch->GetComponent<duskhouse::IcoDown>() : nullptr;
  ASSERT_TRUE(stick && crouch && crouchButton);
  w.TapAt(w.ScreenCentre());
  ASSERT_EQ(VariblesGlobal::PlayerHide, 1);
  w.Step(2);
  EXPECT_FALSE(stick->enabled()) << "the stick is not drawn";
  EXPECT_FALSE(crouch->activeSelf());

  // Taps that reach the cabinet's collider, however the view inside it is placed.
  auto* cabinet = w.Find("Cabinet")->GetComponent<duskhouse::CameraHide>();
  // The handlers are called directly because a tap through the screen would depend on what the
  // cabinet's camera sees. Six presses half a second apart give a repeated hiding ample chance to
  // show up.
  for (int i = 0; i < 6; ++i) {
    cabinet->OnMouseDown();
    w.Step(2);
    cabinet->OnMouseUp();
    w.StepFor(0.5f);
  }
  int buttons = 0;
  // Find returns a single object and would not reveal a duplicate, so the Canvas's children are
  // counted by name.
  for (const dh::Transform* child : w.Find("Canvas")->transform().children())
    if (child->gameObject().name() == "icoShowMe") ++buttons;
  EXPECT_EQ(buttons, 1) << "one come-out button";
  EXPECT_EQ(w.Plays("SoundCabinet"), 1) << "the cabinet heard once";

  // Called on the component itself, since the button's object is inactive now and cannot be
  // tapped. The refusal must therefore come from the hidden state, not from the missing button.
  crouchButton->HumanDown();
  EXPECT_EQ(body->height(), standing) << "no crouching inside the cabinet";
  EXPECT_TRUE(VariblesGlobal::PositionUP);

  ASSERT_TRUE(w.input.TapUi("icoShowMe"));
  w.Step(2);
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_TRUE(stick->enabled());
  EXPECT_TRUE(crouch->activeSelf());
}

// Counts how often a hiding sends the granny to the player. Three seeds of 150 hidings give 450,
// so about 150 calls are expected and 121 to 179 pass. That margin of 30 is three standard
// deviations of a one-in-three chance (the root of 450 * 1/3 * 2/3 is 10).
TEST(Hiding, OneHidingInThreeCallsTheGrannyAndNoneWhenTheCabinetMayNot) {
  for (bool mayCall : {true, false}) {
    SCOPED_TRACE(mayCall ? "CallGrandMA" : "not CallGrandMA");
    int calls = 0, hidings = 0;
    for (uint64_t seed : {1u, 2u, 3u}) {
      PlayerTestWorld w(seed);
      w.Load(CabinetRoom(mayCall));
      auto* hide = w.Find("Cabinet")->GetComponent<duskhouse::CameraHide>();
      const Vec3 player = w.Find("FPSController")->transform().position();
      for (int i = 0; i < 150; ++i, ++hidings) {
        // A far-off marker is written before each hiding, so a target left by an earlier call
        // cannot be counted again. A call shows as PositionGo landing on the player's own
        // position.
        HumanMa::PositionGo = {999, 999, 999};
        hide->HideMe();
        if (Vec3::Distance(HumanMa::PositionGo, player) < 1e-4f) ++calls;
        w.Step();
        // Coming out each time is what makes the next HideMe a new hiding, as a player already
        // hidden is not hidden again.
        w.Find("icoShowMe")->GetComponent<duskhouse::ShowMe>()->ShowMePls();
        w.Step();
      }
    }
    if (mayCall) {
      EXPECT_GT(calls, hidings / 3 - 30) << calls << " calls in " << hidings;
      EXPECT_LT(calls, hidings / 3 + 30) << calls << " calls in " << hidings;
    } else {
      EXPECT_EQ(calls, 0);
    }
  }
}

// The room with three cans one behind the other straight ahead, within reach.
struct DrinkTest : ::testing::Test {
  // The cans stand at z = 1.5, 2 and 2.5 on the line of sight. Taking the nearest uncovers the
  // next, so repeated taps at the screen's centre collect them in turn.
  DrinkTest() {
    json scene = Room();
    for (int i = 0; i < 3; ++i)
      scene["objects"].push_back(Tappable("can" + std::to_string(i), {0, kEye, 1.5f + 0.5f * i},
                                          json::array({{{"type", "BankaEnergy"}}}), 0.3f));
    w.Load(scene);
    w.StepFor(1);
  }
  std::string Count() const { return w.Find("TextBankaEnergy")->GetComponent<dh::Text>()->text; }
  // The ASSERT leaves this helper, not the test that called it: after a missing button the test
  // runs on to its next check.
  void Drink() {
    ASSERT_TRUE(w.input.TapUi("IcoBankaEnergy"));
    w.Step(2);
  }
  PlayerTestWorld w;
};

TEST_F(DrinkTest, ThreeCansShowThreeOneDrinkTwoAndTheThirdRemovesTheButton) {
  for (int i = 0; i < 3; ++i) {
    w.TapAt(w.ScreenCentre());
    w.Step();
  }
  EXPECT_EQ(VariblesGlobal::BankaEnergy, 3);
  EXPECT_EQ(VariblesGlobal::infoboxText, T::Text57) << "found: the first can tells what it does";
  ASSERT_NE(w.Find("IcoBankaEnergy"), nullptr);
  EXPECT_EQ(Count(), "3");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.Find("can" + std::to_string(i)), nullptr);

  // The count goes 3, 2, still 2 for the refused drink, then 1 and 0. The 60-second waits outlast
  // the whole drink, including its last 2 seconds without a boost.
  Drink();
  EXPECT_EQ(Count(), "2");
  EXPECT_EQ(w.Plays("SoundDrink"), 1);
  EXPECT_FLOAT_EQ(VariblesGlobal::EnergySpeed, 2);
  Drink();  // still working: nothing, the can is kept
  EXPECT_EQ(VariblesGlobal::BankaEnergy, 2);
  EXPECT_EQ(w.Plays("SoundDrink"), 1);

  w.StepFor(60);
  Drink();
  EXPECT_EQ(Count(), "1");
  w.StepFor(60);
  Drink();
  EXPECT_EQ(VariblesGlobal::BankaEnergy, 0);
  EXPECT_EQ(w.Find("IcoBankaEnergy"), nullptr) << "no cans, no button";
}

TEST_F(DrinkTest, TheBoostLasts58SecondsAndACatchEndsItOnTheNextFrame) {
  for (int i = 0; i < 2; ++i) {
    w.TapAt(w.ScreenCentre());
    w.Step();
  }
  Drink();
  // The two waits straddle the 58-second mark: 57.8 is just before it and 58.2 just after, plus
  // the few frames Drink steps itself.
  w.StepFor(57.8f);
  EXPECT_FLOAT_EQ(VariblesGlobal::EnergySpeed, 2);
  w.StepFor(0.4f);
  EXPECT_FLOAT_EQ(VariblesGlobal::EnergySpeed, 0) << "the last 2 seconds give nothing";

  // Brings the total past 61 seconds, so the first drink is over and the second can is accepted.
  w.StepFor(3);
  Drink();
  w.StepFor(10);
  ASSERT_FLOAT_EQ(VariblesGlobal::EnergySpeed, 2);
  VariblesGlobal::BankaEnergyTime = 0;  // caught
  w.Step();
  EXPECT_FLOAT_EQ(VariblesGlobal::EnergySpeed, 0);
}

// Follows the climb by its clock: a look at 2 seconds, one at 3.8, just before the end, and one at
// 4.1, just after it. The player must end up at tp_ladder's position.
TEST(Climb, ThePlayerIsPutAtTheTopAfterFourSecondsAndTheCameraGoes) {
  PlayerTestWorld w;
  json scene = Room();
  scene["objects"].push_back(Object("tp_ladder", {6, 0.98f, -3}));  // standing on the floor
  w.Load(scene);
  w.StepFor(0.5f);
  GameObject* cam = w.world.Instantiate("CameraLaddern", {-2, 2.2f, 1}, dh::Quat::Euler(0, 90, 0));
  ASSERT_NE(cam, nullptr);
  w.Step();
  w.StepFor(2);
  // Copied by value at 2 seconds, when the height should be 2.2 + 1.8 = 4.0.
  const Vec3 midway = cam->transform().position();
  EXPECT_NEAR(midway.y, 2.2f + 0.9f * 2, 0.05f) << "rising at 0.9 a second";
  EXPECT_GT(midway.x, -2.0f) << "drifting sideways";
  w.StepFor(1.8f);
  EXPECT_GT(Vec3::Distance(w.Find("FPSController")->transform().position(), {6, 0.98f, -3}), 1)
      << "not yet";
  // At 3.8 seconds the camera is near 2.2 + 0.9 * 3.8 = 5.62. This is the last use of cam: the
  // object is gone after the next wait, so the check there goes by name.
  EXPECT_LT(cam->transform().position().y, 6) << "still below the top";
  w.StepFor(0.3f);
  EXPECT_EQ(w.Find("CameraLaddern"), nullptr);
  EXPECT_LT(Vec3::Distance(w.Find("FPSController")->transform().position(), {6, 0.98f, -3}), 0.05f);
}

}  // namespace
}  // namespace dhtest
