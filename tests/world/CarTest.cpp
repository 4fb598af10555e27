/*
 * Plays the two vehicle escapes and the radio by tapping props in small scenes. A test loads its
 * scene, writes the held item into VariblesGlobal::SelectObject, taps a prop by name, and then
 * compares the shared record, notices, sounds, saved values and scene changes. The loaders add an
 * empty ending scene first, so that an escape has somewhere to go. A notice still on screen blocks
 * the next one, so sequences of taps clear it in between.
 */
#include <string>

#include "WorldFixture.h"
#include "audio/AudioSource.h"
#include "menus/VariblesGlobalText.h"
#include "state/VariblesGlobal.h"

using duskhouse::VariblesGlobal;
using duskhouse::VariblesGlobalText;

namespace worldtest {
namespace {

struct VehicleTest : WorldTest {
  // Both wheels are in the scene data, but they are expected to be hidden once the half second has
  // passed.
  void LoadGarage() {
    world.scenes().AddScene("final", Json{{"objects", Json::array()}});
    Load("game",
         Json::array(
             {Player({0, 0, 0}), Canvas(),
              Prop("Car", {4, 0.7f, 0}, {1.8f, 1.4f, 4}, Json::array({{{"type", "ActionCar"}}})),
              Prop("NormalCar1_FrontLeftWheel", {3, 0.3f, 1.5f}, {0.2f, 0.6f, 0.6f}, Json::array()),
              Prop("NormalCar1_FrontRightWheel", {5, 0.3f, 1.5f}, {0.2f, 0.6f, 0.6f},
                   Json::array())}));
    StepSeconds(0.5f);
  }
  // Objects in extra are appended after the player, canvas and canoe.
  void LoadDock(Json extra = Json::array()) {
    world.scenes().AddScene("final2", Json{{"objects", Json::array()}});
    Json objects = Json::array(
        {Player({0, 0, 0}), Canvas(),
         Prop("Canoe", {3, 0.3f, 0}, {1, 0.5f, 3}, Json::array({{{"type", "canoe"}}}))});
    for (Json& o : extra) objects.push_back(o);
    Load("game2", objects);
    StepSeconds(0.5f);
  }
  // The notice raised by the last tap ("" for none); cleared so that the next can show.
  std::string TakeNotice() {
    // The text is copied before its box is destroyed, and the step afterwards lets the removal
    // take effect.
    const std::string text = NoticeText();
    if (dh::GameObject* box = Find("infobox")) {
      world.Destroy(box);
      Step();
    }
    return text;
  }
  bool Shown(const char* name) {
    // Wheels not yet mounted are inactive, so the search has to include inactive objects. A name
    // that is not found gives false as well.
    dh::GameObject* go = world.FindIncludingInactive(name);
    return go && go->activeSelf();
  }
};

// One tap on the car: the item held before it, and the state expected after it. The wheel and
// petrol numbers are running totals, not what this tap adds.
struct RepairStep {
  const char* held;
  const char* notice;
  int wheels, petrol;
  bool leftShown, rightShown;
  const char* heldAfter;
};

// A named sequence of taps made on one freshly loaded car. Only the first count entries of steps
// are filled in; the rest hold null pointers and must not be read.
struct RepairOrder {
  const char* what;
  RepairStep steps[5];
  int count;
};

TEST_F(VehicleTest, TheCarTakesItsPartsInAnyOrderAndTellsTheNextMissingPiece) {
  // The expected notice follows a fixed priority: Text5 while fewer than two wheels are on, then
  // Text6 while there is no petrol, then Text7. With petrol in first and one wheel on, it is
  // therefore still Text5.
  const RepairOrder orders[] = {
      {"wheels, petrol, nothing",
       {{"wheel1", VariblesGlobalText::Text5, 1, 0, true, false, ""},
        {"wheel2", VariblesGlobalText::Text6, 2, 0, true, true, ""},
        {"jerrycan", VariblesGlobalText::Text7, 2, 1, true, true, ""},
        {"Axe", VariblesGlobalText::Text7, 2, 1, true, true, "Axe"}},
       4},
      {"petrol first",
       {{"jerrycan", VariblesGlobalText::Text5, 0, 1, false, false, ""},
        {"", VariblesGlobalText::Text5, 0, 1, false, false, ""},
        {"wheel2", VariblesGlobalText::Text5, 1, 1, false, true, ""},
        {"keycar", VariblesGlobalText::Text5, 1, 1, false, true, "keycar"},
        {"wheel1", VariblesGlobalText::Text7, 2, 1, true, true, ""}},
       5},
      {"two cans",
       {{"jerrycan", VariblesGlobalText::Text5, 0, 1, false, false, ""},
        {"jerrycan", VariblesGlobalText::Text5, 0, 2, false, false, ""}},
       2},
  };
  for (const RepairOrder& order : orders) {
    SCOPED_TRACE(order.what);
    LoadGarage();
    EXPECT_FALSE(Shown("NormalCar1_FrontLeftWheel"));
    EXPECT_FALSE(Shown("NormalCar1_FrontRightWheel"));
    int chimes = 0;
    for (int i = 0; i < order.count; ++i) {
      const RepairStep& s = order.steps[i];
      SCOPED_TRACE(std::string("with ") + s.held);
      VariblesGlobal::SelectObject = s.held;
      Tap("Car");
      // A part that was mounted leaves the hand, so a changed held item marks a success.
      // Converting one side to std::string compares the characters and not the pointers.
      const bool mounted = s.heldAfter != std::string(s.held);
      chimes += mounted ? 1 : 0;
      EXPECT_EQ(TakeNotice(), s.notice);
      EXPECT_EQ(VariblesGlobal::carKoleso, s.wheels);
      EXPECT_EQ(VariblesGlobal::carBenzin, s.petrol);
      EXPECT_EQ(Shown("NormalCar1_FrontLeftWheel"), s.leftShown);
      EXPECT_EQ(Shown("NormalCar1_FrontRightWheel"), s.rightShown);
      EXPECT_EQ(VariblesGlobal::SelectObject, s.heldAfter);
      // Sounds of earlier taps are still there, so the count grows with each mounted part. In the
      // first order it runs 1, 2, 3 and stays at 3 for the axe.
      EXPECT_EQ(CountRoots("SoundComplete"), chimes);
    }
    EXPECT_EQ(world.scenes().activeSceneName(), "game");
  }
}

TEST_F(VehicleTest, TheCarStartsUnrepairedWhateverTheCountersSaid) {
  // Set before the load, because it is the start of the car that must put the counters back to 0.
  VariblesGlobal::carKoleso = 2;
  VariblesGlobal::carBenzin = 1;
  LoadGarage();
  EXPECT_EQ(VariblesGlobal::carKoleso, 0);
  EXPECT_EQ(VariblesGlobal::carBenzin, 0);
}

TEST_F(VehicleTest, TheRepairedCarWithTheKeyEscapesKeyInHandAndSavesTheCarAchievement) {
  for (const int levelBefore : {0, 1, 2}) {
    SCOPED_TRACE(levelBefore);
    LoadGarage();
    VariblesGlobal::Level = levelBefore;
    // The record keeps its values between passes, so the achievement is cleared to show that this
    // pass earns it.
    VariblesGlobal::Achievement1 = 0;
    for (const char* part : {"wheel1", "wheel2", "jerrycan"}) {
      VariblesGlobal::SelectObject = part;
      Tap("Car");
      TakeNotice();
    }
    VariblesGlobal::SelectObject = "keycar";
    Tap("Car");
    EXPECT_EQ(NoticeText(), "");
    EXPECT_EQ(VariblesGlobal::SelectObject, "keycar");
    EXPECT_EQ(VariblesGlobal::Achievement1, 1);
    // The escape raises the level to at least 1 and does not lower it: 0 and 1 give 1, and 2 stays
    // 2.
    const int levelAfter = levelBefore <= 1 ? 1 : levelBefore;
    EXPECT_EQ(VariblesGlobal::Level, levelAfter);
    EXPECT_EQ(Saved("Level"), std::to_string(levelAfter));
    EXPECT_EQ(Saved("Achievement1"), "1");
    ASSERT_NE(Find("PanelLoad"), nullptr);
    EXPECT_EQ(Find("PanelLoad")->transform().parent(), &Find("Canvas")->transform());
    // Three mounted parts and the escape itself make four sounds.
    EXPECT_EQ(CountRoots("SoundComplete"), 4);
    // The tap only requests the change of scene. The old scene is still active here, so its panel
    // and sounds have to be checked before the next step switches to "final".
    EXPECT_EQ(world.scenes().pendingName(), "final");
    Step();
    EXPECT_EQ(world.scenes().activeSceneName(), "final");
  }
}

TEST_F(VehicleTest, TheCanoeWantsThePaddle) {
  LoadDock();
  VariblesGlobal::SelectObject = "Wood";
  Tap("Canoe");
  EXPECT_EQ(NoticeText(), VariblesGlobalText::Text46);
  EXPECT_EQ(VariblesGlobal::Achievement3, 0);
  // With the wrong item in hand, no change of scene may be requested.
  EXPECT_FALSE(world.scenes().hasPending());
}

TEST_F(VehicleTest, TheCanoeEscapesToTheCanoeEndingAndNeverLowersTheLevel) {
  for (const int levelBefore : {0, 2, 3}) {
    SCOPED_TRACE(levelBefore);
    LoadDock();
    VariblesGlobal::Level = levelBefore;
    VariblesGlobal::Achievement3 = 0;
    // Starts at 1 so that the escape can be seen to clear it.
    VariblesGlobal::game2_Final = 1;
    VariblesGlobal::SelectObject = "canoePaddle";
    Tap("Canoe");
    // The same rule as for the car, with 2 as the least level: 0 becomes 2, and 3 stays 3.
    const int levelAfter = levelBefore <= 2 ? 2 : levelBefore;
    EXPECT_EQ(VariblesGlobal::Achievement3, 1);
    EXPECT_EQ(VariblesGlobal::Level, levelAfter);
    EXPECT_EQ(Saved("Achievement3"), "1");
    EXPECT_EQ(Saved("Level"), std::to_string(levelAfter));
    EXPECT_EQ(VariblesGlobal::game2_Final, 0);
    EXPECT_NE(Find("PanelLoad"), nullptr);
    EXPECT_EQ(CountRoots("SoundComplete"), 1);
    Step();
    EXPECT_EQ(world.scenes().activeSceneName(), "final2");
  }
}

TEST_F(VehicleTest, TheRadioEarnsItsAchievementOnTheFirstTapAndSavesOnlyThen) {
  Json radio =
      Prop("Radio", {2, 1, 0}, {0.4f, 0.3f, 0.2f},
           Json::array({{{"type", "AudioSource"}, {"clip", "radio"}, {"loop", true}, {"volume", 1}},
                        {{"type", "RadioAchiv"}}}));
  LoadDock(Json::array({radio}));
  dh::AudioSource& sound = Get<dh::AudioSource>("Radio");
  // The scene data asks for volume 1, so the 0 shows that the sound was muted after loading.
  EXPECT_FLOAT_EQ(sound.volume, 0);  // plays silently from the start
  Tap("Radio");
  EXPECT_FLOAT_EQ(sound.volume, 1);
  EXPECT_EQ(VariblesGlobal::Achievement4, 1);
  EXPECT_EQ(Saved("Achievement4"), "1");
  // A value changed since then would be written by any further save.
  VariblesGlobal::Level = 7;
  Tap("Radio");
  EXPECT_FLOAT_EQ(sound.volume, 0);
  Tap("Radio");
  EXPECT_FLOAT_EQ(sound.volume, 1);
  // The save still holds the level from the first tap. The third tap turned the sound on just as
  // the first did, yet it did not save again, or "7" would be here.
  EXPECT_EQ(Saved("Level"), "0");
}

}  // namespace
}  // namespace worldtest
