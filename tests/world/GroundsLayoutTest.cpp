// Chapter 2 as shipped (assets/scenes/game2.json) with every class and engine system: the
// navmesh the scene builds must let the player reach what each step of the chapter needs, and
// keep out what a closed door is meant to keep out. "Reach" is what a tap needs: the player can
// stand within the tap radius of the thing and see it from eye height.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshPath.h"
#include "nav/Navigation.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "platform/storage/TempDir.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"

namespace {

using dh::Vec3;
using duskhouse::VariblesGlobal;

constexpr float kTapReach = 2.8f;  // metres from the player's feet point; taps reach 3 to 5
constexpr float kEye = 1.7f;       // eye height above the navmesh
const char* const kMarkerTags[] = {"GreenKey", "RedKey", "SpawnScrewdriver", "Kusachki",
                                   "SpawnWheel"};
const char* const kMarkerItems[] = {"gm_KeyGreen", "gm_KeyRed", "gm_screwdriver", "gm_kusachki",
                                    "gm_wheel1"};

dh::Json ReadScene() {
  std::string dir = "assets";
  if (const char* env = std::getenv("DH_ASSETS"); env && *env) dir = env;
  std::ifstream in(dir + "/scenes/game2.json");
  if (!in) return dh::Json();
  return dh::Json::parse(in, nullptr, false);
}

// The scene data with the objects removed whose components tidy the level at start (the level
// start takes the spawn markers, the enemies their posts and points): what is left shows the
// layout as it was drawn, with the same static geometry and so the same navmesh.
dh::Json ProbeOf(dh::Json scene) {
  dh::Json kept = dh::Json::array();
  for (const dh::Json& o : scene["objects"]) {
    std::string name = o.value("name", "");
    if (name == "GameLoad" || name == "GrandMA" || name == "GrandPA" || name == "DogGrandPa")
      continue;
    kept.push_back(o);
  }
  scene["objects"] = kept;
  return scene;
}

Vec3 TopLevelPosition(const dh::Json& scene, const std::string& name) {
  for (const dh::Json& o : scene["objects"])
    if (o.value("name", "") == name && o.contains("position"))
      return {o["position"][0].get<float>(), o["position"][1].get<float>(),
              o["position"][2].get<float>()};
  ADD_FAILURE() << "no top-level object " << name;
  return {};
}

class Grounds {
 public:
  Grounds(const dh::Json& data, const std::string& sceneName, uint32_t seed = 11) {
    VariblesGlobal::ResetToStartValues();
    duskhouse::RegisterAllComponents();
    dh::WorldConfig config;
    config.seeded = true;
    config.seed = seed;
    config.screenWidth = 1280;
    config.screenHeight = 720;
    world = std::make_unique<dh::World>(config);
    dh::EngineOptions options;
    options.dataDir = dir.path();  // escapes save the record
    dh::InstallEngineSystems(*world, options);
    world->scenes().AddScene(sceneName, data);
    world->scenes().LoadScene(sceneName);
    world->step(0.02f);
    nav = world->Get<dh::Navigation>();
  }
  ~Grounds() {
    world.reset();
    VariblesGlobal::ResetToStartValues();
  }

  // Also objects switched off at start (the long ladder waits, off, until it is mended).
  dh::GameObject* Object(const std::string& name) const {
    dh::GameObject* go = world->Find(name);
    return go ? go : world->FindIncludingInactive(name);
  }

  Vec3 At(const std::string& name) const {
    dh::GameObject* go = Object(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->transform().position() : Vec3();
  }

  // Closes or opens a door for the navmesh: the shut leaf's obstacle cuts the doorway out of
  // the mesh; switched off, the doorway is open again (from the next frame on).
  void SetDoorClosed(const std::string& name, bool closed) {
    dh::GameObject* door = world->Find(name);
    ASSERT_NE(door, nullptr) << name;
    auto* obstacle = door->GetComponent<dh::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr) << name << " does not cut the navmesh while it is shut";
    obstacle->SetEnabled(closed);
    world->step(0.02f);
    EXPECT_EQ(obstacle->shutPolygonCount() > 0, closed) << name;
  }

