// Fixture worlds for the cutscene and camera-shot tests: every game class and engine system,
// the shipped assets (scenes are read from assets/scenes/ directly, so a scene can be played
// before it is on the build list), a data folder of its own, and process-start statics.
#pragma once

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/World.h"
#include "math/Vec.h"
#include "platform/storage/TempDir.h"

namespace cinematest {

using Json = nlohmann::json;
using dh::Vec3;

// Every static the shots read or write back to its process-start value.
void ResetStatics();

class CinemaWorld {
 public:
  CinemaWorld();
  ~CinemaWorld();

  // Plays the shipped scene `name` (assets/scenes/<name>.json): loads it and runs one frame.
  void LoadShipped(const std::string& name, float dt = 0.02f);
  // Plays a scene made of `objects`: loads it and runs one frame.
  void Load(const std::string& name, Json objects, float dt = 0.02f);
  void Step(int frames, float dt = 0.02f);
  // Steps until `done` holds or `seconds` of game time have passed; true when it held.
  bool StepUntil(const std::function<bool()>& done, float seconds, float dt = 0.02f);
  float time() const { return world.time().time(); }

  // From now on, every step notes the game time at which an active object of each name is
  // first found (the one-shot sounds and panels the shots put up); -1 until then.
  void Watch(std::initializer_list<const char*> names);
  float FirstSeen(const std::string& name) const;

  dh::GameObject* Find(const std::string& name) const { return world.Find(name); }
  template <class T>
  T* Get(const std::string& name) const {
    dh::GameObject* go = world.Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The shipped scene's data, for tests that take it apart.
  Json ShippedScene(const std::string& name) const;

  dh::test::TempDir dir;
  dh::World world;

 private:
  void Note();
  std::vector<std::pair<std::string, float>> watched_;
};

// Scene objects for small fixtures.
Json V(Vec3 v);
Json Marker(const std::string& name, Vec3 position);
Json Floor(Vec3 centre, Vec3 size);  // a static slab whose top is at centre.y
Json Canvas();

}  // namespace cinematest
