// The hand in the full rig: when an item shows, what a swap and a drop put back into the world
// and with which sound, the use-up rules, the meat, the gun's counter and exact names.
#include <functional>
#include <memory>
#include <string>

#include "anim/Animator.h"
#include "host/ScriptedHost.h"
#include "menus/VariblesGlobalText.h"
#include "player/MeHuman.h"
#include "player/PlayerTestWorld.h"
#include "render/TextMesh.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"

namespace dhtest {
namespace {

using dh::GameObject;
using dh::Vec3;
using duskhouse::MeHuman;
using duskhouse::VariblesGlobal;

// The tests steer the hand through globals: SelectObject names the item to hold and ActionDropDown
// asks for a drop. They then step the world and look at which objects are active: the FPS_ models
// in the hand, the gm_ objects lying in the room.
struct HandTest : ::testing::Test {
  HandTest() {
    w.Load(Room());
    w.Step();
  }
  GameObject* Any(const char* name) const { return w.world.FindIncludingInactive(name); }
  // True when the object and all its parents are active. A name that does not exist also counts as
  // not shown, so a misspelt name would pass an EXPECT_FALSE unnoticed.
  bool Shown(const char* name) const { return Any(name) && Any(name)->activeInHierarchy(); }
  // What a pickup does in the pointer phase: write the name, take the world object away.
  void PickUp(const char* item, const char* worldObject) {
    // The order within this helper does not matter, as the hand reads both at the next step. With
    // a null worldObject nothing is hidden, for items whose pickup leaves the object on.
    VariblesGlobal::SelectObject = item;
    if (worldObject) Any(worldObject)->SetActive(false);
  }
  Vec3 Anchor() const { return Any("FPSimpulse")->transform().position(); }