  // Empty when the player, walking from `from`, can tap `target` (an object's name); otherwise
  // why not.
  std::string Reach(Vec3 from, const std::string& target) {
    dh::GameObject* go = Object(target);
    if (!go) return target + ": no such object";
    Vec3 p = go->transform().position();
    dh::NavMeshPath path;
    if (!nav->CalculatePath(from, p, path) || path.corners().empty())
      return target + ": no path at all";
    Vec3 end = path.corners().back();
    Vec3 flat(p.x - end.x, 0, p.z - end.z);
    if (flat.magnitude() > kTapReach || p.y - end.y > 2.4f || end.y - p.y > 1.5f)
      return target + ": the nearest reachable point is " + std::to_string(flat.magnitude()) +
             " m away";
    // The eye must see it: nothing but the object itself (or its parts) in between.
    Vec3 eye = end + Vec3(0, kEye, 0);
    Vec3 d = p - eye;
    float dist = d.magnitude();
    dh::RaycastHit hit;
    if (dist > 0.05f && dh::Physics::Raycast(*world, eye, d / dist, hit, dist - 0.05f)) {
      bool itself = false;
      for (dh::Transform* t = &hit.gameObject->transform(); t; t = t->parent())
        if (&t->gameObject() == go) itself = true;
      if (!itself) return target + ": hidden behind " + hit.gameObject->name();
    }
    return "";
  }

  // Puts the player at `p` the way a respawn does (controller off, move, on).
  void PutPlayer(Vec3 p) {
    dh::GameObject* player = world->Find("FPSController");
    ASSERT_NE(player, nullptr);
    auto* cc = player->GetComponent<dh::CharacterController>();
    ASSERT_NE(cc, nullptr);
    cc->SetEnabled(false);
    player->transform().SetPosition(p);
    cc->SetEnabled(true);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world->step(0.02f);
  }

  dh::test::TempDir dir;
  std::unique_ptr<dh::World> world;
  dh::Navigation* nav = nullptr;
};

class GroundsLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = ReadScene();
    ASSERT_TRUE(scene_.is_object() && scene_.contains("objects")) << "assets/scenes/game2.json";
  }
  dh::Json scene_;
};

TEST_F(GroundsLayoutTest, EveryStepOfTheChapterIsWithinReachInItsOrder) {
  Grounds g(ProbeOf(scene_), "grounds");
  ASSERT_NE(g.nav, nullptr);
  ASSERT_NE(g.nav->navMesh(), nullptr) << g.nav->lastBuildProblem();
  const Vec3 start = g.At("SpawnPoint");

  // Both doors shut: the wire cutters (wherever they lie), the knife, the big meat, the cable,
  // every enemy target outside the dog's yard, the canoe and the ladder's foot.
  g.SetDoorClosed("doorKeyDark", true);
  g.SetDoorClosed("DoorShed", true);
  std::vector<dh::GameObject*> cutters;
  g.world->FindGameObjectsWithTag("Kusachki", cutters);
  EXPECT_GE(cutters.size(), 2u);
  for (dh::GameObject* m : cutters) EXPECT_EQ(g.Reach(start, m->name()), "") << "doors shut";
  for (const char* name : {"gm_knife", "meatbig", "RedCabel", "canoe",
                           "ladderBroken", "ladderLong811u82", "campfireStones", "treeStump1",
                           "Stairs758", "treeStump2", "PosGrandPA", "DogPos2", "DogPos3"})
    EXPECT_EQ(g.Reach(start, name), "") << "doors shut";
  // ... and nothing the doors guard.
  for (const char* name : {"gm_KeyDark", "gm_molotok", "gm_canoe_paddle", "gm_nails", "DogPos0"})
    EXPECT_NE(g.Reach(start, name), "") << name << " is reachable with both doors shut";

  // The shed open (the cable cut): the dark key and the hammer, still not the dog's yard.
  g.SetDoorClosed("DoorShed", false);
  for (const char* name : {"gm_KeyDark", "gm_molotok", "warbench", "CabinetShed"})
    EXPECT_EQ(g.Reach(start, name), "") << "shed open";
  for (const char* name : {"gm_canoe_paddle", "gm_nails", "DogPos0", "DogPos1"})
    EXPECT_NE(g.Reach(start, name), "") << name << " is reachable with the dog's gate shut";

  // The gate open: the paddle, the nails, the dog's yard points, and every spawn marker.
  g.SetDoorClosed("doorKeyDark", false);
  for (const char* name : {"gm_canoe_paddle", "gm_nails", "DogPos0", "DogPos1"})
    EXPECT_EQ(g.Reach(start, name), "") << "gate open";
  for (const char* tag : kMarkerTags) {
    std::vector<dh::GameObject*> markers;
    g.world->FindGameObjectsWithTag(tag, markers);
    EXPECT_GE(markers.size(), 2u) << tag;
    EXPECT_LE(markers.size(), 4u) << tag;
    for (dh::GameObject* m : markers) EXPECT_EQ(g.Reach(start, m->name()), "") << tag;
  }
}

