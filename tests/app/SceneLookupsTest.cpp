/*
 * Runs SceneLookupChecker over the shipped scenes and over small worlds built in memory, and
 * compares the lines it gives for lookups that would find nothing. A fixture travels as JSON:
 * Object builds an entry, AddScene or resources().Add puts it in the world, and CheckScene or
 * CheckAll turns it into lines such as 'scene: object/Component needs "name" (kind)'. The
 * components must be registered before that. Fixture worlds start from Isolated, so a lookup can
 * be met only by what the test itself added. What CheckScene returns is compared whole and in
 * order, so a change of wording or order in the checker shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Reflect.h"
#include "core/Resources.h"
#include "core/SceneManager.h"
#include "core/World.h"
#include "game/GameComponents.h"
#include "game/SceneLookupChecker.h"

using duskhouse::SceneLookupChecker;
using nlohmann::json;

namespace {

// Misses in shipped content that stay for now, each with its reason. Empty: none.
struct KnownMiss {
  // The checker's full line, matched by equality. If the wording changes, the entry stops
  // matching: the miss is then reported as new and the entry as no longer missed.
  std::string line;
  std::string reason;
};
// An entry works both ways in the shipped scenes test: it silences its line, and it fails the test
// once that line is gone.
const std::vector<KnownMiss> kKnownMisses = {};

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool Known(const std::string& line) {
  return std::any_of(kKnownMisses.begin(), kKnownMisses.end(),
                     [&](const KnownMiss& k) { return k.line == line; });
}

// Takes the lines as they are and indents each, to follow a failure message; an empty list gives
// empty text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

// A world that holds only what the test adds (no assets folder).
dh::WorldConfig Isolated() {
  // The folder must not exist, or its resources could meet a lookup that a test expects to miss.
  dh::WorldConfig config;
  config.assetsDir = "/nonexistent-duskhouse-assets";
  return config;
}

// Each component needs its own inner braces. The JSON library reads a braced list made up only of
// pairs that start with a string as one object, so two components written without them would run
// together into a single object.
json Object(const std::string& name, json components = json::array()) {
  return {{"name", name}, {"components", std::move(components)}};
}

}  // namespace

TEST(SceneLookups, EveryShippedSceneHasWhatItsComponentsLookUp) {
  duskhouse::RegisterAllComponents();
  dh::World world;  // the game's assets ($DH_ASSETS, else ./assets)
  // With no scenes or no resources the checker would have nothing to complain about, and the test
  // would pass without having checked anything.
  ASSERT_FALSE(world.scenes().buildList().empty()) << "no scenes found; run from the repo";
  ASSERT_FALSE(world.resources().AllPaths().empty());
  SceneLookupChecker checker(world);
  std::vector<std::string> misses;
  // This has to run before checkedLookups is read, which counts the lookups gone through.
  const std::vector<std::string> lines = checker.CheckAll();
  // The chapters alone hold hundreds of lookups; a handful would mean the tables went unread.
  EXPECT_GT(checker.checkedLookups(), 300u);
  // The unknown misses are gathered first, so one failure shows them all.
  for (const std::string& line : lines)
    if (!Known(line)) misses.push_back(line);
  EXPECT_TRUE(misses.empty()) << misses.size() << " miss(es):\n" << Joined(misses);
  // A known miss that has been mended comes off the list.
  for (const KnownMiss& k : kKnownMisses)
    EXPECT_TRUE(Contains(lines, k.line)) << "no longer missed (" << k.reason << "): " << k.line;
}

TEST(SceneLookups, CatchesAMissingObjectAndPassesOnceItIsThere) {
  duskhouse::RegisterAllComponents();
  dh::World world(Isolated());
  // The plank's board needs "set_wood" (active) and the player; a tap needs a solid collider.
  json board = Object("board", {{{"type", "ActionWood"}}, {{"type", "BoxCollider"}}});
  // The player, the canvas and the infobox resource are all present, which leaves "set_wood" as
  // the one thing that can be missed.
  json scene = {{"objects", {Object("FPSController"), Object("Canvas"), board}}};
  world.resources().Add("UI/infobox", {{"name", "infobox"}});
  world.scenes().AddScene("fixture", scene);
  SceneLookupChecker checker(world);
  const std::vector<std::string> missing = checker.CheckScene("fixture");
  EXPECT_EQ(missing,
            std::vector<std::string>{"fixture: board/ActionWood needs \"set_wood\" (object)"});

  // Present but switched off: Find does not see it.
  json plank = Object("set_wood");
  plank["active"] = false;
  scene["objects"].push_back(plank);
  // Adding a scene under a name already used replaces it, and the checker made earlier reads the
  // new data. The line is the same for an object that is absent and one that is inactive.
  world.scenes().AddScene("fixture", scene);
  EXPECT_EQ(checker.CheckScene("fixture"), missing);

  // The list holds a copy of the plank, so the change goes to its last entry; setting it on the
  // plank variable would not reach the scene.
  scene["objects"].back()["active"] = true;
  world.scenes().AddScene("fixture", scene);
  EXPECT_TRUE(checker.CheckScene("fixture").empty()) << Joined(checker.CheckScene("fixture"));
}

// One small scene per rule, with the lines the checker must give for it.
struct RuleCase {
  // Names the case in a failure message. The objects are added after the player and the canvas,
  // and the expected lines stand in the order the checker gives them.
  const char* what;
  json objects;
  std::vector<std::string> expected;
};

TEST(SceneLookups, GeneralRulesAndLookupForms) {
  duskhouse::RegisterAllComponents();
  // Part of each case's scene, so that a lookup of the player or the canvas adds no line to the
  // expected ones.
  const json base = {Object("FPSController"), Object("Canvas")};
  json trigger = Object("volume", {{{"type", "BoxCollider"}, {"isTrigger", true}}});
  // Differs from the first trigger in name and layer only, so its empty result is down to the
  // layer.
  json hiddenTrigger = trigger;
  hiddenTrigger["name"] = "hidden";
  hiddenTrigger["layer"] = "IgnoreRaycast";
  json chooser = Object("chooser", {{{"type", "selectchapter"}, {"NameChapter", "nowhere"}}});
  // Leaves NameChapter unset. A lookup whose name comes from an unset field asks for nothing, so
  // of the two choosers only the one naming "nowhere" gives a line.
  json idleChooser = Object("idle", {{{"type", "selectchapter"}}});
  json splash = Object("splash", {{{"type", "Splansh2024"}}});
  json splashWithChild = splash;
  // The new name tells the two apart in the output. The child below it is switched off and still
  // counts, unlike an object looked up by name, so only the first splash gives a line.
  splashWithChild["name"] = "splash2";
  json policy = Object("policy");
  policy["active"] = false;
  splashWithChild["children"] = {policy};
  // Two empty results need a word. The body has a trigger on the Default layer, but with a solid
  // collider beside it, and gives no line. The cable's scene is called "rules" here, so a lookup
  // that RedCabel makes in game2 only is not asked for; the next test runs it there.
  const std::vector<RuleCase> cases = {
      {"a trigger on the Default layer",
       {trigger},
       {"rules: volume/BoxCollider is a trigger off the IgnoreRaycast layer"}},
      {"a trigger on IgnoreRaycast", {hiddenTrigger}, {}},
      {"a tap handler without any collider",
       {Object("wall", {{{"type", "WallBreak"}}})},
       {"rules: wall/WallBreak takes taps but has no solid collider"}},
      {"a tap handler with a trigger only",
       {Object("key", {{{"type", "KeyRed"}}, {{"type", "BoxCollider"}, {"isTrigger", true}}})},
       {"rules: key/BoxCollider is a trigger off the IgnoreRaycast layer",
        "rules: key/KeyRed takes taps but has no solid collider"}},
      {"a body with a solid collider and a reach trigger",
       {Object("body", {{{"type", "CapsuleCollider"}},
                        {{"type", "CapsuleCollider"}, {"isTrigger", true}}})},
       {}},
      {"a tap handler on the IgnoreRaycast layer",
       {[] {
         // Object sets no layer, so it is added afterwards. The collider is solid, which leaves
         // the layer as the only thing to report.
         json o = Object("grate", {{{"type", "DoorReshetka"}}, {{"type", "BoxCollider"}}});
         o["layer"] = "IgnoreRaycast";
         return o;
       }()},
       {"rules: grate/DoorReshetka takes taps but is on the IgnoreRaycast layer"}},
      // Its object still hears taps: the pointer reaches every component.
      {"a component switched off looks nothing up",
       {Object("asleep",
               {{{"type", "ActionWood"}, {"enabled", false}}, {{"type", "BoxCollider"}}})},
       {}},
      {"a scene named by a field",
       {chooser, idleChooser},
       {"rules: chooser/selectchapter needs \"nowhere\" (scene)"}},
      {"a child, inactive, below the object",
       {splash, splashWithChild},
       {"rules: splash/Splansh2024 needs \"policy\" (child)"}},
      {"a lookup made in one chapter only",
       {Object("cable", {{{"type", "RedCabel"}}, {{"type", "BoxCollider"}}})},
       {}},
      {"what an instantiated resource's components need",
       {Object("ladder", {{{"type", "ladder"}}, {{"type", "BoxCollider"}}})},
       {"rules: CameraLaddern:climb/CameraLadderDefaultPos needs \"tp_ladder\" (object)"}},
  };
  for (const RuleCase& c : cases) {
    // A new world for each case, so no scene or resource of an earlier one can meet a lookup.
    dh::World world(Isolated());
    // Resources that the cases' components ask for, with nothing in them but a name. Leaving one
    // out would add a "(resource)" line to the case that needs it.
    for (const char* path :
         {"UI/infobox", "UI/PanelLoad", "Sound/wallBreak", "WallEmu", "Sound/OpenMetal"})
      world.resources().Add(path, {{"name", path}});
    // This one carries a component with a lookup of its own. The ladder brings the resource in, so
    // the checker follows it, and the line names the resource and then the object inside it:
    // "CameraLaddern:climb".
    world.resources().Add("CameraLaddern", Object("climb", {{{"type", "CameraLadderDefaultPos"}}}));
    // The chapters exist as empty scenes, so a lookup of a scene by one of these names is met and
    // "nowhere" stays the only scene missing.
    world.scenes().AddScene("game", {{"objects", json::array()}});
    world.scenes().AddScene("game2", {{"objects", json::array()}});
    world.scenes().AddScene("game3", {{"objects", json::array()}});
    json objects = base;
    for (const json& o : c.objects) objects.push_back(o);
    world.scenes().AddScene("rules", {{"objects", objects}});
    SceneLookupChecker checker(world);
    EXPECT_EQ(checker.CheckScene("rules"), c.expected) << c.what;
  }
}

TEST(SceneLookups, ALookupInOneChapterIsDemandedThere) {
  duskhouse::RegisterAllComponents();
  dh::World world(Isolated());
  world.resources().Add("UI/infobox", {{"name", "infobox"}});
  world.resources().Add("sound/SoundElectricalReset", {{"name", "sound"}});
  // The same cable goes into both chapters with the same company, so the one line from game2 can
  // come only from the scene's name.
  json cable = Object("cable", {{{"type", "RedCabel"}}, {{"type", "BoxCollider"}}});
  world.scenes().AddScene("game",
                          {{"objects", {Object("FPSController"), Object("Canvas"), cable}}});
  world.scenes().AddScene("game2",
                          {{"objects", {Object("FPSController"), Object("Canvas"), cable}}});
  SceneLookupChecker checker(world);
  EXPECT_TRUE(checker.CheckScene("game").empty());
  EXPECT_EQ(checker.CheckScene("game2"),
            std::vector<std::string>{"game2: cable/RedCabel needs \"CodeDoorGreen\" (object)"});
}

namespace {
// A class of this test only: an object kept from an earlier scene, one that may be missing
// and one that may be switched off.
class LookupProbe : public dh::Component {
  DH_COMPONENT(LookupProbe, Component)
};
DH_REFLECT(LookupProbe) {
  using namespace dh::lookup;
  // "Maybe" is in none of the worlds below and must not give a line in any of them.
  t.Looks({Carried(Obj("Keeper")), Optional(Obj("Maybe")), ObjInactiveToo("Hidden")});
}
}  // namespace

TEST(SceneLookups, CarriedOptionalAndInactiveLookups) {
  duskhouse::RegisterAllComponents();
  json hidden = Object("Hidden");
  hidden["active"] = false;
  // "Hidden" has to stay second in the list, because the last block removes it by index.
  const json probeScene = {{"objects", {Object("probe", {{{"type", "LookupProbe"}}}), hidden}}};
  {
    dh::World world(Isolated());
    world.scenes().AddScene("probe", probeScene);
    SceneLookupChecker checker(world);
    EXPECT_EQ(checker.CheckScene("probe"),
              std::vector<std::string>{
                  "probe: probe/LookupProbe needs \"Keeper\" (object, carried over)"});
  }
  {
    dh::World world(Isolated());
    json keeper = Object("Keeper");
    // Only the scene "first" holds Keeper, marked to outlive it, so the probe's lookup is met from
    // another scene of the same world.
    keeper["dontDestroyOnLoad"] = true;
    world.scenes().AddScene("first", {{"objects", {keeper}}});
    world.scenes().AddScene("probe", probeScene);
    SceneLookupChecker checker(world);
    EXPECT_TRUE(checker.CheckScene("probe").empty()) << Joined(checker.CheckScene("probe"));
  }
  {
    dh::World world(Isolated());
    json scene = probeScene;
    scene["objects"].erase(1);  // no "Hidden" at all now
    // Here Keeper stands in the probe's own scene without the mark, and that meets a carried
    // lookup too. "Hidden" is then the only miss.
    scene["objects"].push_back(Object("Keeper"));
    world.scenes().AddScene("probe", scene);
    SceneLookupChecker checker(world);
    EXPECT_EQ(checker.CheckScene("probe"),
              std::vector<std::string>{
                  "probe: probe/LookupProbe needs \"Hidden\" (object, active or not)"});
  }
}

TEST(SceneLookups, LoadErrorsAreLinesOfTheirOwn) {
  duskhouse::RegisterAllComponents();
  dh::World world(Isolated());
  // One fault in a scene, an unknown class, and one in a resource, text where a size belongs.
  // CheckAll gives the scene's line first.
  world.scenes().AddScene("broken", {{"objects", {Object("thing", {{{"type", "NoSuchClass"}}})}}});
  world.resources().Add("Broken", Object("piece", {{{"type", "BoxCollider"}, {"size", "big"}}}));
  SceneLookupChecker checker(world);
  const std::vector<std::string> lines = checker.CheckAll();
  ASSERT_EQ(lines.size(), 2u) << Joined(lines);
  // rfind from position 0 matches at the start of the line only. The rest is the loader's wording,
  // so it is searched for the class name and not compared whole.
  EXPECT_EQ(lines[0].rfind("broken: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("NoSuchClass"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("resources/Broken: ", 0), 0u) << lines[1];
  // A caller that reports the loader's errors itself gets the rest only.
  checker.ReportLoadErrors(false);
  // Nothing else is wrong in this world, so without the loader's errors no line is left.
  EXPECT_TRUE(checker.CheckAll().empty());
}

namespace {
// Another class of this test only: it puts up a kit from a resource and then finds a part of
// it by name, as the game's panels and sounds do.
class KitProbe : public dh::Component {
  DH_COMPONENT(KitProbe, Component)
};
DH_REFLECT(KitProbe) {
  using namespace dh::lookup;
  // The lines come out in this order. The last two names exist only inside the kit, so without the
  // resource all three are missed.
  t.Looks({Res("Probe/Kit"), Obj("KitPart"), Tag("KitTag")});
}
}  // namespace

TEST(SceneLookups, AnObjectMayComeFromAResourceTheSceneInstantiates) {
  duskhouse::RegisterAllComponents();
  const json scene = {{"objects", {Object("probe", {{{"type", "KitProbe"}}})}}};
  {
    dh::World world(Isolated());
    world.scenes().AddScene("kit", scene);
    SceneLookupChecker checker(world);
    // The outer parentheses keep the preprocessor from splitting the macro's argument at the
    // commas inside the braces.
    EXPECT_EQ(checker.CheckScene("kit"),
              (std::vector<std::string>{"kit: probe/KitProbe needs \"Probe/Kit\" (resource)",
                                        "kit: probe/KitProbe needs \"KitPart\" (object)",
                                        "kit: probe/KitProbe needs \"KitTag\" (tag)"}));
  }
  {
    dh::World world(Isolated());
    json part = Object("KitPart");
    // The part hangs below the kit's root and carries the tag, so one child meets both the lookup
    // by name and the one by tag, while the scene itself still holds only the probe.
    part["tag"] = "KitTag";
    json kit = Object("kit");
    kit["children"] = {part};
    world.resources().Add("Probe/Kit", kit);
    world.scenes().AddScene("kit", scene);
    SceneLookupChecker checker(world);
    EXPECT_TRUE(checker.CheckScene("kit").empty()) << Joined(checker.CheckScene("kit"));
  }
}
