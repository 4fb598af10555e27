// Fixture worlds for the enemy tests: the engine with physics, navigation, animation and audio,
// a recording host, and small scenes built from a floor, walls (the navmesh comes from their
// colliders), a plain "FPSController" (a character controller on IgnoreRaycast with a
// "PlayerHead" collider at the aim point) and the enemies' real prefabs.
//
// Every world starts from process-start statics, as a fresh game would.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Component.h"
#include "core/World.h"
#include "math/Vec.h"

namespace dh {
class ScriptedHost;
}  // namespace dh

namespace enemytest {

using Json = nlohmann::json;
using dh::Vec3;

// Runs the test's code in the frame's script phases.
class TestScript : public dh::Component {
  DH_COMPONENT(TestScript, Component)
 public:
  std::function<void()> onFixedUpdate;
  std::function<void()> onUpdate;
  void FixedUpdate() override {
    if (onFixedUpdate) onFixedUpdate();
  }
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

// Registers every class the fixture scenes name.
void RegisterClasses();
// Every static of the game state and the enemies back to its process-start value.
void ResetStatics();

// Scene objects.
Json Floor(Vec3 centre, Vec3 size);  // a static slab whose top is at centre.y
Json Wall(const std::string& name, Vec3 centre, Vec3 size);
Json Marker(const std::string& name, Vec3 position);  // an empty object (patrol points, posts)
// The player: origin at his feet, body capsule on IgnoreRaycast, head collider around the
// enemies' aim point (0.8 above the origin).
Json Player(Vec3 position);
Json Enemy(const std::string& prefab, Vec3 position, float yawDegrees = 0, Json overrides = Json());
// "SpawnPoint", the death counter "IcoSkullText" and a "Canvas" for notices.
Json CatchObjects(Vec3 spawnPoint);
// A stun-gun projectile: a small dynamic sphere tagged "bullet" flying at `velocity`.
Json Bullet(Vec3 position);

class EnemyWorld {
 public:
  EnemyWorld();
  ~EnemyWorld();

  // Adds the scene under `name`, loads it and runs the first frame (load, Start, Update).
  void Load(const std::string& name, Json objects, float dt = 0.02f);
  void Step(int frames, float dt = 0.02f);
  // Steps until `done` holds or `seconds` of game time have passed; true when it held.
  bool StepUntil(const std::function<bool()>& done, float seconds, float dt = 0.02f);

  // Fires a bullet from `from` towards `to` at 25 m/s.
  void Shoot(Vec3 from, Vec3 to);

  dh::GameObject* Find(const std::string& name) const { return world.Find(name); }
  dh::GameObject& player() const;
  template <class T>
  T& Get(const std::string& name) const {
    return *world.Find(name)->GetComponent<T>();
  }
  // Adds a TestScript to a new object; it runs from the next frame.
  TestScript& Script();

  dh::World world;
  dh::ScriptedHost* host = nullptr;  // records the ad requests
  std::string dataDir;
};

}  // namespace enemytest