TEST_F(GroundsLayoutTest, TheBridgeIsReachedOnlyByTheLadderAndLeadsToItsEnd) {
  Grounds g(ProbeOf(scene_), "grounds");
  ASSERT_NE(g.nav->navMesh(), nullptr) << g.nav->lastBuildProblem();
  // The climb camera appears at (-89.54, 2.2, -90.31) and rises facing +X: the long ladder's
  // foot stands just in front of it, below the height at which the climb is refused (3), with
  // the camera at about eye height above it.
  Vec3 foot = g.At("ladderLong811u82");
  EXPECT_GT(foot.x - -89.54f, 0.2f);
  EXPECT_LT(foot.x - -89.54f, 1.0f);
  EXPECT_NEAR(foot.z, -90.31f, 0.01f);
  EXPECT_LT(foot.y + 0.9f, 3.0f);
  EXPECT_NEAR(2.2f - foot.y, 1.7f, 0.6f);
  Vec3 top = g.At("tp_ladder");
  EXPECT_GT(top.x, foot.x);  // the deck is where the climb camera looks
  Vec3 onDeck;
  ASSERT_TRUE(g.nav->SamplePosition(top, 1.5f, onDeck)) << "tp_ladder is not over the deck";
  EXPECT_GT(onDeck.y, 3.0f);

  // From the yard there is no way up but the ladder.
  dh::NavMeshPath path;
  ASSERT_TRUE(g.nav->CalculatePath(g.At("SpawnPoint"), onDeck, path));
  EXPECT_FALSE(path.complete());
  EXPECT_GT(Vec3::Distance(path.corners().back(), onDeck), 3.0f);
  // From the ladder's top the deck leads to the bridge end.
  EXPECT_EQ(g.Reach(onDeck, "BridgeEnd"), "");
}

TEST_F(GroundsLayoutTest, TheGrandpaCrossesHisMarkerOnTheWayToHisPost) {
  Grounds g(ProbeOf(scene_), "grounds");
  ASSERT_NE(g.nav->navMesh(), nullptr) << g.nav->lastBuildProblem();
  dh::NavMeshPath path;
  ASSERT_TRUE(g.nav->CalculatePath(TopLevelPosition(scene_, "GrandPA"), g.At("PosGrandPA"), path));
  ASSERT_TRUE(path.complete());
  // The marker's box in the ground plane (its object is unrotated, its collider the unit box).
  dh::GameObject* marker = g.world->Find("game2PaTrigger");
  ASSERT_NE(marker, nullptr);
  Vec3 c = marker->transform().position(), h = marker->transform().lossyScale() * 0.5f;
  bool crossed = false;
  const auto& k = path.corners();
  for (size_t i = 1; i < k.size() && !crossed; ++i)
    for (int s = 0; s <= 50 && !crossed; ++s) {
      Vec3 p = Vec3::Lerp(k[i - 1], k[i], s / 50.0f);
      crossed = std::abs(p.x - c.x) <= h.x && std::abs(p.z - c.z) <= h.z;
    }
  EXPECT_TRUE(crossed) << "the grandpa's way to his post misses game2PaTrigger";
  // The dog starts beside him and can follow him.
  ASSERT_TRUE(g.nav->CalculatePath(TopLevelPosition(scene_, "DogGrandPa"), g.At("PosGrandPA"), path));
  EXPECT_TRUE(path.complete());
}

