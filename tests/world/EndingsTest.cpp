/*
 * Plays out the endings: the bridge escape that leads to the "final2" scene, the car's arrival in
 * "final", and the timed panels and buttons of "final2". Bodies are moved straight into a finish
 * and frames are stepped by hand, so each delay and fade can be checked just before and just after
 * its moment. Progress is read from VariblesGlobal and from the saved values. A scene change is
 * asked for in one frame and seen in the next, so the tests step once more before they look at the
 * active scene.
 */
#include <string>

#include "WorldFixture.h"
#include "audio/AudioSource.h"
#include "menus/VariblesGlobalText.h"
#include "render/MeshRenderer.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"
#include "world/trigger.h"

using duskhouse::VariblesGlobal;
using duskhouse::VariblesGlobalText;

namespace worldtest {
namespace {

// The object's name is what tells the sources apart; the clip is the same for all. The starting
// volume matters because the fades count down from it.
Json Sound(const std::string& name, float volume) {
  return Json{{"name", name},
              {"components", Json::array({{{"type", "AudioSource"},
                                           {"clip", "carEngine"},
                                           {"loop", true},
                                           {"volume", volume}}})}};
}

// A bare UI object. Its name and active state are what the endings work with, and children carry
// any labels.
Json Panel(const std::string& name, Json children = Json::array()) {
  return Json{{"name", name},
              {"components", Json::array({{{"type", "RectTransform"}}})},
              {"children", children}};
}

// Progress and held item before the escape, and the level expected after it.
struct BridgeCase {
  int levelBefore;
  const char* held;
  int levelAfter;
};

// The escape raises Level to at least 2: 0 and 1 become 2, while 2 and 3 stay as they are. The
// item differs in each row to show that it plays no part.
TEST_F(WorldTest, TheBridgeEndEscapesWithAnyItemInHandAndNeverLowersTheLevel) {
  const BridgeCase cases[] = {{0, "Axe", 2}, {1, "", 2}, {2, "keycar", 2}, {3, "canoePaddle", 3}};
  for (const BridgeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.levelBefore) + " " + c.held);
    // Registered empty, just so that the escape has a scene to load.
    world.scenes().AddScene("final2", Json{{"objects", Json::array()}});
    Load("game2", Json::array({Player({0, 0, 0}), Canvas(),
                               Prop("BridgeEnd", {10, 1, 0}, {3, 2, 3},
                                    Json::array({{{"type", "Game2FinishMost"}}}), true)}));
    // Progress is set back for each row; otherwise the 1s checked below could be left from the row
    // before.
    VariblesGlobal::Level = c.levelBefore;
    VariblesGlobal::SelectObject = c.held;
    VariblesGlobal::Achievement2 = 0;
    VariblesGlobal::game2_Final = 0;
    EXPECT_FALSE(Get<dh::MeshRenderer>("BridgeEnd").enabled());
    // The player stands at x = 0 and the volume covers 8.5 to 11.5, so nothing may happen yet.
    Step(3);
    EXPECT_EQ(world.scenes().activeSceneName(), "game2");

    PutPlayer({10, 0, 0});
    // One frame has to do it all: flags, saving, loading panel, sound and the request for the next
    // scene. The scene itself changes in the step after.
    Step();
    EXPECT_EQ(VariblesGlobal::Achievement2, 1);
    EXPECT_EQ(VariblesGlobal::Level, c.levelAfter);
    EXPECT_EQ(VariblesGlobal::game2_Final, 1);
    EXPECT_EQ(Saved("Achievement2"), "1");
    EXPECT_EQ(Saved("Level"), std::to_string(c.levelAfter));
    ASSERT_NE(Find("PanelLoad"), nullptr);
    EXPECT_EQ(Find("PanelLoad")->transform().parent(), &Find("Canvas")->transform());
    EXPECT_EQ(CountRoots("SoundComplete"), 1);
    EXPECT_EQ(world.scenes().pendingName(), "final2");
    Step();
    EXPECT_EQ(world.scenes().activeSceneName(), "final2");
  }
}

// Name and tag are set separately, so that a row can satisfy one test of the car and fail the
// other.
struct ArrivalCase {
  bool volume;  // the finish is a trigger volume (else a solid body)
  const char* name;
  const char* tag;
  bool arrives;
};

