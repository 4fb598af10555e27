/*
 * Checks what the world's zone components do when a player or an enemy gets into them, and how the
 * safe-zone prompt fills and closes. Most tests load one trigger volume carrying the component
 * under test, set the statics it depends on, move a body in or out, and then read statics, the
 * notice text or which objects still exist. The statics last from one load to the next within a
 * test, so loops over cases set them again.
 */
#include <string>

#include "WorldFixture.h"
#include "enemies/HumanPa.h"
#include "menus/VariblesGlobalText.h"
#include "physics/CharacterController.h"
#include "render/MeshRenderer.h"
#include "state/Notice.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"
#include "world/PanelSafeZone.h"

using duskhouse::HumanPa;
using duskhouse::VariblesGlobal;
using duskhouse::VariblesGlobalText;

namespace worldtest {
namespace {

const Vec3 kOutside{0, 0, 0};
// The volume is 4 m wide around this point, so it spans x 8 to 12 and z -2 to 2. That leaves the
// player's 0.3 m capsule well clear of it at kOutside.
const Vec3 kInside{10, 0, 0};

struct ZoneTest : WorldTest {
  // The player outside a 4 m volume with `component` around kInside.
  void LoadVolume(const std::string& component, Json extra = Json::array()) {
    // The spawn point lies far from both kOutside and kInside, so a player sent there cannot be
    // mistaken for one who stayed put. Raising the centre by 1 m rests the 2 m high volume on y =
    // 0.
    Json objects = Json::array({Player(kOutside), Canvas(), Marker("SpawnPoint", {-20, 0, 5}),
                                Prop("Volume", kInside + Vec3{0, 1, 0}, {4, 2, 4},
                                     Json::array({{{"type", component}}}), true)});
    for (Json& o : extra) objects.push_back(o);
    Load("zones", objects);
  }
  // Physics takes up the new position in a fixed step, so frames must run after the move before a
  // test looks at the outcome.
  void Enter() {
    PutPlayer(kInside);
    Step(2);
  }
  void Leave() {
    PutPlayer(kOutside);
    Step(2);
  }
};

struct HintCase {
  const char* component;
  const char* text;
};

TEST_F(ZoneTest, EachHintShowsItsNoticeOnceAndGoes) {
  const HintCase cases[] = {{"HelpCar", VariblesGlobalText::Text14},
                            {"HelpDiraPol", VariblesGlobalText::Text22},
                            {"HelpSafeZona", VariblesGlobalText::Text28},
                            {"HelpShkaff", VariblesGlobalText::Text13}};
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.component);
    LoadVolume(c.component);
    EXPECT_FALSE(Get<dh::MeshRenderer>("Volume").enabled());
    Step(2);
    // From the second pass on, this also shows that the previous hint's notice did not survive the
    // reload.
    EXPECT_EQ(NoticeText(), "");  // nothing before the player walks in
    Enter();
    EXPECT_EQ(NoticeText(), c.text);
    EXPECT_EQ(Find("Volume"), nullptr);
  }
}

TEST_F(ZoneTest, AHintMetByAnotherNoticeIsLostWithoutShowing) {
  LoadVolume("HelpShkaff");
  ASSERT_TRUE(duskhouse::Notice::Raise(world, VariblesGlobalText::Text5));
  Enter();
  EXPECT_EQ(NoticeText(), VariblesGlobalText::Text5);
  EXPECT_EQ(Find("Volume"), nullptr);
  // After the other notice has gone, walking the same way again shows nothing.
  StepSeconds(6);
  // The first notice has to be gone before the second entry; otherwise the final check could not
  // tell a late hint from the old text.
  ASSERT_EQ(NoticeText(), "");
  Leave();
  Enter();
  EXPECT_EQ(NoticeText(), "");
}

TEST_F(ZoneTest, HintsIgnoreEnemies) {
  LoadVolume("HelpCar", Json::array({Bot("GrandMA", {0, 0, 10})}));
  Find("GrandMA")->transform().SetPosition(kInside);
  Step(2);
  EXPECT_EQ(NoticeText(), "");
  EXPECT_NE(Find("Volume"), nullptr);
}