TEST_F(GroundsLayoutTest, TheLevelStartPutsEachItemOnOneOfItsMarkers) {
  std::vector<std::vector<Vec3>> places(5);
  {
    Grounds probe(ProbeOf(scene_), "grounds");
    for (int s = 0; s < 5; ++s)
      for (dh::GameObject* m : probe.world->FindGameObjectsWithTag(kMarkerTags[s]))
        places[s].push_back(m->transform().position());
  }
  for (uint32_t seed : {1u, 2u, 3u}) {
    Grounds g(scene_, "game2", seed);
    g.world->step(0.02f);
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(g.world->FindWithTag(kMarkerTags[s]), nullptr) << kMarkerTags[s];
      Vec3 at = g.At(kMarkerItems[s]);
      float best = 1e9f;
      for (Vec3 p : places[s]) best = std::min(best, Vec3::Distance(at, p));
      EXPECT_LT(best, 0.01f) << kMarkerItems[s] << " is not on one of its markers";
    }
    // The hand finds all 21 world objects at start, so all of them must be there and active.
    for (const char* name :
         {"gm_KeyDark", "gm_KeyGreen", "gm_KeyRed", "gm_Saw", "gm_Pistol", "gm_crowbar", "gm_axe",
          "gm_screwdriver", "gm_knife", "gm_wrench01", "gm_kusachki", "gm_wood", "gm_tabcode",
          "gm_molotok", "gm_wheel1", "gm_wheel2", "gm_jerrycan", "gm_keycar", "gm_canoe_paddle",
          "gm_map", "gm_meat"})
      EXPECT_NE(g.world->Find(name), nullptr) << name;
    // The meat's start (where it returns after the dog has eaten) is out of sight under the
    // smokehouse, and farther than the dog's 7 m eating reach from anywhere it can walk: the
    // dog must not stop to eat near it, or the start beside it would be safe from the dog.
    Vec3 floor;
    ASSERT_TRUE(g.nav->SamplePosition(VariblesGlobal::game2_meatCoor + Vec3(0, 10, 0), 3.0f,
                                      floor));
    EXPECT_LT(VariblesGlobal::game2_meatCoor.y, floor.y - 0.2f) << "the meat lies in view";
    dh::NavMeshPath path;
    ASSERT_TRUE(g.nav->CalculatePath(TopLevelPosition(scene_, "DogGrandPa"),
                                     VariblesGlobal::game2_meatCoor, path));
    ASSERT_FALSE(path.corners().empty());
    const Vec3 nearest = path.corners().back();
    EXPECT_GT(Vec3::Distance(nearest, VariblesGlobal::game2_meatCoor), 7.5f)
        << "the hidden meat is within the dog's reach from " << nearest.x << ", " << nearest.y
        << ", " << nearest.z;
  }
}

// Played: in ghost mode (nobody is caught) the grandpa leaves the back door, crosses his marker
// (so the dog turns to its own points) and stands at his post.
TEST_F(GroundsLayoutTest, TheGrandpaWalksFromTheBackDoorToHisPost) {
  Vec3 post;
  {
    Grounds probe(ProbeOf(scene_), "grounds");
    post = probe.At("PosGrandPA");
  }
  Grounds g(scene_, "game2");
  VariblesGlobal::GameMode = 0;
  ASSERT_EQ(VariblesGlobal::game2_PosGrandPA, 0);
  g.Run(40);
  EXPECT_EQ(VariblesGlobal::game2_PosGrandPA, 1) << "the grandpa never crossed game2PaTrigger";
  Vec3 at = g.At("GrandPA");
  EXPECT_LT(Vec3::Distance(Vec3(at.x, 0, at.z), Vec3(post.x, 0, post.z)), 2.5f);
}

// Played: stepping off the far end of the bridge is the walk escape; falling into the river
// puts the player back at the spawn point.
TEST_F(GroundsLayoutTest, TheBridgeEndEscapesAndTheRiverSendsBack) {
  Grounds g(scene_, "game2");
  VariblesGlobal::GameMode = 0;
  g.Run(0.2f);
  Vec3 spawn = g.At("SpawnPoint");
  Vec3 end = g.At("BridgeEnd");
  g.PutPlayer(g.At("RiverDeath") + Vec3(0, 0.5f, 0));
  g.Run(0.3f);
  EXPECT_LT(Vec3::Distance(g.At("FPSController"), spawn), 1.0f) << "not sent back from the river";
  g.PutPlayer(end + Vec3(0, -0.2f, 3.0f));  // on the deck, just before the end
  g.Run(0.1f);
  EXPECT_EQ(VariblesGlobal::game2_Final, 0);
  g.PutPlayer(end + Vec3(0, -0.2f, 0));
  g.Run(0.3f);
  EXPECT_EQ(VariblesGlobal::game2_Final, 1);
  EXPECT_EQ(VariblesGlobal::Achievement2, 1);
}

// The west strip (the start nook, the smokehouse's door, the lane in front of the dog's gate)
// lies out of sight of every place the granny and the grandpa stop at on their rounds, so the
// meat can be had and carried to the dog unseen by them.
TEST_F(GroundsLayoutTest, TheLaneToTheDogsGateIsHiddenFromThePatrols) {
  Grounds g(ProbeOf(scene_), "grounds");
  ASSERT_NE(g.nav->navMesh(), nullptr) << g.nav->lastBuildProblem();
  const Vec3 gate = g.At("doorKeyDark");
  // In front of the gate on the lane side (+x), and the smokehouse's doorway on the nook side.
  const Vec3 hidden[] = {g.At("SpawnPoint"), gate + Vec3(1.5f, 0, -1.0f),
                         gate + Vec3(1.5f, 0, 6.0f), g.At("meatbig") + Vec3(-3.4f, -1.9f, 0.3f)};
  for (const char* watcher :
       {"campfireStones", "treeStump1", "treeStump2", "Stairs758", "PosGrandPA"}) {
    Vec3 from;
    ASSERT_TRUE(g.nav->SamplePosition(g.At(watcher), 2.5f, from)) << watcher;
    const Vec3 eye = from + Vec3(0, kEye, 0);
    for (const Vec3& spot : hidden) {
      Vec3 floor;
      ASSERT_TRUE(g.nav->SamplePosition(spot, 2.5f, floor));
      const Vec3 head = floor + Vec3(0, kEye, 0);
      const Vec3 d = head - eye;
      dh::RaycastHit hit;
      EXPECT_TRUE(dh::Physics::Raycast(*g.world, eye, d / d.magnitude(), hit, d.magnitude()))
          << "seen from " << watcher << ": (" << floor.x << ", " << floor.y << ", " << floor.z
          << ")";
    }
  }
}