// Builds the car ending with the car 20 units from the finish. The finish is either a trigger
// volume or a solid body.
struct VictoryTest : WorldTest {
  void LoadFinal(bool volume, const std::string& name, const std::string& tag) {
    // Kinematic, so the car stays where it is put. Its box is 4 long and reaches 2 units ahead of
    // its centre, which decides where it first touches the finish.
    Json car =
        Json{{"name", name},
             {"tag", tag},
             {"position", V({0, 0.5f, 20})},
             {"components", Json::array({{{"type", "Rigidbody"}, {"isKinematic", true}},
                                         {{"type", "BoxCollider"}, {"size", V({1.8f, 1, 4})}}})}};
    Load("final",
         Json::array({
             Canvas(),
             Sound("BMWX54", 1),
             car,
             Panel("Panel", Json::array({Label("FinishText")})),
             Panel("Panel2", Json::array({Label("TextRate"), Label("TextMain")})),
             Panel("ImageText"),
             Prop("Finish", {0, 1, 0}, {4, 2, 1}, Json::array({{{"type", "trigger"}}}), volume),
         }));
  }
  void Arrive() {
    // At z = 1.5 the car covers -0.5 to 3.5 and overlaps the finish, which covers -0.5 to 0.5.
    Find("FinishCar")->transform().SetPosition({0, 0.5f, 1.5f});
    Step();
  }
  dh::AudioSource& engine() { return Get<dh::AudioSource>("BMWX54"); }
  bool Shown(const char* panel) {
    // Finds hidden panels too, and a panel that doesn't exist counts as not shown.
    dh::GameObject* go = world.FindIncludingInactive(panel);
    return go && go->activeSelf();
  }
};

// The timers run from the arrival, not from the load, which is why ten idle seconds come first.
TEST_F(VictoryTest, TheCarEndingPutsUpItsPanelsOnArrivalAndFiveSecondsLater) {
  LoadFinal(true, "FinishCar", "Player");
  EXPECT_FALSE(Get<dh::MeshRenderer>("Finish").enabled());
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_FALSE(Shown("Panel2"));
  dh::GameObject* panel2 = world.FindIncludingInactive("Panel2");
  ASSERT_NE(panel2, nullptr);
  // The labels must be filled in while Panel2 is still hidden, so they are reached through its
  // transform.
  EXPECT_EQ(panel2->transform().Find("TextRate")->gameObject().GetComponent<dh::Text>()->text,
            VariblesGlobalText::Text30);
  EXPECT_EQ(panel2->transform().Find("TextMain")->gameObject().GetComponent<dh::Text>()->text,
            VariblesGlobalText::Text31);
  EXPECT_EQ(world.FindIncludingInactive("FinishText")->GetComponent<dh::Text>()->text,
            VariblesGlobalText::Text29);

  StepSeconds(10);  // waiting for the car changes nothing
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_FLOAT_EQ(engine().volume, 1);

  Arrive();
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_FALSE(Shown("Panel2"));
  StepSeconds(0.5f);
  // The tolerance allows for a frame of 0.02 s more or less in the fade.
  EXPECT_NEAR(engine().volume, 0.5f, 0.03f);  // one volume unit per second
  StepSeconds(0.6f);
  // After 1.1 s a fade of one unit per second would be at -0.1; the volume has to stop at 0.
  EXPECT_FLOAT_EQ(engine().volume, 0);
  StepSeconds(3.8f);  // 4.9 s after the arrival
  EXPECT_FALSE(Shown("Panel2"));
  EXPECT_NE(Find("ImageText"), nullptr);
  StepSeconds(0.2f);
  // 0.5 + 0.6 + 3.8 + 0.2 = 5.1 s after the arrival, just past the five-second mark. The first
  // panel stays up and ImageText goes.
  EXPECT_TRUE(Shown("Panel2"));
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_EQ(Find("ImageText"), nullptr);
  EXPECT_EQ(Get<duskhouse::trigger>("Finish").State1, 1);
}

