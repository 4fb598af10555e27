// Chapter 1's house as shipped (assets/scenes/game.json), loaded with every class and engine
// system: what the navmesh lets a player reach, what a character controller can climb, and
// whether every draw of the five random items leaves the escape by car open when the doors,
// the grate, the wall and the broken floor open in the order their tools allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "nav/NavMeshPath.h"
#include "nav/Navigation.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "platform/storage/TempDir.h"
#include "render/Camera.h"
#include "render/TextMesh.h"
#include "state/VariblesGlobal.h"
#include "world/ClickInteract.h"
#include "world/Door.h"
#include "world/DoorCode.h"

namespace housetest {

using dh::Vec3;

// Walks a character controller through waypoints at the player's pace, with the rig's gravity.
class Walker : public dh::Component {
  DH_COMPONENT(Walker, dh::Component)
 public:
  std::vector<Vec3> waypoints;
  size_t next = 0;
  float speed = 4;
  float vy = 0;
  void FixedUpdate() override {
    auto* cc = gameObject().GetComponent<dh::CharacterController>();
    if (!cc) return;
    const float dt = world().time().fixedDeltaTime();
    Vec3 dir;
    while (next < waypoints.size()) {
      Vec3 d = waypoints[next] - transform().position();
      d.y = 0;
      if (d.magnitude() > 0.15f) {
        dir = d.normalized();
        break;
      }
      ++next;
    }
    vy = cc->isGrounded() ? -2.0f : vy - 9.81f * 2.0f * dt;
    cc->Move((dir * speed + Vec3(0, vy, 0)) * dt);
  }
};

}  // namespace housetest

DH_REFLECT(housetest::Walker) {}