// One row of the camera table: atPost and cableCut are written to HumanPa::CameraPosition and
// VariblesGlobal::Camera01 before the entry, while alarms and icon are the results expected after
// it. The rows show that a cut cable silences Zone1 but not Zone2, and that game2PaTrigger2 alarms
// without an icon.
struct CameraCase {
  const char* component;
  bool atPost;
  int cableCut;
  bool alarms;
  bool icon;
};

TEST_F(ZoneTest, CameraZonesAlarmOnlyWhileTheGrandpaIsAtHisPost) {
  const CameraCase cases[] = {
      {"Zone1", true, 0, true, true},
      {"Zone1", false, 0, false, false},
      {"Zone1", true, 1, false, false},
      {"Zone2", true, 0, true, true},
      {"Zone2", false, 0, false, false},
      {"Zone2", true, 1, true, true},
      {"game2PaTrigger2", true, 0, true, false},
      {"game2PaTrigger2", false, 0, false, false},
  };
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(std::string(c.component) + (c.atPost ? " at post" : " away") +
                 (c.cableCut ? ", cable cut" : ""));
    LoadVolume(c.component);
    HumanPa::CameraPosition = c.atPost;
    // Cleared for each row, since an alarm left at 1 by the row before would hide a zone that
    // stays silent.
    HumanPa::State2 = 0;
    VariblesGlobal::Camera01 = c.cableCut;
    Enter();
    EXPECT_EQ(HumanPa::State2, c.alarms ? 1 : 0);
    EXPECT_EQ(Find("IcoCamera") != nullptr, c.icon);
    EXPECT_NE(Find("Volume"), nullptr);  // always armed
    EXPECT_FALSE(Get<dh::MeshRenderer>("Volume").enabled());
  }
}

TEST_F(ZoneTest, AZoneEnteredAwayFromThePostAlarmsWhenReenteredAfterHisReturn) {
  LoadVolume("Zone2");
  HumanPa::CameraPosition = false;
  Enter();
  EXPECT_EQ(HumanPa::State2, 0);
  Leave();
  HumanPa::CameraPosition = true;
  Enter();
  EXPECT_EQ(HumanPa::State2, 1);
}

TEST_F(ZoneTest, TwoQuickEntriesShowOneIconAndAlarmTwice) {
  LoadVolume("Zone1");
  HumanPa::CameraPosition = true;
  Enter();
  ASSERT_EQ(HumanPa::State2, 1);
  // Without this reset the value would still be 1 from the first entry and the second alarm could
  // not be seen.
  HumanPa::State2 = 0;  // the grandpa took the first alarm
  Leave();
  Enter();
  EXPECT_EQ(HumanPa::State2, 1);
  // Find returns a single object, so duplicates show up only by counting the canvas's children.
  int icons = 0;
  for (dh::Transform* child : Find("Canvas")->transform().children())
    if (child->gameObject().name() == "IcoCamera") ++icons;
  EXPECT_EQ(icons, 1);
}

TEST_F(ZoneTest, TheCameraIconGoesAfterAFewSecondsAndALaterEntryShowsItAgain) {
  LoadVolume("Zone1");
  HumanPa::CameraPosition = true;
  Enter();
  ASSERT_NE(Find("IcoCamera"), nullptr);
  // The two waits bracket the icon's lifetime: it must outlast 3 s but be gone after 5 s.
  StepSeconds(3);
  EXPECT_NE(Find("IcoCamera"), nullptr) << "still up three seconds on";
  StepSeconds(2);
  EXPECT_EQ(Find("IcoCamera"), nullptr) << "gone within five seconds, even with the player still in the zone";
  Leave();
  Enter();
  EXPECT_NE(Find("IcoCamera"), nullptr);
}

