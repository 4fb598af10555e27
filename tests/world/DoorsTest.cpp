/*
 * Taps doors and walks characters into them in small one-room scenes, then judges the result by
 * rotation, Open flag, sound objects and notice text. Each test loads a door turned 30 degrees,
 * reads its closed pose, sets the held item or story flags, and acts through Tap, Down and Up or
 * by moving a body into the door. Expected poses are mostly offsets from that first reading, so it
 * has to be taken before the first action. The held item and story flags live in VariblesGlobal,
 * shared with the doors, and are written after the load.
 */
#include <cmath>
#include <string>

#include "WorldFixture.h"
#include "menus/VariblesGlobalText.h"
#include "physics/BoxCollider.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"
#include "world/DoorGame2.h"
#include "world/DoorReshetka.h"
#include "world/DoorSafe.h"
#include "world/DoorV2.h"

using duskhouse::VariblesGlobal;
using duskhouse::VariblesGlobalText;

namespace worldtest {
namespace {

// Angles compared on the circle.
float AngleGap(float a, float b) {
  // fmod keeps whole turns out of the result: an expected yaw of 30 - 100 = -70 against a reading
  // of 290 differs by 360, which becomes 0.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  // Goes the short way round: 350 against 10 gives 340 here, so the answer is 20.
  return d > 180 ? 360 - d : d;
}

// Loads one door in front of a player and reads its state back. The 30 degree turn makes a door
// that swings to an absolute angle, instead of adding to its closed one, miss the expected pose.
struct DoorTest : WorldTest {
  // The player at the origin, the door `distance` away along +z (origins level), turned 30
  // degrees about the vertical.
  void LoadDoor(Json component, float distance = 2, Json extra = Json::array()) {
    Json door = Prop("Door", {0, 0, distance}, {1, 2, 0.1f}, Json::array({component}));
    door["rotation"] = V({0, 30, 0});
    Json objects = Json::array({Player({0, 0, 0}), Canvas(), door});
    for (Json& o : extra) objects.push_back(o);
    Load("house", objects);
    // Game time starts at 0 and so does every clickTime: keep the first tap clear of that.
    StepSeconds(0.5f);
  }
  // Looked up by name on each call, so it finds the current door after a table test has loaded its
  // next scene.
  dh::Transform& door() { return Find("Door")->transform(); }
  float Yaw() { return door().eulerAngles().y; }
  float Pitch() { return door().eulerAngles().x; }
  template <class T>
  bool IsOpen() {
    // The flag alone, which can differ from the pose: a Door loaded with Open set still stands
    // closed. That is why many tests check the rotation as well.
    return Get<T>("Door").Open;
  }
};

// One row: which door, what the player holds, how far off the door is and how many seconds the
// press lasts, with the outcome expected from that single tap.
struct TapCase {
  const char* what;
  Json component;
  const char* held;
  float distance;
  float hold;
  bool opens;
  const char* sound;   // the sound made, or "" for none
  const char* notice;  // the notice raised, or "" for none
};

// The rows sit close to the limits: 3.9 opens and 4.1 does not, 0.3 s opens and 0.34 s does not. A
// locked Door and the power door rattle even from 20 away, while a locked Door with its key in
// hand stays silent at 4.5.
TEST_F(DoorTest, ATapOnEachKindOfDoor) {
  const Json locked = {
      {"type", "Door"}, {"Lock", true}, {"LockNameKey", "KeyGreen"}, {"Angle", 90}};
  const Json plain = {{"type", "Door"}, {"Angle", 90}, {"typeGO", "door"}};
  const Json creaky = {{"type", "Door"}, {"Angle", 90}, {"typeGO", "wardrobe"}};
  const Json power = {{"type", "DoorGame2"}, {"Angle", 90}, {"typeGO", "door"}};
  const Json hatch = {{"type", "DoorV2"}, {"Angle", 80}};
  const Json hatchLocked = {{"type", "DoorV2"}, {"Angle", 80}, {"Lock", true}};
  const Json grate = {{"type", "DoorReshetka"}, {"Angle", 80}};
  const Json safe = {{"type", "DoorSafe"}, {"Angle", 120}};
  const Json code = {{"type", "DoorCode"}, {"Angle", 90}};
  const TapCase cases[] = {
      {"locked, no key, across the room", locked, "", 20, 0.1f, false, "doorClose", ""},
      {"locked, wrong key, near", locked, "KeyRed", 2, 0.1f, false, "doorClose", ""},
      {"locked, key, near", locked, "KeyGreen", 2, 0.1f, true, "doorOpen", ""},
      {"locked, key, too far", locked, "KeyGreen", 4.5f, 0.1f, false, "", ""},
      {"plain door", plain, "", 3.9f, 0.1f, true, "SoundDoor2", ""},
      {"plain door, 0.3 s", plain, "", 2, 0.3f, true, "SoundDoor2", ""},
      {"plain door, too long", plain, "", 2, 0.34f, false, "", ""},
      {"plain door, too far", plain, "", 4.1f, 0.1f, false, "", ""},
      {"other door type", creaky, "Axe", 2, 0.1f, true, "doorOpen", ""},
      {"power on, across the room", power, "", 20, 0.1f, false, "doorClose",
       VariblesGlobalText::Text50},
      {"power on, near", power, "Kusachki", 2, 0.1f, false, "doorClose",
       VariblesGlobalText::Text50},
      {"code door, closed code", code, "", 2, 0.1f, false, "", ""},
      {"hatch", hatch, "", 2, 0.1f, true, "", ""},
      {"locked hatch", hatchLocked, "", 2, 0.1f, false, "", ""},
      {"grate, no crowbar", grate, "Axe", 2, 0.1f, false, "", VariblesGlobalText::Text20},
      {"grate, no crowbar, far", grate, "", 6, 0.1f, false, "", ""},
      {"grate, crowbar", grate, "Crowbar", 2, 0.1f, true, "OpenMetal", ""},
      {"safe, no screwdriver", safe, "Knife", 2, 0.1f, false, "", VariblesGlobalText::Text12},
      {"safe, screwdriver", safe, "Screwdriver", 2, 0.1f, true, "safeclick", ""},
  };
  // Every sound named in the table is counted for every row, so a door that makes the wrong sound
  // fails as surely as a silent one.
  const char* sounds[] = {"doorClose", "doorOpen", "SoundDoor2", "OpenMetal", "safeclick"};
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene per row, since the counts below expect no sound left over from the row before.
    LoadDoor(c.component, c.distance);
    VariblesGlobal::SelectObject = c.held;
    const float closedYaw = Yaw();
    const float closedPitch = Pitch();
    Tap("Door", c.hold);
    // The std::string makes this a comparison of text, not of pointers. A row with "" matches none
    // of the names, so all five counts must be 0.
    for (const char* s : sounds) EXPECT_EQ(CountRoots(s), std::string(c.sound) == s ? 1 : 0) << s;
    EXPECT_EQ(NoticeText(), c.notice);
    // Either axis counts, because hatches and grates tilt in pitch while the other doors turn in
    // yaw. One degree is far below the smallest swing in the table, 80.
    const bool moved = AngleGap(Yaw(), closedYaw) > 1 || AngleGap(Pitch(), closedPitch) > 1;
    EXPECT_EQ(moved, c.opens);
    EXPECT_EQ(VariblesGlobal::SelectObject, c.held);  // no door takes the item
  }
}

// Splits the tap in two: the key works on the touch-down, the swing waits for the release and is
// refused after 1 s. The missing doorClose shows that a press with the right key is not treated as
// a refusal.
TEST_F(DoorTest, TheKeyUnlocksAtTouchDownEvenIfThePressThenLastsTooLong) {
  LoadDoor({{"type", "Door"}, {"Lock", true}, {"LockNameKey", "KeyRed"}, {"Angle", 90}});
  VariblesGlobal::SelectObject = "KeyRed";
  Tap("Door", 1.0f);
  EXPECT_FALSE(Get<duskhouse::Door>("Door").Lock);
  EXPECT_FALSE(IsOpen<duskhouse::Door>());
  EXPECT_EQ(CountRoots("doorClose"), 0);
  // Unlocked for good: the next tap opens it without the key.
  VariblesGlobal::SelectObject = "";
  Tap("Door");
  EXPECT_TRUE(IsOpen<duskhouse::Door>());
}

// The negative angle covers a swing the other way, from 30 to -70. The held item changes between
// taps to show that an unlocked door does not care about it.
TEST_F(DoorTest, AnUnlockedDoorOpensAndShutsOnEveryValidTap) {
  LoadDoor({{"type", "Door"}, {"Angle", -100}, {"typeGO", "door"}});
  const float closed = Yaw();
  // AngleY holds the yaw the door had when loaded, the base that the swing is added to.
  EXPECT_NEAR(Get<duskhouse::Door>("Door").AngleY, 30, 0.01f);
  for (int i = 0; i < 4; ++i) {
    VariblesGlobal::SelectObject = i % 2 ? "KeyDark" : "";
    Tap("Door");
    // Taps 0 and 2 open, 1 and 3 shut. Measuring against the first closed yaw each time would
    // expose any drift that builds up over the swings.
    const bool open = i % 2 == 0;
    EXPECT_EQ(IsOpen<duskhouse::Door>(), open) << i;
    EXPECT_LT(AngleGap(Yaw(), open ? closed - 100 : closed), 0.01f) << i;
    EXPECT_NEAR(Pitch(), 0, 0.01f);
  }
  EXPECT_EQ(CountRoots("SoundDoor2"), 4);
  // The heavy door's sound is placed at the door.
  for (dh::GameObject* go : world.rootObjects()) {
    if (go->name() == "SoundDoor2") {
      // Position is checked on each of the four sound objects, for the shutting taps as well as
      // the opening ones.
      EXPECT_LT(Vec3::Distance(go->transform().position(), door().position()), 0.01f);
    }
  }
}

TEST_F(DoorTest, AnOpenDoorShutsAndATapFromAfarStillRefuses) {
  LoadDoor({{"type", "Door"}, {"Angle", 90}, {"Open", true}});
  // Open in the data but standing closed: the first tap swings it to its closed rotation.
  const float start = Yaw();
  Tap("Door");
  EXPECT_FALSE(IsOpen<duskhouse::Door>());
  EXPECT_LT(AngleGap(Yaw(), start), 0.01f);
  // The door is at z = 2, so the player is now 12 away and the tap must leave it shut.
  PutPlayer({0, 0, -10});
  Tap("Door");
  EXPECT_FALSE(IsOpen<duskhouse::Door>());
}

struct ContactCase {
  const char* component;
  bool trigger;  // the enemy meets a trigger volume rather than the solid door
};

// Runs both contact paths, solid and trigger, for both components. DoorGame2 opens here without
// game2_OpenDoor being set, so the power check that stops the player does not stop an enemy.
TEST_F(DoorTest, AnEnemyWalkingIntoAClosedDoorOpensItAndNeverClosesIt) {
  const ContactCase cases[] = {
      {"Door", false}, {"Door", true}, {"DoorGame2", false}, {"DoorGame2", true}};
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(std::string(c.component) + (c.trigger ? " trigger" : " collision"));
    LoadDoor({{"type", c.component}, {"Angle", 90}, {"typeGO", "door"}}, 2,
             Json::array({Bot("GrandMA", {5, 0, 6})}));
    if (c.trigger) {
      // Turns the door's own collider into the volume, leaving its size and place as they were.
      Find("Door")->GetComponent<dh::BoxCollider>()->SetTrigger(true);
    }
    const float closed = Yaw();
    dh::Transform& bot = Find("GrandMA")->transform();
    // 0.2 from the door's centre, close enough for the bodies to meet. It starts at (5, 0, 6), so
    // the closed yaw is read before any contact.
    bot.SetPosition({0, 0, 2.2f});
    Step(3);
    EXPECT_LT(AngleGap(Yaw(), closed + 90), 0.01f);
    EXPECT_EQ(CountRoots("SoundDoor2"), 1);
    // Out and back into the open door: it stays open, no second sound.
    bot.SetPosition({5, 0, 6});
    Step(3);
    bot.SetPosition({0, 0, 2.2f});
    Step(3);
    EXPECT_LT(AngleGap(Yaw(), closed + 90), 0.01f);
    EXPECT_EQ(CountRoots("SoundDoor2"), 1);
  }
}