namespace {

using dh::Vec3;
using duskhouse::VariblesGlobal;

constexpr float kUpper = 3.2f;     // upper floor
constexpr float kLoft = 6.0f;      // loft over the barn
constexpr float kBasement = -3.2f;
constexpr float kPickupRadius = 3;  // the tap radius of every pickup but the plank's
constexpr float kEyeOverFloor = 1.0f;  // the player's origin above the floor he stands on

// What the scene holds the moment it has loaded, before any component's Start has moved an
// item or removed a marker.
struct Snapshot {
  std::map<std::string, std::vector<Vec3>> markers;  // by tag
  std::map<std::string, Vec3> positions;             // by object name
  std::set<std::string> active;
};

class HouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VariblesGlobal::ResetToStartValues();
    duskhouse::RegisterAllComponents();
    housetest::Walker::StaticType();
    dh::WorldConfig config;  // assets: $DH_ASSETS, else ./assets (the tests run in the repo)
    config.seeded = true;
    config.seed = 3;
    world = std::make_unique<dh::World>(config);
    dh::EngineOptions options;
    options.dataDir = dir.path();
    dh::InstallEngineSystems(*world, options);
    world->OnSceneLoaded([this](dh::World& w) {
      if (w.scenes().activeSceneName() != "game") return;
      for (const char* tag : {"GreenKey", "RedKey", "SpawnScrewdriver", "Kusachki", "SpawnWheel"})
        for (dh::GameObject* m : w.FindGameObjectsWithTag(tag)) snap.markers[tag].push_back(m->transform().position());
      for (const char* name : kNamed) {
        if (dh::GameObject* go = w.FindIncludingInactive(name)) {
          snap.positions[name] = go->transform().position();
          if (go->activeInHierarchy()) snap.active.insert(name);
        }
      }
    });
    ASSERT_TRUE(world->scenes().LoadScene("game"));
    world->step(0.02f);
    ASSERT_EQ(world->scenes().activeSceneName(), "game");
    nav = world->Get<dh::Navigation>();
    ASSERT_NE(nav, nullptr);
  }
  void TearDown() override {
    world.reset();
    VariblesGlobal::ResetToStartValues();
  }

  // The point of the navmesh nearest to `p` within `reach` metres (false without one).
  bool OnMesh(Vec3 p, float reach, Vec3& out) const { return nav->SamplePosition(p, reach, out); }

  // Whether the navmesh leads from `from` to a floor point from which a player's origin is
  // within `radius` of `target`.
  bool Reaches(Vec3 from, Vec3 target, float radius = kPickupRadius) const {
    Vec3 a, b;
    // The floor right by the target first: a wider search may land in the next room.
    if (!OnMesh(from, 1.5f, a) || !(OnMesh(target, std::min(radius, 1.8f), b) || OnMesh(target, radius, b)))
      return false;
    if (Vec3::Distance(b + Vec3(0, kEyeOverFloor, 0), target) > radius) return false;
    dh::NavMeshPath path;
    return nav->CalculatePath(a, b, path) && path.complete();
  }

  // The floor point nearest to `target` (horizontally) that the player can walk to from the
  // bedroom or, by the ladder, on the loft, from which his origin is within `radius` of it.
  bool NearestStand(Vec3 target, float radius, Vec3& out) const {
    Vec3 spawn, loft;
    if (!OnMesh(Floor("SpawnPoint"), 1.5f, spawn) || !OnMesh(Floor("tp_ladder"), 1.5f, loft)) return false;
    float best = 1e9f;
    for (float r = 0.6f; r <= radius; r += 0.3f) {
      for (int a = 0; a < 18; ++a) {
        const float t = a * 3.14159265f / 9;
        for (float down : {-0.6f, 0.0f, 0.6f, 1.2f, 1.8f}) {
          const Vec3 probe = target + Vec3(r * std::cos(t), -down, r * std::sin(t));
          Vec3 h;
          if (!OnMesh(probe, 0.5f, h) || Vec3::Distance(h + Vec3(0, kEyeOverFloor, 0), target) > radius) continue;
          // The player's capsule is 1 m across: he stands no nearer than that to a thing.
          const float flat = std::hypot(h.x - target.x, h.z - target.z);
          if (flat >= best || flat < 0.5f) continue;
          dh::NavMeshPath path;
          if (!(nav->CalculatePath(spawn, h, path) && path.complete()) &&
              !(nav->CalculatePath(loft, h, path) && path.complete()))
            continue;
          best = flat;
          out = h;
        }
      }
      if (best < 1e9f) return true;
    }
    return false;
  }

  Vec3 Pos(const std::string& name) const {
    auto it = snap.positions.find(name);
    EXPECT_NE(it, snap.positions.end()) << "no object '" << name << "' in the scene";
    return it == snap.positions.end() ? Vec3() : it->second;
  }
  Vec3 Floor(const std::string& name) const { return Pos(name) - Vec3(0, kEyeOverFloor, 0); }

  // Objects the test reads; the named objects the game's components look up are among them.
  static constexpr const char* kNamed[] = {
      "FPSController", "SpawnPoint", "CameraFPS", "textcode", "table45", "ChairMainRoom",
      "pumpkin371", "kitchenFridge", "sideTable_4", "PosGrandPA", "GrandMA", "GrandPA",
      "CameraGrandMA", "CameraGrandPA", "tp_ladder", "set_wood", "Krishka", "Dver", "Dver2",
      "CodeColorRed", "CodeColorGreen", "NormalCar1_FrontLeftWheel", "NormalCar1_FrontRightWheel",
      "benchCushion782q1", "Car", "Ladder", "Reshetka", "WallCracked", "DoorGreen", "DoorRed",
      "DoorCodeGarage", "BrokenFloor", "SafeDoor", "Workbench", "Wood", "CrateJerrycan",
      "gm_KeyDark", "gm_KeyGreen", "gm_KeyRed", "gm_Saw", "gm_Pistol", "gm_crowbar", "gm_axe",
      "gm_screwdriver", "gm_knife", "gm_wrench01", "gm_kusachki", "gm_wood", "gm_tabcode",
      "gm_molotok", "gm_wheel1", "gm_wheel2", "gm_jerrycan", "gm_keycar", "gm_canoe_paddle",
      "gm_map", "gm_meat", "StunPartLoft", "StunPartCloset"};

  dh::test::TempDir dir;
  dh::LogCapture log;
  std::unique_ptr<dh::World> world;
  dh::Navigation* nav = nullptr;
  Snapshot snap;
};