// The two contact paths use different tests: the volume looks for the tag "Player", the solid
// finish for the name "Player". Each path also gets a car that would pass only the other test, and
// must ignore it.
TEST_F(VictoryTest, TheVolumeKnowsTheArrivalByTagAndTheSolidFinishByName) {
  const ArrivalCase cases[] = {{true, "FinishCar", "Player", true},
                               {true, "FinishCar", "Untagged", false},
                               {false, "Player", "Untagged", true},
                               {false, "FinishCar", "Player", false}};
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(std::string(c.volume ? "volume, " : "solid, ") + c.name + " " + c.tag);
    LoadFinal(c.volume, c.name, c.tag);
    // The car now covers -0.8 to 3.2, well into the finish, so a row that expects nothing is
    // refused for its name or tag and not for lack of contact.
    Find(c.name)->transform().SetPosition({0, 0.5f, 1.2f});
    Step(2);
    EXPECT_EQ(Shown("Panel"), c.arrives);
    EXPECT_EQ(Get<duskhouse::trigger>("Finish").State2, c.arrives ? 1 : 0);
  }
}

// Builds the second chapter's ending, whose clock starts with the scene. "main" is registered for
// the menu button, and the component is given its two panels by name.
struct PromoTest : WorldTest {
  void LoadFinal2() {
    world.scenes().AddScene("main", Json{{"objects", Json::array()}});
    Load("final2",
         Json::array({
             Canvas(),
             Sound("Finish1", 1),
             Sound("Finish2", 0.4f),
             Label("FinishText"),
             Label("TextRate"),
             Label("TextMain"),
             Panel("Panel1"),
             Panel("Panel2"),
             {{"name", "Ending"},
              {"components",
               Json::array(
                   {{{"type", "Game2FinishPromo"}, {"Panel1", "Panel1"}, {"Panel2", "Panel2"}}})}},
         }));
  }
  bool Shown(const char* panel) {
    dh::GameObject* go = world.FindIncludingInactive(panel);
    return go && go->activeSelf();
  }
};

// The steps add up to 17.92 s before the first panel and 18.12 s after it, then to 27.82 s and
// 28.02 s around the second.
TEST_F(PromoTest, TheChapterTwoPanelsComeAtEighteenAndTwentyEightSecondsWhileTheMusicFades) {
  LoadFinal2();  // the first frame ran: 0.02 s
  EXPECT_EQ(Get<dh::Text>("FinishText").text, VariblesGlobalText::Text29);
  EXPECT_EQ(Get<dh::Text>("TextRate").text, VariblesGlobalText::Text30);
  EXPECT_EQ(Get<dh::Text>("TextMain").text, VariblesGlobalText::Text31);
  EXPECT_FALSE(Shown("Panel1"));
  EXPECT_FALSE(Shown("Panel2"));
  StepSeconds(17.9f);
  EXPECT_FALSE(Shown("Panel1"));
  EXPECT_FLOAT_EQ(Get<dh::AudioSource>("Finish1").volume, 1);
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown("Panel1"));
  StepSeconds(0.5f);
  // The fade starts with the first panel at 18 s. At 18.62 s it has taken about 0.6 from Finish1,
  // while Finish2 began at 0.4 and has already run out.
  EXPECT_NEAR(Get<dh::AudioSource>("Finish1").volume, 0.4f, 0.05f);
  EXPECT_FLOAT_EQ(Get<dh::AudioSource>("Finish2").volume, 0);  // never below silence
  StepSeconds(9.2f);                                           // 27.9 s
  EXPECT_FALSE(Shown("Panel2"));
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown("Panel2"));
  EXPECT_TRUE(Shown("Panel1"));
}

TEST_F(PromoTest, TheButtonsLeadToTheMainMenuAndTheStorePage) {
  LoadFinal2();
  // The assertion needs SendMessage to report that the component took the call, so a renamed
  // button handler fails here.
  ASSERT_TRUE(Find("Ending")->SendMessage("RateGame"));
  EXPECT_EQ(world.app().lastOpenedUrl(),
            std::string("market://details?id=") + world.app().identifier());
  ASSERT_TRUE(Find("Ending")->SendMessage("ButtonMainMenu"));
  // The loading panel is there at once, but "main" becomes active only after the next frame.
  EXPECT_NE(Find("PanelLoad"), nullptr);
  Step();
  EXPECT_EQ(world.scenes().activeSceneName(), "main");
}

}  // namespace
}  // namespace worldtest