TEST_F(DoorTest, ThePlayerBumpingADoorOpensNothing) {
  LoadDoor({{"type", "Door"}, {"Angle", 90}}, 2);
  const float closed = Yaw();
  // The same kind of contact as the enemy's, 0.2 from the door's centre, but made by the player.
  PutPlayer({0, 0, 1.8f});
  Step(3);
  EXPECT_LT(AngleGap(Yaw(), closed), 0.01f);
}

// Unlike Door, the hatch toggles on every new collision, and Lock does not hold an enemy back.
// Moving the bot away between rounds ends the contact, so the next approach counts as a new one.
TEST_F(DoorTest, EachEnemyCollisionTogglesTheHatchAndItsVolumeIsIgnored) {
  LoadDoor({{"type", "DoorV2"}, {"Angle", 70}, {"Lock", true}}, 2,
           Json::array({Bot("GrandPA", {5, 0, 6})}));
  const float closed = Pitch();
  dh::Transform& bot = Find("GrandPA")->transform();
  for (int i = 1; i <= 3; ++i) {
    bot.SetPosition({0, 0, 2.2f});
    Step(3);
    // Rounds 1 and 3 leave it open, round 2 shut.
    EXPECT_EQ(IsOpen<duskhouse::DoorV2>(), i % 2 == 1) << i;
    EXPECT_LT(AngleGap(Pitch(), i % 2 ? closed + 70 : closed), 0.01f) << i;
    bot.SetPosition({5, 0, 6});
    Step(3);
  }
  // A trigger volume around the hatch does nothing.
  Find("Door")->GetComponent<dh::BoxCollider>()->SetTrigger(true);
  Step();
  bot.SetPosition({0, 0, 2.2f});
  Step(3);
  // Round 3 left the hatch open, so a volume that toggled it would show up here as a shut hatch.
  EXPECT_TRUE(IsOpen<duskhouse::DoorV2>());
}