  PlayerTestWorld w;
};

TEST_F(HandTest, AnItemShowsOnTheHandsSecondUpdateAfterThePickup) {
  PickUp("Saw", "gm_Saw");
  w.Step();
  // One update deals with what was held before, even if that was nothing, and the next one shows
  // the new item. This is why the other tests step twice after a pickup.
  EXPECT_FALSE(Shown("FPSHand2")) << "first update: the hand finishes the empty hand";
  EXPECT_FALSE(Shown("IcoDropDown"));
  w.Step();
  EXPECT_TRUE(Shown("FPSHand2"));
  EXPECT_TRUE(Shown("FPS_saw"));
  EXPECT_TRUE(Shown("IcoDropDown"));
  auto* pose = Any("FPSHand2")->GetComponent<dh::Animator>();
  // The pose is a set of animator flags. All four are checked, because a second flag left on would
  // mix two poses.
  EXPECT_TRUE(pose->GetBool("sawpos"));
  EXPECT_FALSE(pose->GetBool("pistol"));
  EXPECT_FALSE(pose->GetBool("keypos"));
  EXPECT_FALSE(pose->GetBool("wood"));
  EXPECT_EQ(w.Plays("SoundPut"), 0) << "nothing was put down";
}

TEST_F(HandTest, TakingBWhileHoldingAPutsAAtTheAnchorPlusItsOffsetWithTheSound) {
  PickUp("Crowbar", "gm_crowbar");
  w.Step(2);
  ASSERT_TRUE(Shown("FPS_crowbar"));
  // Taken before the swap, as the crowbar must land relative to where the anchor was at that
  // moment.
  const Vec3 anchor = Anchor();
  PickUp("Knife", "gm_knife");
  // The first update after the swap puts the crowbar back and empties the hand; the knife appears
  // in the one after it.
  w.Step();
  EXPECT_TRUE(Shown("gm_crowbar"));
  EXPECT_NEAR(
      Vec3::Distance(Any("gm_crowbar")->transform().position(), anchor + Vec3(0.6f, 0, 0.3f)), 0,
      1e-4f);
  EXPECT_EQ(w.Plays("SoundPut"), 1);
  EXPECT_FALSE(Shown("FPS_crowbar"));
  w.Step();
  EXPECT_TRUE(Shown("FPS_knife"));
  EXPECT_FALSE(Shown("gm_knife"));
  EXPECT_EQ(VariblesGlobal::SelectObject, "Knife");
}

TEST_F(HandTest, TheDropButtonPutsTheItemDownAndTheSoundPlaysTwice) {
  // The world takes ownership of the host and hands back a reference to the base type, which is
  // cast back below to read the recorded calls.
  auto& host = w.world.Install<dh::HostBridge>(std::make_unique<dh::ScriptedHost>(w.world));
  PickUp("Axe", "gm_axe");
  w.Step(2);
  ASSERT_TRUE(Shown("IcoDropDown"));
  w.input.TapUi("IcoDropDown");
  w.Step(3);
  // The test never clears the name or the drop flag itself: both must be reset by the button and
  // the hand, or the axe would be taken up or dropped again.
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_EQ(w.Plays("SoundPut"), 2) << "once by the button, once by the hand";
  EXPECT_EQ(static_cast<dh::ScriptedHost&>(host).CallCount("ShowAD_YS"), 1u) << "the custom ad";
  EXPECT_TRUE(Shown("gm_axe"));
  EXPECT_NEAR(Vec3::Distance(Any("gm_axe")->transform().position(), Anchor() + Vec3(0.6f, 0, 0)), 0,
              1e-4f);
  EXPECT_FALSE(Shown("FPSHand2"));
  EXPECT_FALSE(Shown("IcoDropDown"));
  EXPECT_EQ(VariblesGlobal::ActionDropDown, 0);
}

// Dropped while facing a wall, the item stays on the player's side of it and on the floor; over
// a drop (a stair edge) it lands on the lower floor rather than hanging in the air.
TEST(HandDrop, AnItemDroppedAtAWallStaysOnThePlayersSideOnTheFloor) {
  struct Case {
    // This text also steers the test: a case with the word "step" in it gets the shortened upper
    // floor below, so rewording it changes the setup.
    const char* what;
    json extra;        // what stands in front of the player
    float floorTop;    // the floor the dropped axe must rest on
    // The wall's near face is 0.65 - 0.1 = 0.55. The leaf's is 0.65 - 0.025 = 0.625, so the shared
    // limit is a little stricter for it.
    bool beforeWall;   // its z must stay before the wall's face at z = 0.55
  } cases[] = {
      {"a wall between the body and the anchor",
       json::array({{{"name", "Wall"}, {"static", true}, {"position", {0, 1.5, 0.65}},
                     {"components", json::array({{{"type", "BoxCollider"}, {"size", {4, 3, 0.2}}}})}}}),
       0, true},
      {"a door leaf standing close",
       json::array({{{"name", "Leaf"}, {"static", true}, {"position", {0.5, 1, 0.65}},
                     {"components", json::array({{{"type", "BoxCollider"}, {"size", {1.2, 2, 0.05}}}})}}}),
       0, true},
      {"a step down in front of the player",
       json::array({{{"name", "Lower"}, {"static", true}, {"position", {0, -1.5, 4.5}},
                     {"components", json::array({{{"type", "BoxCollider"}, {"size", {20, 1, 8}}}})}}}),
       -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerTestWorld w;
    json scene = Room();
    if (std::string(c.what).find("step") != std::string::npos) {
      // The upper floor ends 0.4 m in front of the player's feet.
      scene["objects"][0]["position"] = {0, -0.5, -29.6};
    }
    // The obstacles must be in the scene before it loads, and after the floor, which is reached
    // above as the first object.
    for (const json& o : c.extra) scene["objects"].push_back(o);
    w.Load(scene);
    w.Step();
    VariblesGlobal::SelectObject = "Axe";
    w.world.FindIncludingInactive("gm_axe")->SetActive(false);
    w.Step(2);
    // The name stays "Axe" here, unlike in the tests that imitate a catch, where it is emptied
    // along with setting the flag.
    VariblesGlobal::ActionDropDown = 1;
    w.Step(2);
    GameObject* axe = w.world.Find("gm_axe");
    ASSERT_NE(axe, nullptr);
    const Vec3 p = axe->transform().position();
    if (c.beforeWall) {
      EXPECT_LT(p.z, 0.55f) << "through the wall";
    }
    // The band runs from just under the floor to half a metre above it. For the step it is -1.01
    // to -0.5, so an axe left hanging at the upper floor's height of 0 fails.
    EXPECT_GE(p.y, c.floorTop - 0.01f) << "under the floor";
    EXPECT_LE(p.y, c.floorTop + 0.5f) << "in the air";
  }
}

TEST_F(HandTest, DroppingTheSecondWheelBringsBackItsOwnWorldObject) {
  Any("gm_wheel1")->SetActive(false);  // the first wheel is elsewhere (fitted or carried off)
  PickUp("wheel2", "gm_wheel2");
  w.Step(2);
  ASSERT_TRUE(Shown("FPS_wheel")) << "both wheels share one hand model";
  // The name is emptied before the hand updates, so the hand has to remember for itself which
  // wheel it held. The shared model FPS_wheel cannot tell it.
  VariblesGlobal::SelectObject = "";
  VariblesGlobal::ActionDropDown = 1;  // a catch
  w.Step();
  EXPECT_TRUE(Shown("gm_wheel2"));
  EXPECT_FALSE(Shown("gm_wheel1"));
}

// Each case brings about the sign that its item has been used: a filled tank, or the fitted part
// present in the world under its name. The hand must then let go without putting the item back.
TEST_F(HandTest, UseUpRulesRemoveTheItemWithoutDroppingIt) {
  struct Case {
    const char* item;
    const char* worldObject;
    std::function<void(PlayerTestWorld&)> useUp;
  };
  const Case cases[] = {
      {"jerrycan", "gm_jerrycan", [](PlayerTestWorld&) { VariblesGlobal::carBenzin = 1; }},
      {"Wood", "gm_wood", [](PlayerTestWorld& p) { p.world.CreateGameObject("set_wood"); }},
      {"wheel1", "gm_wheel1",
       [](PlayerTestWorld& p) { p.world.CreateGameObject("NormalCar1_FrontLeftWheel"); }},
      {"wheel2", "gm_wheel2",
       [](PlayerTestWorld& p) { p.world.CreateGameObject("NormalCar1_FrontRightWheel"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Every case gets a world of its own, so a fitted part from one cannot use up the next item.
    // Any and Shown look in the fixture's world, hence the direct Find calls on p.
    PlayerTestWorld p;
    p.Load(Room());
    p.Step();
    VariblesGlobal::SelectObject = c.item;
    // The plank is left visible here, so its absence at the end must be the game's doing and not
    // the test's.
    if (std::string(c.item) != "Wood")
      p.world.Find(c.worldObject)->SetActive(false);  // the plank stays
    p.Step(2);
    ASSERT_TRUE(p.world.Find("FPSHand2")) << "held";
    c.useUp(p);
    p.Step();
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    EXPECT_EQ(p.world.Find("FPSHand2"), nullptr);
    EXPECT_EQ(p.world.Find("IcoDropDown"), nullptr);
    EXPECT_EQ(p.world.Find(c.worldObject), nullptr) << "its world object stays hidden";
    // A few more frames, in case a drop comes late.
    p.Step(3);
    EXPECT_EQ(p.world.Find(c.worldObject), nullptr);
  }
}

TEST_F(HandTest, TheMeatStaysHiddenAtItsStartWhileHeldAndDropsAtTheAnchor) {
  const Vec3 start = Any("gm_meat")->transform().position();
  VariblesGlobal::game2_meatCoor = start;              // the level start records it
  // Moved away from its start on purpose: otherwise the check that it returns there would pass
  // without anything having happened.
  Any("gm_meat")->transform().SetPosition({5, 0, 5});  // taken where the dog left it
  PickUp("meat", nullptr);                             // the meat pickup leaves it on
  w.Step(2);
  EXPECT_TRUE(Shown("FPS_meat"));
  EXPECT_FALSE(Shown("gm_meat"));
  EXPECT_NEAR(Vec3::Distance(Any("gm_meat")->transform().position(), start), 0, 1e-5f);
  VariblesGlobal::SelectObject = "";
  VariblesGlobal::ActionDropDown = 1;
  w.Step();
  EXPECT_TRUE(Shown("gm_meat"));
  // The meat has no offset of its own, unlike the crowbar or the axe, and lands on the anchor
  // itself.
  EXPECT_NEAR(Vec3::Distance(Any("gm_meat")->transform().position(), Anchor()), 0, 1e-4f);
}

TEST_F(HandTest, WhileTheGunIsHeldTheCounterFollowsTheChargesAndGoesWithTheDrop) {
  VariblesGlobal::Ammo = 2;
  PickUp("Pistol", "gm_Pistol");
  w.Step(2);
  ASSERT_TRUE(Shown("IcoShoot"));
  ASSERT_TRUE(Shown("IcoBullet"));
  auto* label = Any("IcoBulletText")->GetComponent<dh::Text>();
  EXPECT_EQ(label->text, "2");
  // Changed while the gun is already in the hand, so a label written once at pickup would still
  // read "2".
  VariblesGlobal::Ammo = 7;
  w.Step();
  EXPECT_EQ(label->text, "7");
  EXPECT_TRUE(Any("FPSHand2")->GetComponent<dh::Animator>()->GetBool("pistol"));
  // Emptying the name is enough for the gun to go back into the world; this test does not set
  // ActionDropDown.
  VariblesGlobal::SelectObject = "";
  w.Step();
  EXPECT_FALSE(Shown("IcoShoot"));
  EXPECT_FALSE(Shown("IcoBullet"));
  EXPECT_TRUE(Shown("gm_Pistol"));
}

TEST_F(HandTest, TheTabletShowsThisRunsCode) {
  // Set after the room has loaded and run a frame, so the text has to be filled in when the tablet
  // is taken up, not at the level's start.
  VariblesGlobal::CODEnumberGenerate = "4821";
  PickUp("Code", "gm_tabcode");
  w.Step(2);
  ASSERT_TRUE(Shown("FPS_tabcode"));
  EXPECT_EQ(Any("FPS_textcode")->GetComponent<dh::TextMesh>()->text, "4821");
  EXPECT_TRUE(Any("FPSHand2")->GetComponent<dh::Animator>()->GetBool("keypos"));
}

TEST_F(HandTest, NamesAreCaseSensitive) {
  PickUp("keyDark", nullptr);
  // One step more than an item needs to show, so the empty hand is not just a matter of waiting.
  w.Step(3);
  EXPECT_FALSE(Shown("FPSHand2")) << "\"keyDark\" is an empty hand";
  EXPECT_FALSE(Shown("IcoDropDown"));
  PickUp("KeyDark", "gm_KeyDark");
  w.Step(2);
  EXPECT_TRUE(Shown("FPS_keyDark"));
  // An unknown name gives a null pointer, so callers have to check before they read the entry.
  EXPECT_EQ(MeHuman::FindItem("keydark"), nullptr);
  EXPECT_STREQ(MeHuman::FindItem("KeyDark")->worldObject, "gm_KeyDark");
}

TEST_F(HandTest, TheOverlaysFollowTheBloodAndDuctFlags) {
  EXPECT_FALSE(Shown("CanvasBlood"));
  EXPECT_TRUE(Shown("icoDownUp"));
  VariblesGlobal::tCanvasBlood = 1;
  // The two flags work in opposite directions: the blood flag shows its overlay, while the duct
  // flag hides the crouch button.
  VariblesGlobal::tCanvasUpDown = 1;
  w.Step();
  EXPECT_TRUE(Shown("CanvasBlood"));
  EXPECT_FALSE(Shown("icoDownUp")) << "no standing up inside the duct";
  VariblesGlobal::tCanvasBlood = 0;
  VariblesGlobal::tCanvasUpDown = 0;
  w.Step();
  EXPECT_FALSE(Shown("CanvasBlood"));
  EXPECT_TRUE(Shown("icoDownUp"));
}

TEST_F(HandTest, AfterADropTheNextItemSetsItsPoseFlagAgain) {
  PickUp("Saw", "gm_Saw");
  w.Step(2);
  auto* pose = Any("FPSHand2")->GetComponent<dh::Animator>();
  ASSERT_TRUE(pose->GetBool("sawpos"));
  // Knife and saw share "sawpos". A hand that wrote the flag just when the pose changed, and
  // remembered the last pose across the drop, would see no change here and leave it false.
  pose->SetBool("sawpos", false);  // as if the flag had been lost while the hand was away
  VariblesGlobal::SelectObject = "";
  // The empty hand needs its own updates: a direct swap from saw to knife would not test the drop.
  w.Step(2);
  PickUp("Knife", "gm_knife");
  w.Step(2);
  EXPECT_TRUE(pose->GetBool("sawpos")) << "the same pose as before, set again after the drop";
}

// The one test here that goes through a real tap for its pickup, from the screen to the item in
// the hand, where the others write the name themselves.
TEST(HandRoad, ATappedScrewdriverEndsUpInTheHandAndTheHeldSawGoesBackBesideThePlayer) {
  PlayerTestWorld w;
  w.Load(Room());
  w.StepFor(1);
  // The saw in hand, the screwdriver on a shelf at eye height just ahead.
  VariblesGlobal::SelectObject = "Saw";
  w.Find("gm_Saw")->SetActive(false);
  // At 1.78, the eye's height, and straight ahead, so the tap at the screen's centre hits it.
  w.Find("gm_screwdriver")->transform().SetPosition({0, 0.98f + 0.8f, 1.5f});
  w.Step(2);
  ASSERT_NE(w.Find("FPS_saw"), nullptr);
  const Vec3 anchor = w.Find("FPSimpulse")->transform().position();

  w.TapAt(w.ScreenCentre());  // the release frame: taken, and the saw put back at once
  EXPECT_EQ(VariblesGlobal::SelectObject, "Screwdriver");
  EXPECT_EQ(VariblesGlobal::infoboxText, duskhouse::VariblesGlobalText::Text21);
  EXPECT_EQ(w.Find("gm_screwdriver"), nullptr);
  ASSERT_NE(w.Find("gm_Saw"), nullptr);
  // The saw's own offset is 0.3 behind the anchor, with no shift to the side.
  EXPECT_NEAR(Vec3::Distance(w.Find("gm_Saw")->transform().position(), anchor + Vec3(0, 0, -0.3f)),
              0, 1e-3f);
  EXPECT_EQ(w.Plays("SoundPut"), 1);
  w.Step();
  EXPECT_NE(w.Find("FPS_screwdriver"), nullptr);
  EXPECT_NE(w.Find("IcoDropDown"), nullptr);
}

}  // namespace
}  // namespace dhtest