TEST_F(HouseTest, HoldsEveryObjectTheComponentsLookUp) {
  for (const char* name : kNamed) EXPECT_TRUE(snap.positions.count(name)) << name;
  // The hand finds its 21 world objects at start: all active then.
  for (const auto& [name, p] : snap.positions)
    if (name.rfind("gm_", 0) == 0) {
      EXPECT_TRUE(snap.active.count(name)) << name << " inactive at load";
    }
  dh::GameObject* code = world->Find("textcode");
  ASSERT_NE(code, nullptr);
  ASSERT_NE(code->GetComponent<dh::TextMesh>(), nullptr);
  const std::string& text = code->GetComponent<dh::TextMesh>()->text;
  EXPECT_EQ(text, VariblesGlobal::CODEnumberGenerate) << "the level start writes the code there";
  dh::GameObject* cam = world->Find("CameraFPS");
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(cam->GetComponent<dh::Camera>(), nullptr);
  // Each spawn set has two to four markers, far enough apart to be in different places.
  for (const char* tag : {"GreenKey", "RedKey", "SpawnScrewdriver", "Kusachki", "SpawnWheel"}) {
    const auto& m = snap.markers[tag];
    EXPECT_GE(m.size(), 2u) << tag;
    EXPECT_LE(m.size(), 4u) << tag;
    for (size_t i = 0; i < m.size(); ++i)
      for (size_t j = i + 1; j < m.size(); ++j) EXPECT_GT(Vec3::Distance(m[i], m[j]), 3.0f) << tag;
    EXPECT_TRUE(world->FindGameObjectsWithTag(tag).empty()) << "the level start removes " << tag;
  }
  EXPECT_FALSE(log.HasError("GameLoad")) << (log.errors.empty() ? "" : log.errors.front());
}

TEST_F(HouseTest, NavmeshLeadsFromTheBedroomToEveryMarkerAndToTheCar) {
  ASSERT_NE(nav->navMesh(), nullptr) << nav->lastBuildProblem();
  const Vec3 start = Floor("SpawnPoint");
  // A marker may lie in the loft, reached by the ladder's climb.
  auto reachable = [&](Vec3 p) {
    return Reaches(start, p) || (Reaches(start, Pos("Ladder") + Vec3(0, 1, 0), 5) && Reaches(Floor("tp_ladder"), p));
  };
  for (const auto& [tag, spots] : snap.markers)
    for (const Vec3& p : spots) EXPECT_TRUE(reachable(p)) << tag << " marker at " << p.x << "," << p.y << "," << p.z;
  // The car is tapped from within 5 m of its middle.
  EXPECT_TRUE(Reaches(start, Pos("Car"), 5)) << "car";
  // Fixed items on the ground floors (the loft's are reached by the ladder, below).
  for (const char* name : {"gm_wrench01", "gm_molotok", "gm_Saw", "gm_axe", "gm_tabcode", "gm_wheel2",
                           "gm_keycar", "gm_Pistol", "gm_wood", "gm_jerrycan", "gm_knife", "gm_map",
                           "gm_meat", "gm_KeyDark", "gm_canoe_paddle"})
    EXPECT_TRUE(Reaches(start, Pos(name))) << name;
  // The patrol targets are where the granny can walk to within her 2 m.
  for (const char* name : {"table45", "ChairMainRoom", "pumpkin371", "kitchenFridge", "sideTable_4"})
    EXPECT_TRUE(Reaches(Pos("GrandMA"), Pos(name) + Vec3(0, kEyeOverFloor, 0), 2)) << name;
  EXPECT_TRUE(Reaches(Pos("GrandPA"), Pos("PosGrandPA") + Vec3(0, kEyeOverFloor, 0), 1)) << "grandpa's post";
}

TEST_F(HouseTest, LoftIsReachedByTheLadderAndHoldsItsItems) {
  const Vec3 start = Floor("SpawnPoint");
  // The ladder answers a tap within 5 m from below 3 m; its climb ends at tp_ladder on the loft.
  EXPECT_TRUE(Reaches(start, Pos("Ladder") + Vec3(0, 1, 0), 5));
  Vec3 top;
  ASSERT_TRUE(OnMesh(Floor("tp_ladder"), 1.0f, top));
  EXPECT_NEAR(top.y, kLoft, 0.2f);
  for (const char* name : {"gm_crowbar", "StunPartLoft"}) EXPECT_TRUE(Reaches(Floor("tp_ladder"), Pos(name))) << name;
  // There is no walking up: the loft is its own island.
  dh::NavMeshPath path;
  Vec3 a;
  ASSERT_TRUE(OnMesh(start, 1.5f, a));
  EXPECT_FALSE(nav->CalculatePath(a, top, path) && path.complete());
}