// Compares whole rotations, because pitch is ambiguous past 90: a tilt of 110 can read back as 70
// with the other two angles turned by 180. A hatch that worked out its closed pose from such a
// reading would not come back.
TEST_F(DoorTest, AHatchTiltedPastUprightShutsBackToItsClosedPose) {
  LoadDoor({{"type", "DoorV2"}, {"Angle", 110}});
  const dh::Quat closed = door().rotation();
  Tap("Door");
  EXPECT_GT(dh::Quat::Angle(door().rotation(), closed), 109);
  Tap("Door");
  EXPECT_LT(dh::Quat::Angle(door().rotation(), closed), 0.01f);
}

TEST_F(DoorTest, ThePowerDoorRefusesUntilItsCableIsCut) {
  LoadDoor({{"type", "DoorGame2"}, {"Angle", 90}, {"typeGO", "door"}});
  Tap("Door");
  EXPECT_EQ(NoticeText(), VariblesGlobalText::Text50);
  EXPECT_FALSE(IsOpen<duskhouse::DoorGame2>());
  // While that notice is up the next refusal only rattles.
  Tap("Door");
  EXPECT_EQ(CountRoots("doorClose"), 2);
  // Set while the scene is running: the door has to consult the flag at the tap, not just once at
  // load.
  VariblesGlobal::game2_OpenDoor = 1;
  Tap("Door");
  EXPECT_TRUE(IsOpen<duskhouse::DoorGame2>());
  EXPECT_EQ(CountRoots("doorClose"), 2);
  EXPECT_EQ(CountRoots("SoundDoor2"), 1);
}

