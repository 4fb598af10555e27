// What each pickup's tap does: the held-item name it writes, its notice, whether its object is
// switched off, kept or gone; and the four that act differently.
#include <string>
#include <vector>

#include "menus/VariblesGlobalText.h"
#include "player/PlayerTestWorld.h"
#include "state/Notice.h"
#include "state/VariblesGlobal.h"
#include "ui/Text.h"

namespace dhtest {
namespace {

using dh::Vec3;
using duskhouse::VariblesGlobal;
using T = duskhouse::VariblesGlobalText;

// The player (an eye looking along +z) and the HUD, the pickup 1 unit ahead, and `extra`.
json PickupScene(const char* type, json extra = json::array()) {
  json objects = json::array(
      {{{"name", "FPSController"},
        {"children", json::array({{{"name", "Eye"},
                                   {"tag", "MainCamera"},
                                   {"components", json::array({{{"type", "Camera"}}})}}})}},
       Hud(),
       Tappable("pickup", {0, 0, 1}, json::array({{{"type", type}}}))});
  for (auto& o : extra) objects.push_back(o);
  return {{"objects", objects}};
}

// Runs the whole path from load to one tap at the screen centre, where the pickup lies. Globals
// the tap depends on must be set before the call; tests that change the scene between load and tap
// do these steps themselves.
void Take(PlayerTestWorld& w, const json& scene) {
  w.Load(scene);
  w.StepFor(1);
  w.TapAt(w.ScreenCentre());
}

// One row of the table: the component on the pickup and what a single tap must leave behind. The
// item is listed apart from the type because they can differ, as with tabcode, which writes Code.
struct PlainPickup {
  const char* type;
  const char* item;
  const char* notice;  // null: none
  bool staysActive;
};

TEST(Pickups, EachPlainPickupWritesItsItemRaisesItsNoticeAndLeavesItsObjectAsListed) {
  const std::vector<PlainPickup> table = {
      {"Axe", "Axe", nullptr, false},
      {"Crowbar", "Crowbar", nullptr, false},
      {"Saw", "Saw", nullptr, false},
      {"Molotok", "Molotok", nullptr, false},
      {"Knife", "Knife", nullptr, false},
      {"Kusachki", "Kusachki", nullptr, false},
      {"wrench01", "wrench01", nullptr, false},
      {"Screwdriver", "Screwdriver", T::Text21, false},
      {"KeyDark", "KeyDark", nullptr, false},
      {"KeyGreen", "KeyGreen", nullptr, false},
      {"KeyRed", "KeyRed", nullptr, false},
      {"keycar", "keycar", nullptr, false},
      {"jerrycan", "jerrycan", T::Text16, false},
      {"wheel1", "wheel1", T::Text16, false},
      {"wheel2", "wheel2", T::Text16, false},
      {"map", "map", nullptr, false},
      {"tabcode", "Code", nullptr, false},  // the tablet: its item is the code, not its class
      {"canoePaddle", "canoePaddle", nullptr, false},
      {"meat", "meat", nullptr, true},    // the hand hides the meat itself
      {"WoodGM", "Wood", nullptr, true},  // and the plank
  };
  // A new world for each row keeps a notice or a switched-off object from one pickup out of the
  // checks for the next.
  for (const PlainPickup& p : table) {
    SCOPED_TRACE(p.type);
    PlayerTestWorld w;
    VariblesGlobal::SelectObject = "map";  // something in hand already: simply overwritten
    Take(w, PickupScene(p.type));
    EXPECT_EQ(VariblesGlobal::SelectObject, p.item);
    EXPECT_EQ(duskhouse::Notice::Showing(w.world), p.notice != nullptr);
    if (p.notice) {
      EXPECT_EQ(VariblesGlobal::infoboxText, p.notice);
    }
    // Most rows leave the object inactive, so the lookup has to include inactive ones. A null
    // result would mean it was destroyed, and the hand could then not put it back.
    dh::GameObject* obj = w.world.FindIncludingInactive("pickup");
    ASSERT_NE(obj, nullptr) << "switched off, never destroyed";
    EXPECT_EQ(obj->activeSelf(), p.staysActive);
  }
}

TEST(Pickups, ASwitchedOffPickupWorksAgainOnceTheHandPutsItBack) {
  PlayerTestWorld w;
  Take(w, PickupScene("Axe"));
  ASSERT_EQ(VariblesGlobal::SelectObject, "Axe");
  // Emptied first, so the last check can pass only if the second tap writes the name again.
  VariblesGlobal::SelectObject = "";
  w.world.FindIncludingInactive("pickup")->SetActive(true);
  w.Step();
  w.TapAt(w.ScreenCentre());
  EXPECT_EQ(VariblesGlobal::SelectObject, "Axe");
}

TEST(Pickups, ABatteryAddsAChargeShownOnTheCounterWhenItIsOnScreen) {
  for (bool counterShown : {true, false}) {
    SCOPED_TRACE(counterShown ? "counter on screen" : "counter hidden");
    PlayerTestWorld w;
    // A held item unrelated to the battery, to show that a charge goes to the counter and leaves
    // the hand as it was.
    VariblesGlobal::SelectObject = "Saw";
    VariblesGlobal::Ammo = 2;
    w.Load(PickupScene("Battery"));
    // The HUD's counter starts shown in the prefab (the hand hides it when there is a hand).
    if (!counterShown) w.Find("IcoBullet")->SetActive(false);
    w.StepFor(1);
    w.TapAt(w.ScreenCentre());
    EXPECT_EQ(VariblesGlobal::Ammo, 3);
    EXPECT_EQ(VariblesGlobal::SelectObject, "Saw") << "the held item is not touched";
    EXPECT_EQ(VariblesGlobal::infoboxText, T::Text2);
    EXPECT_EQ(w.world.FindIncludingInactive("pickup"), nullptr) << "the battery is gone";
    // The label is looked up among inactive objects too, because one of the two runs hides the
    // counter.
    const auto* label = w.world.FindIncludingInactive("IcoBulletText")->GetComponent<dh::Text>();
    // The charge count and its label are separate: with the counter hidden, Ammo still goes from 2
    // to 3 while the label keeps its 0.
    EXPECT_EQ(label->text, counterShown ? "3" : "0");
  }
}

TEST(Pickups, TheNailsRaiseTheirNoticeMarkTheLadderRepairableAndAreGone) {
  PlayerTestWorld w;
  VariblesGlobal::SelectObject = "Molotok";
  Take(w, PickupScene("Gvozi"));
  // This is the value the broken ladder asks for besides the hammer. The nails are kept as this
  // number and not as a held item, so the hammer can stay in hand.
  EXPECT_EQ(VariblesGlobal::game2_Gvozdi, 1);
  EXPECT_EQ(VariblesGlobal::infoboxText, T::Text45);
  EXPECT_EQ(VariblesGlobal::SelectObject, "Molotok");
  EXPECT_EQ(w.world.FindIncludingInactive("pickup"), nullptr);
}

TEST(Pickups, EachCutOfTheBigMeatPutsTheOneSmallPieceBackUnderItWithTheSound) {
  PlayerTestWorld w;
  // The small piece already exists in the scene, far from the big one. A cut moves that one object
  // and does not make a new piece.
  w.Load(PickupScene("meatbig", json::array({Object("gm_meat", {7, 0, 7})})));
  w.StepFor(1);
  VariblesGlobal::SelectObject = "Knife";
  for (int cut = 1; cut <= 2; ++cut) {
    w.TapAt(w.ScreenCentre());
    EXPECT_EQ(w.Plays("SoundPut"), cut);
    // The big piece is at (0, 0, 1), so the small one must land one unit below it, at (0, -1, 1).
    const Vec3 p = w.Find("gm_meat")->transform().position();
    EXPECT_NEAR(Vec3::Distance(p, {0, -1, 1}), 0, 1e-5f) << "cut " << cut;
    // Without this move the second cut would find the piece already in place, and the position
    // check would prove nothing.
    w.Find("gm_meat")->transform().SetPosition({9, 0, 9});  // carried off meanwhile
    w.StepFor(0.5f);
  }
  EXPECT_NE(w.Find("pickup"), nullptr) << "the big piece stays";
  EXPECT_EQ(VariblesGlobal::SelectObject, "Knife");
}

// The names cross over here: the board carries the component Wood, while the plank carries WoodGM,
// whose own tap puts the item Wood in the hand.
TEST(Pickups, TheBoardHidesThePlankUntilSawnThenShowsItAndIsGone) {
  PlayerTestWorld w;
  w.Load(PickupScene(
      "Wood", json::array({Tappable("gm_wood", {3, 0, 3}, json::array({{{"type", "WoodGM"}}}))})));
  w.StepFor(1);
  // The plank is part of the loaded scene, so not finding it means that it has been switched off,
  // not that it is absent.
  EXPECT_EQ(w.Find("gm_wood"), nullptr) << "no plank before sawing";
  VariblesGlobal::SelectObject = "Saw";
  w.TapAt(w.ScreenCentre());
  EXPECT_NE(w.Find("gm_wood"), nullptr);
  // Even the lookup that includes inactive objects finds nothing, so the board is destroyed,
  // unlike the plain pickups.
  EXPECT_EQ(w.world.FindIncludingInactive("pickup"), nullptr) << "the board is gone";
  EXPECT_EQ(VariblesGlobal::SelectObject, "Saw") << "the saw stays in hand";
}

}  // namespace
}  // namespace dhtest