TEST_F(HouseTest, EnemiesCannotFollowIntoTheCrawlspaceUnderTheStairs) {
  Vec3 a, inside;
  ASSERT_TRUE(OnMesh(Floor("SpawnPoint"), 1.5f, a));
  // The agents' mesh keeps out of the low shelter: nothing walkable within its walls.
  if (OnMesh({-105.05f, 0, -99.1f}, 0.4f, inside)) {
    dh::NavMeshPath path;
    EXPECT_FALSE(nav->CalculatePath(a, inside, path) && path.complete());
  }
}

TEST_F(HouseTest, EveryDoorSwingsOpenWithoutRunningIntoAnything) {
  // Rays along the leaf at three heights, at points of its swing from shut to open.
  int doors = 0;
  for (const dh::Transform* t : world->Find("Doors")->transform().children()) {
    dh::GameObject& go = t->gameObject();
    float angle = 0;
    if (auto* d = go.GetComponent<duskhouse::Door>()) angle = d->Angle;
    else if (auto* c = go.GetComponent<duskhouse::DoorCode>()) angle = c->Angle;
    else continue;
    ++doors;
    const float yaw0 = go.transform().eulerAngles().y;
    for (float part : {0.33f, 0.66f, 1.0f}) {
      const float yaw = (yaw0 + part * angle) * 3.14159265f / 180.0f;
      const Vec3 along(std::cos(yaw), 0, -std::sin(yaw));
      for (float h : {0.2f, 1.0f, 2.0f}) {
        dh::RaycastHit hit;
        const Vec3 from = go.transform().position() + along * 0.08f + Vec3(0, h, 0);
        EXPECT_FALSE(dh::Physics::Raycast(*world, from, along, hit, 1.28f, dh::Layer::DefaultRaycastLayers,
                                          dh::QueryTriggers::Ignore, &go))
            << go.name() << " at " << part * angle << " degrees, " << h << " m up, meets "
            << (hit.gameObject ? hit.gameObject->name() : std::string("?"));
      }
    }
  }
  EXPECT_GE(doors, 10);
}

