// The stun gun from its two parts to the shot: the parts' notices, the workbench, the gun's
// pickup, firing with and without charges, the shot along the view's pitch, and no firing in
// hiding.
#include <cmath>
#include <string>

#include "menus/VariblesGlobalText.h"
#include "physics/Rigidbody.h"
#include "player/PlayerTestWorld.h"
#include "player/warbench.h"
#include "state/Notice.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"

namespace dhtest {
namespace {

using dh::GameObject;
using dh::Vec2;
using dh::Vec3;
using duskhouse::VariblesGlobal;
using T = duskhouse::VariblesGlobalText;

// Places targets straight in front of the player and taps the centre of the screen, so the tap
// goes through the same picking as in play. kEye is the view's height, 1.78: the rig's origin at
// 0.98 plus the camera's 0.8 above it. Results are read from the static game state, the current
// notice, the clips started and the objects found in the scene. The firing tests skip the pickup
// and start with the gun already in hand.
constexpr float kEye = 0.98f + 0.8f;

// The room plus `extra` objects straight ahead at eye height, `gap` apart from 1.5 on.
PlayerTestWorld* Ahead(PlayerTestWorld& w, json extra) {
  json scene = Room();
  float z = 1.5f;
  for (json& o : extra) {
    // Replaces whatever position the object came with. The first lands at z = 1.5 and the next at
    // 2.1, so a nearer object covers the one behind it until it is gone.
    o["position"] = {0, kEye, z};
    scene["objects"].push_back(o);
    z += 0.6f;
  }
  w.Load(scene);
  // The player settles first; while the body still moves, the centre of the screen would not point
  // at the targets.
  w.StepFor(1);
  return &w;
}

// The empty position is filled in by Ahead. At 0.3 wide, two parts 0.6 apart do not touch.
json Part(const char* name) {
  return Tappable(name, {}, json::array({{{"type", "PartPistol"}}}), 0.3f);
}

TEST(StunGun, TheFirstPartTellsText9AndTheSecondText10UnlessANoticeIsUp) {
  {
    PlayerTestWorld w;
    Ahead(w, json::array({Part("part1"), Part("part2")}));
    w.TapAt(w.ScreenCentre());
    EXPECT_EQ(VariblesGlobal::PartPistol, 1);
    EXPECT_EQ(VariblesGlobal::infoboxText, T::Text9);
    EXPECT_EQ(w.Find("part1"), nullptr);
    // Long enough for the first notice to go away, so that the second part can show its own.
    w.StepFor(6);
    // The same point on the screen now reaches part2, because part1 no longer stands in front of
    // it.
    w.TapAt(w.ScreenCentre());
    EXPECT_EQ(VariblesGlobal::PartPistol, 2);
    EXPECT_EQ(VariblesGlobal::infoboxText, T::Text10);
  }
  {
    PlayerTestWorld w;
    Ahead(w, json::array({Part("part1"), Part("part2")}));
    w.TapAt(w.ScreenCentre());
    w.Step();
    w.TapAt(w.ScreenCentre());  // the first notice is still up: the second message is lost
    // The part is counted even though its message is lost.
    EXPECT_EQ(VariblesGlobal::PartPistol, 2);
    EXPECT_EQ(VariblesGlobal::infoboxText, T::Text9);
    w.StepFor(6);
    EXPECT_FALSE(duskhouse::Notice::Showing(w.world)) << "and never shown later";
  }
}

TEST(StunGun, TheBenchRefusesWithOnePartShowsTheGunWithTwoAndThenDoesNothing) {
  PlayerTestWorld w;
  json bench = Tappable("bench", {}, json::array({{{"type", "warbench"}}}), 0.5f);
  Ahead(w, json::array({bench}));
  GameObject* gun = w.Find("gm_Pistol");
  // The bench's own target position is read, so the test does not depend on where the gun is laid
  // on it.
  const Vec3 onBench = w.Find("bench")->GetComponent<duskhouse::warbench>()->PosPistol;
  EXPECT_NEAR(gun->transform().position().y, onBench.y - 100, 1e-3f) << "hidden under the floor";

  VariblesGlobal::PartPistol = 1;
  w.TapAt(w.ScreenCentre());
  // With one part the bench only explains: the gun stays 100 below its place and no sound plays.
  EXPECT_EQ(VariblesGlobal::infoboxText, T::Text11);
  EXPECT_NEAR(gun->transform().position().y, onBench.y - 100, 1e-3f);
  EXPECT_EQ(w.Plays("metalhit"), 0);

  VariblesGlobal::PartPistol = 2;
  w.TapAt(w.ScreenCentre());
  EXPECT_NEAR(Vec3::Distance(gun->transform().position(), onBench), 0, 1e-4f);
  EXPECT_EQ(w.Plays("metalhit"), 1);
  // The move makes a second assembly visible: it would pull the gun back to the bench and play
  // metalhit again.
  gun->transform().SetPosition({3, 0, 3});  // picked up and dropped elsewhere
  w.TapAt(w.ScreenCentre());
  EXPECT_EQ(w.Plays("metalhit"), 1) << "assembled once";
  EXPECT_NEAR(gun->transform().position().x, 3, 1e-5f);
}

TEST(StunGun, TheGunIsTakenAsPistolItsNoticeOnlyTheFirstTime) {
  PlayerTestWorld w;
  json scene = Room();
  w.Load(scene);
  GameObject* gun = w.Find("gm_Pistol");
  gun->transform().SetPosition({0, kEye, 1.5f});
  w.StepFor(1);
  w.TapAt(w.ScreenCentre());
  EXPECT_EQ(VariblesGlobal::SelectObject, "Pistol");
  EXPECT_EQ(VariblesGlobal::infoboxText, T::Text3);
  EXPECT_FALSE(gun->activeSelf());
  w.Step(2);
  EXPECT_NE(w.Find("IcoShoot"), nullptr) << "the fire button with the gun in hand";
  // The first notice has to be gone by now, or the last check could not tell it from a new one.
  w.StepFor(6);
  VariblesGlobal::SelectObject = "";
  w.Step();
  ASSERT_TRUE(gun->activeSelf()) << "dropped at the anchor";
  // The gun was dropped at the anchor, out of the tap's line, so it is brought back in front of
  // the view, and a frame runs before the tap.
  gun->transform().SetPosition({0, kEye, 1.5f});
  w.Step();
  w.TapAt(w.ScreenCentre());
  EXPECT_EQ(VariblesGlobal::SelectObject, "Pistol");
  EXPECT_FALSE(duskhouse::Notice::Showing(w.world)) << "told once";
}

// Sets up the state a pickup leaves behind, gun selected and its world object hidden, without the
// pickup's notice. Tests can then take any notice they see as coming from the shot.
struct FireTest : ::testing::Test {
  FireTest() {
    w.Load(Room());
    w.StepFor(0.5f);
    VariblesGlobal::SelectObject = "Pistol";
    w.Find("gm_Pistol")->SetActive(false);
    w.Step(3);  // shown on the second update, the fire button started on the next frame
  }
  // True means only that the fire button was there to tap, not that a shot left: it is also true
  // when the gun is empty or the player hides.
  bool Fire() {
    const bool ok = w.input.TapUi("IcoShoot");
    w.Step(2);
    return ok;
  }
  std::string Counter() const { return w.Find("IcoBulletText")->GetComponent<dh::Text>()->text; }
  PlayerTestWorld w;
};

TEST_F(FireTest, OneChargeFiresOnceAndThenTheGunIsEmpty) {
  VariblesGlobal::Ammo = 1;
  // The counter's text follows Ammo only once a frame has run.
  w.Step();
  EXPECT_EQ(Counter(), "1");
  ASSERT_TRUE(Fire());
  EXPECT_EQ(VariblesGlobal::Ammo, 0);
  EXPECT_EQ(Counter(), "0");
  GameObject* shot = w.Find("bullet");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->tag(), "bullet");
  EXPECT_EQ(w.Plays("electricsound"), 1);
  EXPECT_FALSE(duskhouse::Notice::Showing(w.world));
  w.StepFor(5);
  EXPECT_EQ(w.Find("bullet"), nullptr) << "the projectile does not stay";