TEST_F(ZoneTest, TheGrandpasMarkerReactsOnlyToAnEnemyAndOnlyOnce) {
  LoadVolume("game2PaTrigger", Json::array({Bot("GrandPA", {0, 0, 10})}));
  Enter();
  EXPECT_EQ(VariblesGlobal::game2_PosGrandPA, 0);
  EXPECT_NE(Find("Volume"), nullptr);
  // One metre off centre is x = 11, still within the volume's 8 to 12 and clear of the player
  // standing at x = 10.
  Find("GrandPA")->transform().SetPosition(kInside + Vec3{1, 0, 0});
  Step(2);
  EXPECT_EQ(VariblesGlobal::game2_PosGrandPA, 1);
  EXPECT_EQ(Find("Volume"), nullptr);
}

TEST_F(ZoneTest, TheMarkerAlsoReactsToAnEnemyBumpingItsSolidBody) {
  Load("marker", Json::array({Player(kOutside),
                              Prop("Marker", {10, 1, 0}, {1, 2, 1},
                                   Json::array({{{"type", "game2PaTrigger"}}})),
                              Bot("GrandPA", {10, 0, 5})}));
  // The marker is solid here, as Prop defaults to no trigger. Its near face is at z = 0.5 and the
  // 0.3 m capsule at z = 0.6 reaches to 0.3, so the two overlap by 0.2 m.
  Find("GrandPA")->transform().SetPosition({10, 0, 0.6f});
  Step(2);
  EXPECT_EQ(VariblesGlobal::game2_PosGrandPA, 1);
  EXPECT_EQ(Find("Marker"), nullptr);
}

TEST_F(ZoneTest, TheRiverPutsThePlayerBackAtTheSpawnPointWithNothingElseChanged) {
  LoadVolume("game2MostDeathTtrigger");
  // Values set by hand, so that a reset or a counted death would show up in the checks below.
  VariblesGlobal::SelectObject = "Axe";
  VariblesGlobal::Death = 2;
  VariblesGlobal::Ammo = 3;
  Enter();
  const Vec3 at = Find("FPSController")->transform().position();
  EXPECT_NEAR(at.x, -20, 0.05f);
  EXPECT_NEAR(at.z, 5, 0.05f);
  EXPECT_EQ(VariblesGlobal::SelectObject, "Axe");
  EXPECT_EQ(VariblesGlobal::Death, 2);
  EXPECT_EQ(VariblesGlobal::Ammo, 3);
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_EQ(NoticeText(), "");
  EXPECT_TRUE(Get<dh::CharacterController>("FPSController").enabled());
  EXPECT_NE(Find("Volume"), nullptr);  // it takes the next fall too
}

TEST_F(ZoneTest, TheDuctHidesTheCrouchButtonsOnlyWhileThePlayerIsInside) {
  LoadVolume("Ventilyaciya");
  Enter();
  EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 1);
  Leave();
  EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 0);
}

TEST_F(ZoneTest, TheSafeZonePromptFillsItsLabelsAndClosesItself) {
  Json panel = Json{{"name", "PanelSafeZone"},
                    {"components", Json::array({{{"type", "PanelSafeZone"}}})},
                    {"children", Json::array({Label("TextRateSafe"), Label("TextCloseBtn"),
                                              Label("TextRateSafe2"), Label("TextRateZone68")})}};
  Load("safezone", Json::array({Canvas(), panel}));
  EXPECT_EQ(Get<dh::Text>("TextRateSafe").text, VariblesGlobalText::Text34);
  EXPECT_EQ(Get<dh::Text>("TextCloseBtn").text, VariblesGlobalText::Text32);
  EXPECT_EQ(Get<dh::Text>("TextRateSafe2").text, VariblesGlobalText::Text35);
  EXPECT_EQ(Get<dh::Text>("TextRateZone68").text, VariblesGlobalText::Text33);
  // RateIt must leave the panel up and CloseRate must remove it. The frame after each message
  // gives a removal time to take effect before the check.
  ASSERT_TRUE(Find("PanelSafeZone")->SendMessage("RateIt"));
  Step();
  EXPECT_NE(Find("PanelSafeZone"), nullptr);
  ASSERT_TRUE(Find("PanelSafeZone")->SendMessage("CloseRate"));
  Step();
  EXPECT_EQ(Find("PanelSafeZone"), nullptr);
}

}  // namespace
}  // namespace worldtest
