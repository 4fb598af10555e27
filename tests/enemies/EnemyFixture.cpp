/*
 * Builds enemy test worlds from small JSON scenes. The scene helpers return plain JSON objects or
 * arrays, which a test puts together and hands to `Load`; `Load` registers them as a scene, loads
 * it and runs one frame. Constructing an `EnemyWorld` resets the global game state, so a test sets
 * its game mode or hiding flag after the constructor and before `Load`. Time moves only through
 * the stepping calls.
 */
#include "EnemyFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "core/Reflect.h"
#include "enemies/DogGrandpa.h"
#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"
#include "engine/Engine.h"
#include "host/ScriptedHost.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"

namespace enemytest {

DH_REFLECT(TestScript) {}

namespace {

Json V(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// `centre` is the middle of the box, not its foot. The collider gets no size of its own, so the
// object's scale carries the dimensions for collider and mesh alike.
Json Solid(const std::string& name, Vec3 centre, Vec3 size, Json color) {
  return Json{{"name", name},
              {"static", true},
              {"position", V(centre)},
              {"scale", V(size)},
              {"components",
               Json::array({{{"type", "BoxCollider"}},
                            {{"type", "MeshRenderer"}, {"primitive", "cube"}, {"color", color}}})}};
}

// The counter separates worlds within one process; the removal clears what an earlier run left
// under the same number. The directory itself is not created here.
std::string NewDataDir() {
  static std::atomic<int> n{0};
  const std::string dir = ::testing::TempDir() + "/enemies-data-" + std::to_string(++n);
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace

void RegisterClasses() {
  dh::RegisterEngineComponents();
  dh::RegisterPhysicsComponents();
  duskhouse::Door::StaticType();  // the dark-key door of the dog's yard
  TestScript::StaticType();
}

// These statics outlive a world, so without the reset one test's sightings and targets would leak
// into the next.
void ResetStatics() {
  duskhouse::VariblesGlobal::ResetToStartValues();
  duskhouse::HumanMa::ResetStatics();
  duskhouse::HumanPa::ResetStatics();
  duskhouse::DogGrandpa::ResetStatics();
}

Json Floor(Vec3 centre, Vec3 size) {
  // Lowered by half the thickness: centre.y 0 with size.y 0.2 puts the box's middle at -0.1 and
  // its top at 0.
  return Solid("Floor", centre - Vec3(0, size.y * 0.5f, 0), size, {0.3, 0.25, 0.2, 1});
}

Json Wall(const std::string& name, Vec3 centre, Vec3 size) {
  return Solid(name, centre, size, {0.4, 0.36, 0.3, 1});
}

Json Marker(const std::string& name, Vec3 position) {
  return Json{{"name", name}, {"position", V(position)}};
}

// The capsule's centre at 0.9 with height 1.8 puts its foot at the origin. The head is a child, so
// its 0.8 is relative to that origin.
Json Player(Vec3 position) {
  return Json{{"name", "FPSController"},
              {"tag", "Player"},
              {"layer", "IgnoreRaycast"},
              {"position", V(position)},
              {"components", Json::array({{{"type", "CharacterController"},
                                           {"height", 1.8},
                                           {"radius", 0.3},
                                           {"center", V({0, 0.9f, 0})}}})},
              {"children", Json::array({{{"name", "PlayerHead"},
                                         {"tag", "PlayerHead"},
                                         {"position", V({0, 0.8f, 0})},
                                         {"components", Json::array({{{"type", "SphereCollider"},
                                                                      {"radius", 0.3}}})}}})}};
}

Json Enemy(const std::string& prefab, Vec3 position, float yawDegrees, Json overrides) {
  // `prefab`, `position` and `rotation` are written last and win over the same keys in
  // `overrides`; a value that is not an object is dropped.
  Json e = overrides.is_object() ? overrides : Json::object();
  e["prefab"] = prefab;
  e["position"] = V(position);
  e["rotation"] = V({0, yawDegrees, 0});
  return e;
}

Json CatchObjects(Vec3 spawnPoint) {
  return Json::array({Marker("SpawnPoint", spawnPoint),
                      {{"name", "Canvas"}, {"components", Json::array({{{"type", "Canvas"}}})}},
                      {{"name", "IcoSkullText"},
                       {"components", Json::array({{{"type", "Text"}, {"text", "0"}}})}}});
}

Json Bullet(Vec3 position) {
  return Json{
      {"name", "bullet"},
      {"tag", "bullet"},
      {"position", V(position)},
      {"components", Json::array({{{"type", "SphereCollider"}, {"radius", 0.08}},
                                  {{"type", "Rigidbody"}, {"mass", 0.05}, {"useGravity", false}},
                                  {{"type", "Destroy"}, {"DestroyTimer", 2}}})}};
}

EnemyWorld::EnemyWorld() : world(dh::WorldConfig{"", true, 7}) {
  RegisterClasses();
  ResetStatics();
  dataDir = NewDataDir();
  dh::EngineOptions options;
  options.dataDir = dataDir;
  dh::InstallEngineSystems(world, options);
  // Installed only if the engine systems brought no physics world of their own.
  if (!world.Get<dh::PhysicsWorld>())
    world.Install<dh::PhysicsWorld>(std::make_unique<dh::PhysicsWorld>(world));
  // The world owns the host; `host` is a plain pointer, good only as long as the world lives.
  host = &static_cast<dh::ScriptedHost&>(
      world.Install<dh::HostBridge>(std::make_unique<dh::ScriptedHost>(world)));
}

EnemyWorld::~EnemyWorld() {
  std::error_code ec;
  // The `error_code` overload keeps a failed delete from throwing out of the destructor.
  std::filesystem::remove_all(dataDir, ec);
}

void EnemyWorld::Load(const std::string& name, Json objects, float dt) {
  world.scenes().AddScene(name, Json{{"objects", std::move(objects)}});
  world.scenes().LoadScene(name);
  world.step(dt);
}

void EnemyWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world.step(dt);
}

// `done` is tested after each step, never before the first, so zero or negative `seconds` steps
// nothing and returns false. A predicate that always returns false simply lets the time pass.
bool EnemyWorld::StepUntil(const std::function<bool()>& done, float seconds, float dt) {
  const double end = world.time().timeAsDouble() + seconds;
  while (world.time().timeAsDouble() < end) {
    world.step(dt);
    if (done()) return true;
  }
  return false;
}

void EnemyWorld::Shoot(Vec3 from, Vec3 to) {
  // The bullet's data holds no velocity, so it is set here; normalizing makes the speed 25
  // whatever the distance to `to`.
  dh::GameObject* b = world.InstantiateData(Bullet(from), "test bullet");
  ASSERT_NE(b, nullptr);
  b->GetComponent<dh::Rigidbody>()->SetVelocity((to - from).normalized() * 25.0f);
}

// Needs a loaded scene containing `Player()`, as the result of `Find` is dereferenced unchecked.
dh::GameObject& EnemyWorld::player() const { return *world.Find("FPSController"); }

TestScript& EnemyWorld::Script() {
  return *world.CreateGameObject("TestScript")->AddComponent<TestScript>();
}

}  // namespace enemytest