  // The button still answers with no charge left, but it brings up Text1 in place of a projectile
  // and a sound, and Ammo stays at 0, not below.
  ASSERT_TRUE(Fire());
  EXPECT_EQ(VariblesGlobal::infoboxText, T::Text1);
  EXPECT_EQ(w.Find("bullet"), nullptr);
  EXPECT_EQ(w.Plays("electricsound"), 1);
  EXPECT_EQ(VariblesGlobal::Ammo, 0);
}

TEST_F(FireTest, TheShotFliesAlongTheViewPitchIncluded) {
  for (float pitch : {-30.0f, 20.0f}) {  // up, then down
    SCOPED_TRACE(pitch);
    // Tilt goes on the camera and the 35 degree yaw on the body, as the look does it; the camera's
    // world forward then combines both.
    w.Find("FirstPersonCharacter")->transform().SetLocalRotation(dh::Quat::Euler(pitch, 0, 0));
    w.Find("FPSController")->transform().SetRotation(dh::Quat::Euler(0, 35, 0));
    const Vec3 aim = w.Find("FirstPersonCharacter")->transform().forward();
    const Vec3 from = w.Find("BulletPos")->transform().position();
    // Refilled in each pass, since a shot uses up one charge.
    VariblesGlobal::Ammo = 1;
    // The look would put the view back at its own target this frame: fire from code instead of
    // through a tap that takes two frames.
    w.world.SendMessage("IcoShoot", "Shoot");
    GameObject* shot = w.Find("bullet");
    ASSERT_NE(shot, nullptr);
    EXPECT_LT(Vec3::Distance(shot->transform().position(), from), 1e-4f) << "starts at BulletPos";
    // The force acts in this frame: 1300 * 0.02 s / 1 kg gives 26 units a second.
    w.Step();
    const Vec3 v = shot->GetComponent<dh::Rigidbody>()->velocity();
    EXPECT_NEAR(v.magnitude(), 1300 * 0.02f / 1, 0.5f) << "one force of 1300 on a 1 kg charge";
    EXPECT_GT(Vec3::Dot(v.normalized(), aim), 0.999f);
    // Removed so that the next pass does not find this projectile in place of its own.
    w.world.Destroy(shot);
    w.Step();
  }
}

TEST_F(FireTest, NoFiringWhileHiddenNotEvenTheNotice) {
  VariblesGlobal::PlayerHide = 1;
  // With 2 charges a shot or a lost charge would show; with 0 it would be the notice for an empty
  // gun.
  for (int ammo : {2, 0}) {
    VariblesGlobal::Ammo = ammo;
    ASSERT_TRUE(Fire());
    EXPECT_EQ(VariblesGlobal::Ammo, ammo);
    EXPECT_EQ(w.Find("bullet"), nullptr);
    EXPECT_FALSE(duskhouse::Notice::Showing(w.world));
  }
}

}  // namespace
}  // namespace dhtest
