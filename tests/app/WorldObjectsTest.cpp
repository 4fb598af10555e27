// Every usable object of the chapters carries the component that makes it usable: a pickup
// without its class is a prop that cannot be taken (the chapter-2 stun gun once was).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// A variable that is set but empty counts as unset. The fallback is relative, so the tests must
// then run from the folder that holds "assets".
std::string Assets() {
  const char* env = std::getenv("DH_ASSETS");
  return env && *env ? env : "assets";
}

// The component types of every object of a scene named `name` (one list per such object).
std::vector<std::vector<std::string>> ComponentsOf(const Json& scene, const std::string& name) {
  // Names need not be unique, so the caller can count the matches: no match gives an empty result,
  // while a match without components gives one empty list.
  std::vector<std::vector<std::string>> found;
  // A std::function and not a plain lambda, because the walk calls itself for the children.
  std::function<void(const Json&)> walk = [&](const Json& objects) {
    for (const Json& o : objects) {
      // A missing key reads as empty text or an empty array, so an object without a name is passed
      // over. An entry that is not a JSON object makes value() throw.
      if (o.value("name", "") == name) {
        std::vector<std::string> types;
        for (const Json& c : o.value("components", Json::array())) types.push_back(c.value("type", ""));
        found.push_back(types);
      }
      // Children are walked below a matching object as well, so a second object of the name nested
      // in the first is still counted.
      walk(o.value("children", Json::array()));
    }
  };
  walk(scene.value("objects", Json::array()));
  return found;
}

// The component is the exact type text of the scene file, upper and lower case included: gm_axe
// must carry "Axe".
struct Usable {
  const char* object;
  const char* component;
};

// The 21 items of the hand's catalogue, in both chapters.
const Usable kCatalogue[] = {
    {"gm_KeyDark", "KeyDark"},       {"gm_KeyGreen", "KeyGreen"}, {"gm_KeyRed", "KeyRed"},
    {"gm_Pistol", "Pistol"},         {"gm_Saw", "Saw"},           {"gm_axe", "Axe"},
    {"gm_canoe_paddle", "canoePaddle"}, {"gm_crowbar", "Crowbar"}, {"gm_jerrycan", "jerrycan"},
    {"gm_keycar", "keycar"},         {"gm_knife", "Knife"},       {"gm_kusachki", "Kusachki"},
    {"gm_map", "map"},               {"gm_meat", "meat"},         {"gm_molotok", "Molotok"},
    {"gm_screwdriver", "Screwdriver"}, {"gm_tabcode", "tabcode"}, {"gm_wheel1", "wheel1"},
    {"gm_wheel2", "wheel2"},         {"gm_wood", "WoodGM"},       {"gm_wrench01", "wrench01"},
};

// What else each chapter's puzzles and escapes need: gun parts, benches, batteries, drinks,
// doors, puzzle pieces, vehicles.
const Usable kChapter1[] = {
    {"StunPartLoft", "PartPistol"}, {"StunPartCloset", "PartPistol"}, {"Workbench", "warbench"},
    {"BatteryLoft", "Battery"},     {"BatteryCupboard", "Battery"},   {"BatterySewing", "Battery"},
    {"EnergyDrinkPantry", "BankaEnergy"}, {"SafeDoor", "DoorSafe"},   {"Reshetka", "DoorReshetka"},
    {"DoorCodeGarage", "DoorCode"}, {"DoorFront", "Door"},            {"Duct", "Ventilyaciya"},
    {"VentScrew0", "screwObject"},  {"DverScrew0", "screwObject3"},   {"Dver2Screw0", "screwObject4"},
    {"WallCracked", "WallBreak"},   {"BrokenFloor", "ActionWood"},    {"Wood", "Wood"},
    {"CrateJerrycan", "ActionBox"}, {"BarrelAxe", "ActionBochka"},    {"Car", "ActionCar"},
    {"CodeKey1", "CODE"},           {"Radio", "RadioAchiv"},
};
// A list of its own because the chapters name things differently: the class warbench sits on
// "Workbench" in chapter 1 and on "warbench" here.
const Usable kChapter2[] = {
    {"PartPistol1", "PartPistol"}, {"PartPistol2", "PartPistol"}, {"warbench", "warbench"},
    {"Battery1", "Battery"},       {"Battery2", "Battery"},       {"BankaEnergy1", "BankaEnergy"},
    {"gm_nails", "Gvozi"},         {"meatbig", "meatbig"},        {"ladderBroken", "ladderBroken"},
    {"DoorShed", "DoorGame2"},     {"doorKeyDark", "Door"},       {"canoe", "canoe"},
    {"BridgeEnd", "Game2FinishMost"},
};

// Takes a pointer range because the tables differ in length. A failed ASSERT leaves this function
// only, so the caller still goes on to its next table.
void ExpectUsable(const std::string& sceneName, const Usable* begin, const Usable* end) {
  std::ifstream in(Assets() + "/scenes/" + sceneName + ".json");
  // The last argument turns parse exceptions off. A file that is absent or malformed then gives a
  // discarded value, and the check below reports it with the scene's name.
  const Json scene = Json::parse(in, nullptr, false);
  ASSERT_FALSE(scene.is_discarded()) << sceneName;
  for (const Usable* u = begin; u != end; ++u) {
    const auto found = ComponentsOf(scene, u->object);
    // None means the object was renamed or removed, two would leave open which one the player
    // meets. The check also guards found[0] below.
    ASSERT_EQ(found.size(), 1u) << sceneName << ": one object named " << u->object;
    bool carries = false;
    // One match among the object's components is enough: the types BoxCollider and Axe satisfy
    // gm_axe. The left side is a std::string, so this compares text and not pointers.
    for (const std::string& t : found[0]) carries |= t == u->component;
    EXPECT_TRUE(carries) << sceneName << ": " << u->object << " has no " << u->component;
  }
}

// The catalogue is checked in both scenes, since each chapter must hold every item of it; the
// other two tables apply to their own chapter only.
TEST(WorldObjects, EveryUsableObjectOfBothChaptersCarriesItsComponent) {
  for (const char* scene : {"game", "game2"}) {
    SCOPED_TRACE(scene);
    ExpectUsable(scene, std::begin(kCatalogue), std::end(kCatalogue));
  }
  ExpectUsable("game", std::begin(kChapter1), std::end(kChapter1));
  ExpectUsable("game2", std::begin(kChapter2), std::end(kChapter2));
}

}  // namespace