// Played: once the grandpa is at his post the dog is sent to its points in its yard, but the
// locked gate's leaf cuts the way in: the dog waits outside without ever touching the gate (a
// touch swings any door open), so the gate stays shut and locked for the dark key.
TEST_F(GroundsLayoutTest, TheLockedGateKeepsTheDogOutAndStaysShut) {
  Grounds g(scene_, "game2");
  VariblesGlobal::GameMode = 0;  // nobody chases the player waiting at the start
  // The yard: west of the gate, between its north and south fences.
  const float gateX = g.At("doorKeyDark").x;
  const float northZ = g.At("DogFenceN01").z, southZ = g.At("DogFenceS01").z;
  const auto* gate = g.world->Find("doorKeyDark")->GetComponent<duskhouse::Door>();
  ASSERT_NE(gate, nullptr);
  for (float t = 0; t < 120; t += 0.02f) {
    g.world->step(0.02f);
    ASSERT_FALSE(gate->Open) << "the dog opened its gate after " << t << " s";
    const Vec3 dog = g.At("DogGrandPa");
    ASSERT_FALSE(dog.x < gateX - 0.3f && dog.z < northZ - 0.3f && dog.z > southZ + 0.3f)
        << "the dog got into its yard through the shut gate after " << t << " s";
  }
  EXPECT_EQ(VariblesGlobal::game2_PosGrandPA, 1);
  EXPECT_TRUE(gate->Lock);
}

// The chapter opens with the flying shot: everyone waits and taps are swallowed by the blocker
// until the last second of the 17-second shot, then the title comes up, the blocker goes and
// the enemies set off (the grandpa from the back door towards his post).
TEST_F(GroundsLayoutTest, TheOpeningHoldsEveryoneUntilTheTitleThenThePlayStarts) {
  Grounds g(scene_, "game2");
  ASSERT_EQ(VariblesGlobal::GameMode, 1);
  ASSERT_NE(g.world->Find("PromoGame2"), nullptr);
  ASSERT_NE(g.world->Find("PanelBlock"), nullptr);
  EXPECT_TRUE(VariblesGlobal::PauseGame);
  const char* const enemies[] = {"GrandMA", "GrandPA", "DogGrandPa"};
  Vec3 start[3];
  for (int i = 0; i < 3; ++i) start[i] = g.At(enemies[i]);
  g.Run(15.5f);
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(Vec3::Distance(g.At(enemies[i]), start[i]), 0.2f) << enemies[i] << " moved";
  EXPECT_NE(g.world->Find("PanelBlock"), nullptr) << "taps are let through before the title";
  EXPECT_EQ(g.world->Find("Chapter2"), nullptr);
  g.Run(2.0f);
  EXPECT_EQ(g.world->Find("PromoGame2"), nullptr);
  EXPECT_EQ(g.world->Find("PanelBlock"), nullptr);
  EXPECT_NE(g.world->Find("Chapter2"), nullptr);
  EXPECT_FALSE(VariblesGlobal::PauseGame);
  g.Run(8);
  EXPECT_GT(Vec3::Distance(g.At("GrandPA"), start[1]), 5.0f) << "the grandpa stays at the door";
  EXPECT_EQ(VariblesGlobal::Death, 0);
}

// The run starts in a nook the enemies' first walks cannot see into: a player who stands
// there to look around is not caught in the first half minute, whatever the patrol draws.
TEST_F(GroundsLayoutTest, TheStartIsOutOfSightOfTheFirstPatrols) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    Grounds g(scene_, "game2", seed);
    ASSERT_EQ(VariblesGlobal::GameMode, 1);
    g.Run(30);
    EXPECT_EQ(VariblesGlobal::Death, 0) << "caught at the start with seed " << seed;
  }
}

}  // namespace