bool IsOrIsBelow(const dh::GameObject* go, const dh::GameObject* ancestor) {
  for (const dh::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

TEST_F(HouseTest, EveryTappableThingCanBeTappedFromWhereThePlayerStands) {
  // What a tap from the nearest floor at eye height meets first: the thing itself, or for
  // what lies inside something, the thing that has to be opened first.
  struct Case {
    const char* object;
    const char* firstHit;  // null: the object itself
    float radius;
    bool nearSide = false;  // tapped from the near side of the broken floor
  };
  const Case cases[] = {
      {"gm_KeyGreen", nullptr, 3}, {"gm_KeyRed", nullptr, 3}, {"gm_KeyDark", nullptr, 3},
      {"gm_screwdriver", nullptr, 3}, {"gm_kusachki", nullptr, 3}, {"gm_wheel1", nullptr, 3},
      {"gm_wheel2", nullptr, 3}, {"gm_tabcode", nullptr, 3}, {"gm_Saw", nullptr, 3},
      {"gm_axe", nullptr, 3}, {"gm_molotok", nullptr, 3}, {"gm_wrench01", nullptr, 3},
      {"gm_knife", nullptr, 3}, {"gm_canoe_paddle", nullptr, 3}, {"gm_map", nullptr, 3},
      {"gm_meat", nullptr, 3}, {"gm_crowbar", nullptr, 3},
      {"gm_keycar", "SafeDoor", 3}, {"gm_jerrycan", "CrateJerrycan", 3},
      {"BatteryCupboard", "Dver", 3}, {"EnergyDrinkCupboard", "Dver2", 3},
      {"StunPartCloset", "WallCracked", 3},
      {"EnergyDrinkPantry", nullptr, 3}, {"BatteryLoft", nullptr, 3}, {"BatterySewing", nullptr, 3},
      {"StunPartLoft", nullptr, 3}, {"Workbench", nullptr, 3}, {"Radio", nullptr, 3},
      {"SafeDoor", nullptr, 4}, {"Reshetka", nullptr, 4}, {"DoorGreen", nullptr, 4},
      {"DoorRed", nullptr, 4}, {"DoorCodeGarage", nullptr, 4}, {"CameraCable", nullptr, 3},
      {"VentScrew0", nullptr, 3}, {"VentScrew3", nullptr, 3}, {"DverScrew0", nullptr, 3},
      {"Dver2Screw3", nullptr, 3}, {"CodeKey1", nullptr, 3}, {"CodeKey0", nullptr, 3},
      {"CodeKey9", nullptr, 3}, {"WallCracked", nullptr, 5}, {"CrateJerrycan", nullptr, 5},
      {"BarrelAxe", nullptr, 5}, {"Wood", nullptr, 8}, {"BrokenFloor", nullptr, 3, true},
      {"Ladder", nullptr, 5}, {"Car", nullptr, 5},
  };
  for (const Case& c : cases) {
    dh::GameObject* go = world->Find(c.object);
    ASSERT_NE(go, nullptr) << c.object;
    auto* col = go->GetComponent<dh::Collider>();
    ASSERT_NE(col, nullptr) << c.object;
    const Vec3 centre = go->transform().TransformPoint(col->center());
    Vec3 floor;
    // The far side of the pit is reached over the plank: the plank is tapped from this side.
    if (c.nearSide)
      ASSERT_TRUE(OnMesh({-89.3f, 0, -98.4f}, 0.5f, floor));
    else
      ASSERT_TRUE(NearestStand(go->transform().position(), c.radius, floor)) << c.object << " has no floor in reach";
    const Vec3 eye = floor + Vec3(0, kEyeOverFloor + 0.8f, 0);
    const Vec3 to = centre - eye;
    dh::RaycastHit hit;
    ASSERT_TRUE(dh::Physics::Raycast(*world, eye, to.normalized(), hit, to.magnitude() + 0.5f))
        << c.object << " from " << floor.x << "," << floor.y << "," << floor.z << " towards " << centre.x << "," << centre.y << "," << centre.z;
    dh::GameObject* want = c.firstHit ? world->Find(c.firstHit) : go;
    EXPECT_TRUE(IsOrIsBelow(hit.gameObject, want))
        << c.object << " from " << floor.x << "," << floor.y << "," << floor.z << " meets "
        << hit.gameObject->name() << " first";
    EXPECT_LE(Vec3::Distance(floor + Vec3(0, kEyeOverFloor, 0), go->transform().position()), c.radius + 0.01f)
        << c.object << " is out of reach from its nearest floor";
  }
}

TEST_F(HouseTest, EachRandomItemCanBeTappedAtEachOfItsMarkers) {
  const std::pair<const char*, const char*> sets[] = {{"GreenKey", "gm_KeyGreen"}, {"RedKey", "gm_KeyRed"},
                                                      {"SpawnScrewdriver", "gm_screwdriver"},
                                                      {"Kusachki", "gm_kusachki"}, {"SpawnWheel", "gm_wheel1"}};
  for (const auto& [tag, name] : sets) {
    dh::GameObject* go = world->Find(name);
    ASSERT_NE(go, nullptr) << name;
    auto* col = go->GetComponent<dh::Collider>();
    ASSERT_NE(col, nullptr) << name;
    for (const Vec3& at : snap.markers[tag]) {
      go->transform().SetPosition(at);
      world->step(0.02f);  // the physics takes the moved collider in its next step
      Vec3 floor;
      ASSERT_TRUE(NearestStand(at, kPickupRadius, floor)) << name << " at a " << tag << " marker has no floor in reach";
      const Vec3 centre = go->transform().TransformPoint(col->center());
      const Vec3 eye = floor + Vec3(0, kEyeOverFloor + 0.8f, 0);
      const Vec3 to = centre - eye;
      dh::RaycastHit hit;
      ASSERT_TRUE(dh::Physics::Raycast(*world, eye, to.normalized(), hit, to.magnitude() + 0.5f)) << name;
      EXPECT_TRUE(IsOrIsBelow(hit.gameObject, go))
          << name << " at " << at.x << "," << at.y << "," << at.z << " meets " << hit.gameObject->name() << " first";
    }
  }
}

// A character controller of the player's size walking through waypoints.
dh::GameObject* MakeWalker(dh::World& w, Vec3 at, std::vector<Vec3> route, float height = 1.8f) {
  dh::GameObject* go = w.CreateGameObject("Walker");
  go->transform().SetPosition(at);
  auto* cc = go->AddComponent<dh::CharacterController>();
  cc->SetHeight(height);
  cc->SetRadius(0.5f);
  cc->SetStepOffset(0.3f);
  auto* walker = go->AddComponent<housetest::Walker>();
  walker->waypoints = std::move(route);
  return go;
}

TEST_F(HouseTest, AControllerWalksUpTheStairsToTheLandingAndDownToTheBasement) {
  dh::GameObject* up = MakeWalker(*world, {-102.5f, 1.0f, -99.2f},
                                  {{-100.85f, 0, -99.2f}, {-100.85f, 0, -93.8f}, {-103.0f, 0, -92.0f}});
  for (int i = 0; i < 250; ++i) world->step(0.02f);
  EXPECT_NEAR(up->transform().position().y, kUpper + 0.98f, 0.1f);
  EXPECT_NEAR(up->transform().position().z, -92.0f, 0.3f) << "in the upstairs corridor";
  // Down the basement stairs from the stair room to the grate's landing.
  dh::GameObject* down = MakeWalker(*world, {-98.6f, 1.0f, -85.2f},
                                    {{-95.85f, 0, -85.4f}, {-95.85f, 0, -91.2f}});
  for (int i = 0; i < 250; ++i) world->step(0.02f);
  EXPECT_NEAR(down->transform().position().y, kBasement + 0.98f, 0.1f);
  EXPECT_NEAR(down->transform().position().z, -91.2f, 0.3f);
}

// Inside the basement stairs' railings there is nothing to stand on but the steps: a ledge
// there (the shaft walls' tops, once the railings stood back over the floor's edge) held a
// player coming up the stairs beside them, neither on the stairs nor on the floor.
TEST_F(HouseTest, InsideTheBasementRailingsOnlyTheStepsBearAPlayer) {
  for (const char* name : {"RailBS_W", "RailBS_E"}) {
    SCOPED_TRACE(name);
    dh::GameObject* rail = world->Find(name);
    ASSERT_NE(rail, nullptr);
    const Vec3 at = rail->transform().position();
    const Vec3 size = rail->transform().lossyScale();
    // A point just inside the railing, towards the middle of the stairs (x -95.85).
    const float inward = at.x < -95.85f ? 1.0f : -1.0f;
    const float x = at.x + inward * (size.x / 2 + 0.03f);
    for (float z = at.z - size.z / 2 + 0.1f; z < at.z + size.z / 2 - 0.1f; z += 0.25f) {
      dh::RaycastHit hit;
      ASSERT_TRUE(dh::Physics::Raycast(*world, Vec3(x, 1.5f, z), Vec3(0, -1, 0), hit, 6.0f))
          << "z " << z;
      const std::string what = hit.gameObject->name();
      EXPECT_TRUE(what.rfind("BStep", 0) == 0 || hit.point.y < kBasement + 0.05f)
          << "z " << z << ": '" << what << "' at y " << hit.point.y;
    }
  }
}

TEST_F(HouseTest, ACrouchedPlayerCrawlsTheDuctAndDropsIntoThePantry) {
  // Crouched, the capsule is a 1 m sphere; the vent cover is already off.
  world->Destroy(world->Find("Krishka"));
  dh::GameObject* crawler = MakeWalker(*world, {-106.75f, kUpper + 0.6f, -89.1f},
                                       {{-106.75f, 0, -87.0f}, {-106.75f, 0, -85.0f}}, 0.2f);
  for (int i = 0; i < 200; ++i) world->step(0.02f);
  const Vec3 p = crawler->transform().position();
  EXPECT_LT(p.y, 1.0f) << "fell through the shaft";
  EXPECT_GT(p.y, 0.0f) << "onto the pantry floor";
  EXPECT_GT(p.x, -109.0f);
  EXPECT_LT(p.x, -106.0f);
}

// Taps an object's tap component as the engine's picking delivers it.
void Tap(dh::World& w, const char* name) {
  dh::GameObject* go = w.Find(name);
  ASSERT_NE(go, nullptr) << name;
  auto* tap = go->GetComponent<duskhouse::ClickInteract>();
  ASSERT_NE(tap, nullptr) << name;
  tap->OnMouseDown();
  for (int i = 0; i < 5; ++i) w.step(0.02f);
  tap->OnMouseUp();
  w.step(0.02f);
}

void PutPlayer(dh::World& w, Vec3 at) {
  dh::GameObject* player = w.Find("FPSController");
  auto* cc = player->GetComponent<dh::CharacterController>();
  cc->SetEnabled(false);
  player->transform().SetPosition(at);
  cc->SetEnabled(true);
}

TEST_F(HouseTest, TheLadderClimbEndsStandingOnTheLoft) {
  PutPlayer(*world, {-89.9f, 1.0f, -90.31f});
  world->step(0.02f);
  Tap(*world, "Ladder");
  ASSERT_NE(world->Find("CameraLaddern"), nullptr) << "the climb starts from the barn floor";
  for (int i = 0; i < 300; ++i) world->step(0.02f);  // 4 s of climb, then 2 s on the loft
  EXPECT_EQ(world->Find("CameraLaddern"), nullptr);
  const Vec3 p = world->Find("FPSController")->transform().position();
  EXPECT_NEAR(p.y, kLoft + 0.98f, 0.15f) << "standing on the loft floor";
  EXPECT_NEAR(p.x, Pos("tp_ladder").x, 0.3f);
}

TEST_F(HouseTest, TheGratePriedOpenLiesOnTheBasementFloor) {
  PutPlayer(*world, {-95.85f, kBasement + 1.0f, -91.0f});
  VariblesGlobal::SelectObject = "Crowbar";
  world->step(0.02f);
  Tap(*world, "Reshetka");
  dh::GameObject* grate = world->Find("Reshetka");
  ASSERT_NE(grate, nullptr);
  EXPECT_FALSE(grate->GetComponent<dh::Collider>()->enabled()) << "pried open";
  // Tipped into the basement, away from the landing, flat on the floor.
  const Vec3 top = grate->transform().rotation() * Vec3(0, 1, 0);
  EXPECT_LT(top.x, -0.95f);
  EXPECT_NEAR(grate->transform().position().y, kBasement, 0.05f);
}

// ---- every draw of the random items -------------------------------------------------------

// What blocks the way until a held item opens it: a door or grate (solid and counted by the
// navmesh while shut), the cracked wall (gone once broken) or the plank (there once laid).
struct Gate {
  const char* object;
  enum Kind { kShut, kWall, kPlank } kind;
  std::vector<std::string> needs;
  Vec3 approach;  // where the player stands to open it
};

// Items as held names, where they lie and what else taking them needs.
struct Take {
  std::string item;
  std::string object;  // world object, or "" for the random items (at their marker)
  std::vector<std::string> needs;
};

TEST_F(HouseTest, EveryDrawOfTheRandomItemsLeavesTheCarEscapeOpen) {
  const std::vector<Gate> gates = {
      {"DoorGreen", Gate::kShut, {"KeyGreen"}, {-103.5f, 0, -93.0f}},
      {"DoorRed", Gate::kShut, {"KeyRed"}, {-98.7f, 0, -93.0f}},
      {"Reshetka", Gate::kShut, {"Crowbar"}, {-95.85f, kBasement, -91.1f}},
      {"WallCracked", Gate::kWall, {"Molotok"}, {-97.2f, kUpper, -98.8f}},
      {"set_wood", Gate::kPlank, {"Wood"}, {-89.4f, 0, -98.4f}},
      {"DoorCodeGarage", Gate::kShut, {"Code"}, {-85.0f, 0, -98.5f}},
  };
  const std::vector<Take> takes = {
      {"wrench01", "gm_wrench01", {}}, {"Crowbar", "gm_crowbar", {}}, {"Molotok", "gm_molotok", {}},
      {"Saw", "gm_Saw", {}},           {"Axe", "gm_axe", {}},         {"Code", "gm_tabcode", {}},
      {"wheel2", "gm_wheel2", {}},     {"Wood", "gm_wood", {"Saw"}},  {"jerrycan", "gm_jerrycan", {"Axe"}},
      {"keycar", "gm_keycar", {"Screwdriver"}},
      {"KeyGreen", "", {}}, {"KeyRed", "", {}}, {"Screwdriver", "", {}}, {"Kusachki", "", {}}, {"wheel1", "", {}},
  };
  const std::map<std::string, std::string> markerOf = {{"KeyGreen", "GreenKey"}, {"KeyRed", "RedKey"},
                                                       {"Screwdriver", "SpawnScrewdriver"},
                                                       {"Kusachki", "Kusachki"}, {"wheel1", "SpawnWheel"}};
  std::vector<dh::GameObject*> gateObjects;
  for (const Gate& g : gates) {
    dh::GameObject* go = world->FindIncludingInactive(g.object);
    ASSERT_NE(go, nullptr) << g.object;
    gateObjects.push_back(go);
  }
  const Vec3 spawn = Floor("SpawnPoint");
  const Vec3 loft = Floor("tp_ladder");
  const Vec3 ladder = Pos("Ladder") + Vec3(0, 1, 0);

  // Reachability per set of opened gates, each set's navmesh built once.
  std::map<unsigned, std::map<std::string, bool>> cache;
  unsigned built = ~0u;
  auto reach = [&](unsigned open, const std::string& key, Vec3 target, float radius) {
    auto& c = cache[open];
    if (auto it = c.find(key); it != c.end()) return it->second;
    if (built != open) {
      for (size_t i = 0; i < gates.size(); ++i) {
        const bool isOpen = (open >> i) & 1u;
        dh::GameObject* go = gateObjects[i];
        switch (gates[i].kind) {
          case Gate::kShut: go->SetStatic(!isOpen); break;
          case Gate::kWall: go->SetActive(!isOpen); break;
          case Gate::kPlank: go->SetActive(isOpen); go->SetStatic(true); break;
        }
      }
      nav->Rebuild(*world);
      built = open;
    }
    bool ok = Reaches(spawn, target, radius);
    if (!ok && Reaches(spawn, ladder, 5)) ok = Reaches(loft, target, radius);
    c[key] = ok;
    return ok;
  };

  const std::vector<std::string> tags = {"GreenKey", "RedKey", "SpawnScrewdriver", "Kusachki", "SpawnWheel"};
  std::vector<size_t> counts;
  for (const std::string& t : tags) counts.push_back(snap.markers[t].size());
  std::array<size_t, 5> pick{};
  int combos = 0;
  std::vector<std::string> failures;
  for (;;) {
    ++combos;
    std::set<std::string> held;
    unsigned open = 0;
    for (bool changed = true; changed;) {
      changed = false;
      for (const Take& t : takes) {
        if (held.count(t.item)) continue;
        bool needsMet = true;
        for (const std::string& n : t.needs) needsMet = needsMet && held.count(n);
        if (!needsMet) continue;
        Vec3 at;
        std::string key = t.object;
        if (t.object.empty()) {
          const std::string& tag = markerOf.at(t.item);
          const size_t k = pick[static_cast<size_t>(std::find(tags.begin(), tags.end(), tag) - tags.begin())];
          at = snap.markers[tag][k];
          key = tag + std::to_string(k);
        } else {
          at = Pos(t.object);
        }
        if (reach(open, key, at, kPickupRadius)) {
          held.insert(t.item);
          changed = true;
        }
      }
      for (size_t i = 0; i < gates.size(); ++i) {
        if ((open >> i) & 1u) continue;
        bool needsMet = true;
        for (const std::string& n : gates[i].needs) needsMet = needsMet && held.count(n);
        if (needsMet && reach(open, std::string("gate:") + gates[i].object, gates[i].approach + Vec3(0, 1, 0), 1.2f)) {
          open |= 1u << i;
          changed = true;
        }
      }
    }
    const bool carParts = held.count("wheel1") && held.count("wheel2") && held.count("jerrycan") && held.count("keycar");
    if (!carParts || !reach(open, "car", Pos("Car"), 5)) {
      std::string f = "markers";
      for (size_t i = 0; i < tags.size(); ++i) f += " " + tags[i] + "#" + std::to_string(pick[i]);
      f += ": holds";
      for (const std::string& h : held) f += " " + h;
      failures.push_back(f);
    }
    size_t i = 0;
    while (i < pick.size() && ++pick[i] == counts[i]) pick[i++] = 0;
    if (i == pick.size()) break;
  }
  EXPECT_GE(combos, 32);
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << combos << " draws fail, e.g. " << failures.front();
  // The hidden closet (the second stun-gun part) opens with the wall.
  EXPECT_FALSE(reach(0, "StunPartCloset", Pos("StunPartCloset"), kPickupRadius));
  EXPECT_TRUE(reach(~0u >> (32 - gates.size()), "StunPartCloset", Pos("StunPartCloset"), kPickupRadius));
  // The gates do shut the way: with nothing open the garage and the basement are out of reach.
  EXPECT_FALSE(reach(0, "car", Pos("Car"), 5));
  EXPECT_FALSE(reach(0, "gm_wheel2", Pos("gm_wheel2"), kPickupRadius));
  EXPECT_FALSE(reach(0, "gm_keycar", Pos("gm_keycar"), kPickupRadius));
}

}  // namespace
