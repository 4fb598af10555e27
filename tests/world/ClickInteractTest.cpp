// The tap test shared by every usable object, over a table of representative classes: plain
// pickups, a guarded key, the plank, the gated meat and board, the hiding place, the battery,
// the gun parts and the drink. Taps go through the real pointer phase: the UI first, then the
// ray from the main camera.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "menus/VariblesGlobalText.h"
#include "player/PlayerTestWorld.h"
#include "render/Camera.h"
#include "state/Notice.h"
#include "state/VariblesGlobal.h"
#include "ui/EventSystem.h"
#include "world/ClickInteract.h"

namespace dhtest {
namespace {

using dh::Vec3;
using duskhouse::VariblesGlobal;
using T = duskhouse::VariblesGlobalText;

struct ProtocolCase {
  const char* type;
  float radius;
  bool guarded;
  const char* refusal;                          // the gate's notice; null: no gate
  std::function<void()> openGate;               // make the gate pass (hold the item, be unseen)
  std::function<bool(PlayerTestWorld&)> taken;  // the action's mark
};

bool Holds(const char* item) { return VariblesGlobal::SelectObject == item; }

std::vector<ProtocolCase> Cases() {
  return {
      {"Axe", 3, false, nullptr, [] {}, [](PlayerTestWorld&) { return Holds("Axe"); }},
      {"KeyDark", 3, true, nullptr, [] {}, [](PlayerTestWorld&) { return Holds("KeyDark"); }},
      {"WoodGM", 5, false, nullptr, [] {}, [](PlayerTestWorld&) { return Holds("Wood"); }},
      {"Battery", 3, false, nullptr, [] {},
       [](PlayerTestWorld&) { return VariblesGlobal::Ammo == 1; }},
      {"PartPistol", 3, false, nullptr, [] {},
       [](PlayerTestWorld&) { return VariblesGlobal::PartPistol == 1; }},
      {"BankaEnergy", 3, false, nullptr, [] {},
       [](PlayerTestWorld&) { return VariblesGlobal::BankaEnergy == 1; }},
      {"Pistol", 3, true, nullptr, [] {}, [](PlayerTestWorld&) { return Holds("Pistol"); }},
      {"meatbig", 3, false, T::Text49, [] { VariblesGlobal::SelectObject = "Knife"; },
       [](PlayerTestWorld& w) { return w.Plays("SoundPut") == 1; }},
      {"Wood", 8, false, T::Text8, [] { VariblesGlobal::SelectObject = "Saw"; },
       [](PlayerTestWorld& w) { return w.Find("gm_wood") != nullptr; }},
      {"CameraHide", 4, false, T::Text4, [] { VariblesGlobal::MaSee = 0; },
       [](PlayerTestWorld&) { return VariblesGlobal::PlayerHide == 1; }},
  };
}

// The player (an eye at its origin looking along +z, no body) and the HUD; the target at
// (0, 0, distance) with the objects some actions need.
json ProtocolScene(const ProtocolCase& c, float distance) {
  json target = Tappable("target", {0, 0, distance}, json::array({{{"type", c.type}}}));
  if (std::string(c.type) == "CameraHide")
    target["components"].push_back({{"type", "Camera"}, {"depth", 2}});
  return {{"objects",
           json::array({{{"name", "FPSController"},
                         {"children",
                          json::array({{{"name", "Eye"},
                                        {"tag", "MainCamera"},
                                        {"components", json::array({{{"type", "Camera"}}})}}})}},
                        Hud(),
                        target,
                        Object("gm_meat", {5, 0, 40}),
                        Object("gm_wood", {-5, 0, 40})})}};
}

// Loads the scene and lets a second pass: a tap's time is measured from the last accepted
// touch-down, 0 before the first, so the clock must be past 0.3 s for a refused one to count.
void LoadSettled(PlayerTestWorld& w, const json& scene) {
  w.Load(scene);
  w.StepFor(1);
}

void MovePlayer(PlayerTestWorld& w, float z) {
  w.Find("FPSController")->transform().SetPosition({0, 0, z});
}

TEST(ClickInteract, APressOf0_3SecondsTakesAndOf0_31TakesNothing) {
  for (const ProtocolCase& c : Cases()) {
    SCOPED_TRACE(c.type);
    PlayerTestWorld w;
    LoadSettled(w, ProtocolScene(c, 1));
    c.openGate();
    w.TapAt(w.ScreenCentre(), 0.31f);
    EXPECT_FALSE(c.taken(w)) << "held 0.31 s";
    w.TapAt(w.ScreenCentre(), 0.3f);
    EXPECT_TRUE(c.taken(w)) << "held exactly 0.3 s";
  }
}

TEST(ClickInteract, AReleaseExactlyAtTheRadiusTakesAndWalkingOutOfRangeCancels) {
  for (const ProtocolCase& c : Cases()) {
    SCOPED_TRACE(c.type);
    {
      PlayerTestWorld w;
      LoadSettled(w, ProtocolScene(c, c.radius));
      c.openGate();
      w.TapAt(w.ScreenCentre());
      EXPECT_TRUE(c.taken(w)) << "at exactly R";
    }
    {
      PlayerTestWorld w;
      LoadSettled(w, ProtocolScene(c, c.radius));
      c.openGate();
      const int id = w.Press(w.ScreenCentre());
      MovePlayer(w, -0.01f);  // a step back before lifting the finger
      w.Release(id, 0.1f);
      EXPECT_FALSE(c.taken(w)) << "released 0.01 beyond R";
    }
  }
}

TEST(ClickInteract, ATouchDownFromBeyondTheRadiusKeepsTheOlderTapTime) {
  // The meat can be cut again and again; each cut plays "Sound/SoundPut".
  const ProtocolCase c = Cases()[7];
  ASSERT_STREQ(c.type, "meatbig");
  PlayerTestWorld w;
  LoadSettled(w, ProtocolScene(c, 1));
  c.openGate();
  w.TapAt(w.ScreenCentre(), 0.04f);  // accepted at t0 and cut
  ASSERT_EQ(w.Plays("SoundPut"), 1);

  // Down from 8 away (ignored), back in range, up: measured from t0, still within 0.3 s.
  MovePlayer(w, -7);
  int id = w.Press(w.ScreenCentre());
  MovePlayer(w, 0);
  w.Release(id, 0.1f);
  EXPECT_EQ(w.Plays("SoundPut"), 2) << "judged against the touch-down of the first cut";

  // A second later the same move takes nothing: the older time is now long past.
  w.StepFor(1);
  MovePlayer(w, -7);
  id = w.Press(w.ScreenCentre());
  MovePlayer(w, 0);
  w.Release(id, 0.1f);
  EXPECT_EQ(w.Plays("SoundPut"), 2);
}

TEST(ClickInteract, AClosedGateRefusesAtTouchDownWithItsNoticeAndTheReleaseDoesNothing) {
  for (const ProtocolCase& c : Cases()) {
    if (!c.refusal) continue;
    SCOPED_TRACE(c.type);
    {
      PlayerTestWorld w;
      LoadSettled(w, ProtocolScene(c, 1));
      VariblesGlobal::MaSee = 1;  // the hiding place's gate: an enemy sees the player
      const int id = w.Press(w.ScreenCentre());
      EXPECT_TRUE(duskhouse::Notice::Showing(w.world)) << "refused at the touch-down";
      EXPECT_EQ(VariblesGlobal::infoboxText, c.refusal);
      c.openGate();  // the gate opening between down and up does not make the tap count
      w.Release(id, 0.1f);
      EXPECT_FALSE(c.taken(w));
    }
    {
      PlayerTestWorld w;
      LoadSettled(w, ProtocolScene(c, 1));
      VariblesGlobal::MaSee = 1;
      ASSERT_TRUE(duskhouse::Notice::Raise(w.world, T::Text45));
      w.Step();
      w.TapAt(w.ScreenCentre());
      EXPECT_EQ(VariblesGlobal::infoboxText, T::Text45)
          << "a notice on screen: nothing else is shown";
      EXPECT_FALSE(c.taken(w));
    }
  }
}

TEST(ClickInteract, BeyondTheRadiusATouchDownDoesNothingNotEvenTheRefusal) {
  PlayerTestWorld w;
  LoadSettled(w, ProtocolScene(Cases()[8], 8.01f));  // the board, radius 8
  w.TapAt(w.ScreenCentre());
  EXPECT_FALSE(duskhouse::Notice::Showing(w.world));
  VariblesGlobal::SelectObject = "Saw";
  w.TapAt(w.ScreenCentre());
  EXPECT_EQ(w.Find("gm_wood"), nullptr);
}

// Puts `type` on the ray through the drop button, 2 units out.
json BehindTheDropButton(PlayerTestWorld& probe, const char* type) {
  ProtocolCase c{type, 3, false, nullptr, [] {}, nullptr};
  json scene = ProtocolScene(c, 1);
  probe.Load(scene, "probe");
  const dh::Ray ray = dh::Camera::main(probe.world)->ScreenPointToRay(probe.UiPoint("IcoDropDown"));
  const Vec3 at = ray.GetPoint(2);
  for (json& o : scene["objects"])
    if (o.value("name", "") == "target") o["position"] = {at.x, at.y, at.z};
  return scene;
}

TEST(ClickInteract, BehindTheDropButtonAGuardedKeyStaysAndAnUnguardedAxeIsTaken) {
  {
    PlayerTestWorld w;
    LoadSettled(w, BehindTheDropButton(w, "KeyDark"));
    VariblesGlobal::SelectObject = "Saw";
    w.TapAt(w.UiPoint("IcoDropDown"));
    EXPECT_EQ(VariblesGlobal::SelectObject, "") << "the button dropped the saw";
    EXPECT_EQ(VariblesGlobal::ActionDropDown, 1);
    EXPECT_NE(w.Find("target"), nullptr) << "the key stays where it lies";
  }
  {
    PlayerTestWorld w;
    LoadSettled(w, BehindTheDropButton(w, "Axe"));
    VariblesGlobal::SelectObject = "Saw";
    w.TapAt(w.UiPoint("IcoDropDown"));
    EXPECT_EQ(VariblesGlobal::SelectObject, "Axe") << "taken in the same tap as the drop";
    EXPECT_EQ(w.Find("target"), nullptr);
  }
}

// Every class of the protocol and whether it carries the drop-button guard: the keys, the
// small tools and the stun gun do; nothing else.
struct GuardRow {
  const char* type;
  bool guarded;
};
constexpr GuardRow kGuards[] = {
    {"Axe", false},         {"Crowbar", false},      {"Saw", false},         {"Molotok", false},
    {"keycar", false},      {"jerrycan", false},     {"wheel1", false},      {"wheel2", false},
    {"map", false},         {"tabcode", false},      {"canoePaddle", false}, {"meat", false},
    {"Battery", false},     {"Gvozi", false},        {"Knife", true},        {"Kusachki", true},
    {"wrench01", true},     {"Screwdriver", true},   {"KeyDark", true},      {"KeyGreen", true},
    {"KeyRed", true},       {"WoodGM", false},       {"meatbig", false},     {"Wood", false},
    {"Door", false},        {"DoorGame2", false},    {"DoorCode", false},    {"DoorV2", false},
    {"DoorReshetka", false}, {"DoorSafe", false},    {"CODE", false},        {"RedCabel", false},
    {"screwObject", false}, {"screwObject2", false}, {"screwObject3", false},
    {"screwObject4", false}, {"ActionWood", false},  {"WallBreak", false},   {"ActionBox", false},
    {"ActionBochka", false}, {"ladder", false},      {"ladderBroken", false}, {"ActionCar", false},
    {"canoe", false},       {"RadioAchiv", false},   {"CameraHide", false},  {"BankaEnergy", false},
    {"PartPistol", false},  {"warbench", false},     {"Pistol", true},
};

TEST(ClickInteract, TheDropButtonGuardIsOnTheKeysTheSmallToolsAndTheGunOnly) {
  for (const GuardRow& row : kGuards) {
    SCOPED_TRACE(row.type);
    PlayerTestWorld w;
    ProtocolCase c{row.type, 3, false, nullptr, [] {}, nullptr};
    w.Load(ProtocolScene(c, 30));
    const auto* click = w.Find("target")->GetComponent<duskhouse::ClickInteract>();
    ASSERT_NE(click, nullptr) << "registered and a protocol class";
    EXPECT_EQ(click->rule().dropGuard, row.guarded);
  }
}

// What a take leaves behind for the pickups, the gun parts, the drink and the nails.
bool TookSomething() {
  return (!VariblesGlobal::SelectObject.empty() && VariblesGlobal::SelectObject != "Saw") ||
         VariblesGlobal::Ammo > 0 || VariblesGlobal::PartPistol > 0 ||
         VariblesGlobal::BankaEnergy > 0 || VariblesGlobal::game2_Gvozdi > 0;
}

TEST(ClickInteract, BehindTheDropButtonEveryGuardedPickupStaysAndEveryUnguardedOneIsTaken) {
  const char* pickups[] = {"Axe",     "Crowbar",  "Saw",       "Molotok",     "keycar",
                           "jerrycan", "wheel1",  "wheel2",    "map",         "tabcode",
                           "canoePaddle", "meat", "Battery",   "Gvozi",       "Knife",
                           "Kusachki", "wrench01", "Screwdriver", "KeyDark",  "KeyGreen",
                           "KeyRed",  "WoodGM",   "BankaEnergy", "PartPistol", "Pistol"};
  for (const char* type : pickups) {
    SCOPED_TRACE(type);
    const bool guarded = std::find_if(std::begin(kGuards), std::end(kGuards), [&](const GuardRow& r) {
                           return std::string(r.type) == type;
                         })->guarded;
    PlayerTestWorld w;
    LoadSettled(w, BehindTheDropButton(w, type));
    // Held: the saw, unless the saw is the pickup (then the axe).
    VariblesGlobal::SelectObject = std::string(type) == "Saw" ? "Axe" : "Saw";
    const std::string held = VariblesGlobal::SelectObject;
    w.TapAt(w.UiPoint("IcoDropDown"));
    const dh::GameObject* target = w.Find("target");
    if (guarded) {
      EXPECT_EQ(VariblesGlobal::SelectObject, "") << "the button dropped what was held";
      EXPECT_TRUE(target && target->activeInHierarchy()) << "it stays where it lies";
    } else {
      const bool took = std::string(type) == "Saw" ? VariblesGlobal::SelectObject == "Saw"
                                                   : TookSomething();
      EXPECT_TRUE(took) << "taken in the same tap as the drop";
    }
  }
}

TEST(ClickInteract, AfterADropButtonPressTheNextTapOnAKeyThroughTheLookAreaTakesIt) {
  ProtocolCase key{"KeyDark", 3, true, nullptr, [] {}, nullptr};
  PlayerTestWorld w;
  LoadSettled(w, ProtocolScene(key, 1));
  VariblesGlobal::SelectObject = "Saw";
  w.TapAt(w.UiPoint("IcoDropDown"));
  ASSERT_EQ(VariblesGlobal::SelectObject, "");
  ASSERT_NE(w.world.Get<dh::EventSystem>()->currentSelectedGameObject(), nullptr)
      << "the button stays selected";
  w.TapAt(w.ScreenCentre());  // over the look area, which clears the selection as it is pressed
  EXPECT_EQ(VariblesGlobal::SelectObject, "KeyDark");
}

TEST(ClickInteract, WithoutAPlayerNothingHappensAndNothingBreaks) {
  PlayerTestWorld w;
  json scene = ProtocolScene(Cases()[0], 1);
  scene["objects"][0]["name"] = "Someone";
  LoadSettled(w, scene);
  w.TapAt(w.ScreenCentre());
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_NE(w.Find("target"), nullptr);
}

}  // namespace
}  // namespace dhtest