TEST_F(DoorTest, AChapterTwoDoorOpenInTheDataStartsTurnedOpen) {
  LoadDoor({{"type", "DoorGame2"}, {"Angle", 90}, {"Open", true}});
  // The loaded 30 plus Angle 90. DoorGame2 applies Open to its pose at the start, which Door does
  // not, and the tap below brings it back to 30.
  EXPECT_LT(AngleGap(Yaw(), 120), 0.01f);
  VariblesGlobal::game2_OpenDoor = 1;
  Tap("Door");
  EXPECT_LT(AngleGap(Yaw(), 30), 0.01f);
}

TEST_F(DoorTest, TheCodeDoorIgnoresTapsUntilTheKeypadOpensThenIsAPlainDoor) {
  LoadDoor({{"type", "DoorCode"}, {"Angle", 90}});
  const float closed = Yaw();
  for (int i = 0; i < 3; ++i) Tap("Door");
  EXPECT_LT(AngleGap(Yaw(), closed), 0.01f);
  EXPECT_EQ(CountRoots("SoundDoor2"), 0);
  EXPECT_EQ(NoticeText(), "");
  // The same door and the same tap as before; only this text has changed.
  VariblesGlobal::CODEnumberGenerateOpen = "OPEN";
  Tap("Door");
  EXPECT_LT(AngleGap(Yaw(), closed + 90), 0.01f);
  Tap("Door");
  EXPECT_LT(AngleGap(Yaw(), closed), 0.01f);
  EXPECT_EQ(CountRoots("SoundDoor2"), 2);
}

