/*
 * Plays the house's puzzles by putting an item in the player's hand, tapping a thing and checking
 * what changes in the scene and in the shared state. The fixture loads a room per case and waits
 * before the first tap. Held item, screw counters and story flags are static globals, so cases set
 * the ones they depend on after the load. Things that vanish are looked up after a further step,
 * while sounds and pieces are counted right after the tap.
 */
#include <string>

#include "WorldFixture.h"
#include "enemies/HumanMa.h"
#include "menus/VariblesGlobalText.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "render/MeshRenderer.h"
#include "state/Destroy.h"
#include "state/VariblesGlobal.h"

using duskhouse::HumanMa;
using duskhouse::VariblesGlobal;
using duskhouse::VariblesGlobalText;

namespace worldtest {
namespace {

// Several tests call the loader once per case, so a case gets fresh objects even when an earlier
// one destroyed or moved its own.
struct PuzzleTest : WorldTest {
  // The player at the origin looking along +x, a floor, and `objects`.
  void LoadRoom(Json objects, const std::string& scene = "game") {
    Json player = Player({0, 0, 0});
    // A yaw of 90 degrees turns the view from +z to +x, where the things stand. The pushed panels
    // depend on it, as they fly along the view.
    player["rotation"] = V({0, 90, 0});
    Json all =
        Json::array({player, Canvas(), Prop("Floor", {0, -0.5f, 0}, {40, 1, 40}, Json::array())});
    for (Json& o : objects) all.push_back(o);
    Load(scene, all);
    // Game time starts at 0 and so does every clickTime: keep the first tap clear of that.
    StepSeconds(0.5f);
  }
  static Json Thing(const std::string& name, const std::string& type, Vec3 at,
                    Json fields = Json::object()) {
    // The extra fields are copied first and the type is written last, so a type among the fields
    // cannot replace the one asked for.
    Json c = fields;
    c["type"] = type;
    return Prop(name, at, {0.3f, 0.3f, 0.3f}, Json::array({c}));
  }
};

// Four screws share one counter and one cover. The first two groups name the same cover but count
// separately, which the next test relies on.
struct ScrewGroup {
  const char* screw;
  int32_t* counter;
  const char* freed;  // the cover or panel
  bool pushed;        // a panel: pushed along the player's view, with a crash
};

TEST_F(PuzzleTest, EachGroupsFourthScrewFreesItsCoverWhichIsGoneTwoSecondsLater) {
  const ScrewGroup groups[] = {{"screwObject", &VariblesGlobal::Wrench, "Krishka", false},
                               {"screwObject2", &VariblesGlobal::Wrench2, "Krishka", false},
                               {"screwObject3", &VariblesGlobal::Wrench3, "Dver", true},
                               {"screwObject4", &VariblesGlobal::Wrench4, "Dver2", true}};
  for (const ScrewGroup& g : groups) {
    SCOPED_TRACE(g.screw);
    Json objects = Json::array({Prop(g.freed, {2, 1.2f, 0}, {0.1f, 0.8f, 0.8f}, Json::array())});
    // The four screws sit at z -0.3, -0.1, 0.1 and 0.3, apart from each other so that a tap
    // reaches just one.
    for (int i = 0; i < 4; ++i)
      objects.push_back(Thing("Screw" + std::to_string(i), g.screw, {1.9f, 1, -0.3f + 0.2f * i}));
    LoadRoom(objects);
    *g.counter = 0;
    VariblesGlobal::SelectObject = "wrench01";
    for (int i = 0; i < 3; ++i) Tap("Screw" + std::to_string(i));
    // The tapped screws are gone only after a step, while their counter has already moved.
    Step();
    EXPECT_EQ(*g.counter, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Find("Screw" + std::to_string(i)), nullptr);
    EXPECT_EQ(Find(g.freed)->GetComponent<dh::Rigidbody>(), nullptr);  // three hold it
    // Taken while the cover still hangs, so the later difference holds only the movement caused by
    // the fourth screw.
    const Vec3 hung = Find(g.freed)->transform().position();

    Tap("Screw3");
    EXPECT_EQ(*g.counter, 4);
    ASSERT_NE(Find(g.freed), nullptr);
    // The body appears on the tap itself; it is what lets the cover fall, and before this it had
    // none.
    EXPECT_NE(Find(g.freed)->GetComponent<dh::Rigidbody>(), nullptr);
    EXPECT_EQ(CountRoots("SoundDoorCrash"), g.pushed ? 1 : 0);
    // Half a second is enough to see the fall and the push, and well short of the two seconds
    // after which the cover is removed.
    StepSeconds(0.5f);
    ASSERT_NE(Find(g.freed), nullptr);
    const Vec3 moved = Find(g.freed)->transform().position() - hung;
    EXPECT_LT(moved.y, -0.2f);  // falling
    if (g.pushed) {
      EXPECT_GT(moved.x, 0.1f);  // out along the player's view (+x)
    } else {
      EXPECT_NEAR(moved.x, 0, 0.05f);
    }
    StepSeconds(1.6f);  // 2.1 s after the fourth screw
    EXPECT_EQ(Find(g.freed), nullptr);
    EXPECT_EQ(Find("Screw3"), nullptr);
    EXPECT_EQ(VariblesGlobal::SelectObject, "wrench01");
  }
}

TEST_F(PuzzleTest, TheSecondCoverGroupLeavesTheFallingOrVanishedCoverAloneButLosesItsScrew) {
  for (const bool waitTillGone : {false, true}) {
    SCOPED_TRACE(waitTillGone ? "cover gone" : "cover falling");
    Json objects = Json::array({Prop("Krishka", {2, 1.2f, 0}, {0.1f, 0.8f, 0.8f}, Json::array())});
    for (int i = 0; i < 4; ++i) {
      objects.push_back(Thing("A" + std::to_string(i), "screwObject", {1.9f, 1, -0.3f + 0.2f * i}));
      objects.push_back(
          Thing("B" + std::to_string(i), "screwObject2", {1.8f, 0.5f, -0.3f + 0.2f * i}));
    }
    LoadRoom(objects);
    VariblesGlobal::Wrench = VariblesGlobal::Wrench2 = 0;
    VariblesGlobal::SelectObject = "wrench01";
    // Three B screws go first and leave that group one short. The four A screws then free the
    // cover, so B3 completes its group on a cover already falling or gone.
    for (int i = 0; i < 3; ++i) Tap("B" + std::to_string(i));
    for (int i = 0; i < 4; ++i) Tap("A" + std::to_string(i));
    if (waitTillGone) StepSeconds(2.1f);
    // Makes sure that the setup reached the state this run is meant to cover before the last screw
    // is tapped.
    ASSERT_EQ(Find("Krishka") == nullptr, waitTillGone);
    Tap("B3");
    Step();
    EXPECT_EQ(Find("B3"), nullptr);
    EXPECT_EQ(VariblesGlobal::Wrench2, 4);
    if (!waitTillGone) {
      // No second body and no second timer on the falling cover.
      std::vector<dh::Rigidbody*> bodies;
      Find("Krishka")->GetComponents(bodies);
      std::vector<duskhouse::Destroy*> timers;
      Find("Krishka")->GetComponents(timers);
      EXPECT_EQ(bodies.size(), 1u);
      EXPECT_EQ(timers.size(), 1u);
      // The single timer from the first group must still remove the cover; the late screw neither
      // cancels nor replaces it.
      StepSeconds(2.1f);
      EXPECT_EQ(Find("Krishka"), nullptr);
    }
  }
}

TEST_F(PuzzleTest, AScrewWithoutTheWrenchAsksForOne) {
  LoadRoom(Json::array({Thing("Screw", "screwObject3", {2, 1, 0})}));
  // A similar tool is not enough: the screw stays, and its counter must not move.
  VariblesGlobal::SelectObject = "Screwdriver";
  Tap("Screw");
  EXPECT_EQ(NoticeText(), VariblesGlobalText::Text17);
  EXPECT_NE(Find("Screw"), nullptr);
  EXPECT_EQ(VariblesGlobal::Wrench3, 0);
}

// One breakable thing with its tool and its outcome. The offset is measured from the thing: the
// wall at (3, 0, 1) with (0.26, 1.5, 0) puts its pieces at (3.26, 1.5, 1).
struct NoiseCase {
  const char* type;
  const char* tool;
  Json fields;
  const char* pieces;
  Vec3 piecesOffset;
  bool callsGranny;
  const char* refusal;
};

TEST_F(PuzzleTest, BreakingThingsMakesPiecesAndCallsTheGrannyUnlessTheThingIsQuiet) {
  const Vec3 at{3, 0, 1};
  // A place no case would send her to, so a quiet break can be told from a loud one by this value
  // staying unchanged.
  const Vec3 nowhere{-50, 0, -50};
  const NoiseCase cases[] = {
      {"WallBreak",
       "Molotok",
       Json::object(),
       "WallEmu",
       {0.26f, 1.5f, 0},
       true,
       VariblesGlobalText::Text15},
      {"ActionBox",
       "Axe",
       Json::object(),
       "BoxEmu",
       {1.2f, 0.6f, 1.2f},
       true,
       VariblesGlobalText::Text18},
      {"ActionBox",
       "Axe",
       {{"SoundKick", false}},
       "BoxEmu",
       {1.2f, 0.6f, 1.2f},
       false,
       VariblesGlobalText::Text18},
      {"ActionBochka",
       "Axe",
       Json::object(),
       "BochkaEmu",
       {1.5f, 0.6f, 1.5f},
       true,
       VariblesGlobalText::Text18},
      {"ActionBochka",
       "Axe",
       {{"SoundKick", false}},
       "BochkaEmu",
       {1.5f, 0.6f, 1.5f},
       false,
       VariblesGlobalText::Text18},
  };
  for (const NoiseCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.fields.dump());
    LoadRoom(Json::array({Thing("Thing", c.type, at, c.fields)}));
    HumanMa::PositionGo = nowhere;
    // Without the tool: the refusal, nothing breaks.
    VariblesGlobal::SelectObject = "Knife";
    Tap("Thing");
    EXPECT_EQ(NoticeText(), c.refusal);
    EXPECT_NE(Find("Thing"), nullptr);

    // The player stands away from the thing, so the later check can tell which of the two places
    // the granny is sent to.
    PutPlayer({0.5f, 0, 0.5f});
    VariblesGlobal::SelectObject = c.tool;
    Down("Thing");
    // Pressing alone breaks nothing; the pieces come when the finger is lifted, five steps later.
    ASSERT_EQ(CountRoots(c.pieces), 0);
    Step(5);
    Up("Thing");
    ASSERT_EQ(CountRoots(c.pieces), 1);
    // Checked before another step runs, because the pieces would start to move and the tight
    // tolerance would fail.
    for (dh::GameObject* go : world.rootObjects()) {
      if (go->name() == c.pieces) {
        EXPECT_LT(Vec3::Distance(go->transform().position(), at + c.piecesOffset), 1e-4f);
      }
    }
    // A loud break must send her to the player at (0.5, 0, 0.5), not to the thing at (3, 0, 1); a
    // quiet one must leave the far-off marker.
    EXPECT_EQ(
        Vec3::Distance(HumanMa::PositionGo, c.callsGranny ? Vec3{0.5f, 0, 0.5f} : nowhere) < 1e-4f,
        true);
    EXPECT_EQ(CountRoots(c.type == std::string("WallBreak") ? "wallBreak" : "breakwood"), 1);
    EXPECT_EQ(VariblesGlobal::SelectObject, c.tool);  // the tool is not used up
    Step();
    EXPECT_EQ(Find("Thing"), nullptr);
  }
}

TEST_F(PuzzleTest, TheCableBlindsTheCameraInChapterOneAndCutsTheDoorsPowerInChapterTwo) {
  for (const char* scene : {"game", "game2"}) {
    SCOPED_TRACE(scene);
    const bool two = scene == std::string("game2");
    LoadRoom(Json::array({Thing("Cable", "RedCabel", {2, 1, 0}),
                          Prop("CodeDoorGreen", {5, 2, 0}, {0.1f, 0.1f, 0.1f}, Json::array())}),
             scene);
    // The green door light is hidden at the start of the second chapter only, so its later active
    // state is a change there and no change in the first.
    EXPECT_EQ(world.FindIncludingInactive("CodeDoorGreen")->activeSelf(), !two);
    // Both flags are cleared, because each run also checks that the other chapter's flag stays 0.
    VariblesGlobal::Camera01 = 0;
    VariblesGlobal::game2_OpenDoor = 0;
    // Without the cutters nothing happens, and nothing is said.
    VariblesGlobal::SelectObject = "Knife";
    Tap("Cable");
    EXPECT_NE(Find("Cable"), nullptr);
    EXPECT_EQ(NoticeText(), "");

    VariblesGlobal::SelectObject = "Kusachki";
    Tap("Cable");
    EXPECT_EQ(VariblesGlobal::Camera01, two ? 0 : 1);
    EXPECT_EQ(VariblesGlobal::game2_OpenDoor, two ? 1 : 0);
    EXPECT_EQ(CountRoots("SoundElectricalReset"), two ? 1 : 0);
    EXPECT_TRUE(world.FindIncludingInactive("CodeDoorGreen")->activeSelf());
    EXPECT_EQ(VariblesGlobal::SelectObject, "Kusachki");
    Step();
    EXPECT_EQ(Find("Cable"), nullptr);
  }
}

TEST_F(PuzzleTest, ThePlankLeavesTheHandAndLiesOverTheHole) {
  LoadRoom(
      Json::array({Prop("Hole", {2, 0, 0}, {1, 0.2f, 2}, Json::array({{{"type", "ActionWood"}}})),
                   Prop("set_wood", {2, 0.05f, 0}, {1, 0.05f, 2}, Json::array())}));
  // The plank over the hole is in the scene from the start but hidden; laying it down switches it
  // on and creates nothing.
  EXPECT_FALSE(world.FindIncludingInactive("set_wood")->activeSelf());
  VariblesGlobal::SelectObject = "Saw";
  Tap("Hole");
  EXPECT_FALSE(world.FindIncludingInactive("set_wood")->activeSelf());
  VariblesGlobal::SelectObject = "Wood";
  Tap("Hole");
  // Unlike the wrench, the cutters and the breaking tools, the plank is used up.
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_TRUE(Find("set_wood")->activeSelf());
  // The hole is not destroyed: only its drawing stops, and its collider stays enabled.
  EXPECT_FALSE(Get<dh::MeshRenderer>("Hole").enabled());
  EXPECT_TRUE(Get<dh::BoxCollider>("Hole").enabled());
}

TEST_F(PuzzleTest, TheLadderPutsUpTheClimbCameraOnlyFromTheGroundFloor) {
  // The ladder makes its camera from a prefab of this name, so a bare one is registered before the
  // tap.
  world.resources().Add("CameraLaddern", Json{{"name", "CameraLaddern"}});
  LoadRoom(Json::array({Thing("Ladder", "ladder", {2, 1, 0})}));
  // Heights 3.1 and 2.9 lie either side of the limit, while the distance to the ladder barely
  // changes, from about 2.90 to 2.76. The refusal therefore comes from the height.
  PutPlayer({0, 3.1f, 0});
  Tap("Ladder");
  EXPECT_EQ(CountRoots("CameraLaddern"), 0);
  PutPlayer({0, 2.9f, 0});
  Tap("Ladder");
  ASSERT_EQ(CountRoots("CameraLaddern"), 1);
  dh::GameObject* camera = Find("CameraLaddern");
  // The camera goes to a fixed place in the world, not to one relative to this ladder at (2, 1,
  // 0).
  EXPECT_LT(Vec3::Distance(camera->transform().position(), {-89.54f, 2.2f, -90.31f}), 1e-3f);
  EXPECT_LT(dh::Quat::Angle(camera->transform().rotation(), dh::Quat::Euler(0, 90, 0)), 0.01f);
  EXPECT_NE(Find("Ladder"), nullptr);
}

struct MendCase {
  const char* held;
  int nails;
  bool mends;
};

TEST_F(PuzzleTest, TheBrokenLadderWantsTheHammerAndTheNails) {
  // Each of the first three rows lacks one condition: the nails, the right tool, or anything in
  // the hand. Only the last has both.
  const MendCase cases[] = {
      {"Molotok", 0, false}, {"Axe", 1, false}, {"", 1, false}, {"Molotok", 1, true}};
  for (const MendCase& c : cases) {
    SCOPED_TRACE(std::string(c.held) + " nails " + std::to_string(c.nails));
    LoadRoom(Json::array({Thing("Broken", "ladderBroken", {3, 1, 0}),
                          Prop("ladderLong811u82", {3, 2, 0}, {0.5f, 4, 0.1f}, Json::array())}),
             "game2");
    // Hidden from the start, so finding it active later shows that the mending did it.
    EXPECT_FALSE(world.FindIncludingInactive("ladderLong811u82")->activeSelf());
    VariblesGlobal::SelectObject = c.held;
    VariblesGlobal::game2_Gvozdi = c.nails;
    Tap("Broken");
    EXPECT_EQ(NoticeText(), c.mends ? "" : VariblesGlobalText::Text44);
    EXPECT_EQ(world.FindIncludingInactive("ladderLong811u82")->activeSelf(), c.mends);
    EXPECT_EQ(CountRoots("SoundComplete"), c.mends ? 1 : 0);
    // Neither the hammer nor the nails are spent, whether or not the ladder is mended.
    EXPECT_EQ(VariblesGlobal::SelectObject, c.held);
    EXPECT_EQ(VariblesGlobal::game2_Gvozdi, c.nails);
    // The broken ladder disappears only with this step, though the whole one is already showing;
    // after a refusal it must still be there.
    Step();
    EXPECT_EQ(Find("Broken") == nullptr, c.mends);
  }
}

}  // namespace
}  // namespace worldtest