// The item is checked again at the release, so a press begun with the crowbar does not count once
// another item is in hand.
TEST_F(DoorTest, TheGrateReleasesNothingAfterSwitchingAwayFromTheCrowbar) {
  LoadDoor({{"type", "DoorReshetka"}, {"Angle", 80}});
  VariblesGlobal::SelectObject = "Crowbar";
  Down("Door");
  Step(2);
  VariblesGlobal::SelectObject = "Axe";
  Step(2);
  Up("Door");
  EXPECT_FALSE(IsOpen<duskhouse::DoorReshetka>());
  EXPECT_EQ(CountRoots("OpenMetal"), 0);
}

TEST_F(DoorTest, ThePriedGrateSinksLosesItsColliderAndCannotBeTappedAgain) {
  LoadDoor({{"type", "DoorReshetka"}, {"Angle", 80}});
  const Vec3 before = door().position();
  const float closedPitch = Pitch();
  VariblesGlobal::SelectObject = "Crowbar";
  Tap("Door");
  EXPECT_TRUE(IsOpen<duskhouse::DoorReshetka>());
  // Opening moves the grate as well as tilting it: it drops 0.62 while its pitch grows by 80.
  EXPECT_NEAR(door().position().y, before.y - 0.62f, 1e-4f);
  EXPECT_LT(AngleGap(Pitch(), closedPitch + 80), 0.01f);
  EXPECT_FALSE(Find("Door")->GetComponent<dh::BoxCollider>()->enabled());
}

TEST_F(DoorTest, ThroughTheScreenTheOpenGrateIsNoLongerThereToTap) {
  // Level with where the pried grate comes to lie: only its switched-off collider lets the
  // second tap through.
  Json camera = {{"name", "Eye"},
                 {"tag", "MainCamera"},
                 {"position", V({0, -0.62f, 0})},
                 {"components", Json::array({{{"type", "Camera"}}})}};
  LoadDoor({{"type", "DoorReshetka"}, {"Angle", 80}}, 2, Json::array({camera}));
  VariblesGlobal::SelectObject = "Crowbar";
  const dh::Vec2 centre{640, 360};
  for (int tap = 0; tap < 2; ++tap) {
    // Goes through the pointer and the camera ray instead of the Tap helper, so a collider that
    // stayed on would catch the second press.
    world.input().MouseDown(centre);
    Step(3);
    world.input().MouseUp(centre);
    Step();
  }
  EXPECT_TRUE(IsOpen<duskhouse::DoorReshetka>());
  EXPECT_EQ(CountRoots("OpenMetal"), 1);
}

TEST_F(DoorTest, TheSafeSlidesAlongWorldXWhenOpenAndBackWhenShut) {
  LoadDoor({{"type", "DoorSafe"}, {"Angle", -90}});
  const Vec3 closedAt = door().position();
  const float closedYaw = Yaw();
  VariblesGlobal::SelectObject = "Screwdriver";
  Tap("Door");
  EXPECT_TRUE(IsOpen<duskhouse::DoorSafe>());
  EXPECT_NEAR(door().position().x, closedAt.x + 1.34f, 1e-4f);
  // An unchanged z tells world x from the door's own x: sliding 1.34 along an axis turned 30
  // degrees would shift z by 0.67.
  EXPECT_NEAR(door().position().z, closedAt.z, 1e-4f);
  EXPECT_LT(AngleGap(Yaw(), closedYaw - 90), 0.01f);
  // The safe door moved beside the player's reach; shutting it still works from here.
  Tap("Door");
  // The open door lies about 2.41 from the player, the root of 2 squared plus 1.34 squared, so the
  // second tap is still in range.
  EXPECT_FALSE(IsOpen<duskhouse::DoorSafe>());
  EXPECT_NEAR(Vec3::Distance(door().position(), closedAt), 0, 1e-4f);
  EXPECT_LT(AngleGap(Yaw(), closedYaw), 0.01f);
  EXPECT_EQ(CountRoots("safeclick"), 2);
  EXPECT_EQ(VariblesGlobal::SelectObject, "Screwdriver");
}

}  // namespace
}  // namespace worldtest
