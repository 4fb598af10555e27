/*
 * Builds a world for one test, plays a scene in it frame by frame and records when watched objects
 * first appear. A scene comes from a shipped JSON file or from objects the test supplies, and
 * either way is registered, loaded and stepped once. Each frame run here is followed by the same
 * check of the watch list, so names must be watched before loading to catch objects that exist
 * only in the first frame.
 */
#include "CinemaFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "enemies/BadEndActors.h"
#include "enemies/DogGrandpa.h"
#include "enemies/HumanMa.h"
#include "enemies/HumanPa.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "state/VariblesGlobal.h"

namespace cinematest {

void ResetStatics() {
  duskhouse::VariblesGlobal::ResetToStartValues();
  duskhouse::HumanMa::ResetStatics();
  duskhouse::HumanPa::ResetStatics();
  duskhouse::DogGrandpa::ResetStatics();
  duskhouse::chapter1granny1granny::Action = 0;
  duskhouse::chapter1grandpa1grandpa::Action = 0;
}

CinemaWorld::CinemaWorld() : world(dh::WorldConfig{"", true, 11}) {
  duskhouse::RegisterAllComponents();
  ResetStatics();
  dh::EngineOptions options;
  options.dataDir = dir.path();
  dh::InstallEngineSystems(world, options);
}

CinemaWorld::~CinemaWorld() = default;

Json CinemaWorld::ShippedScene(const std::string& name) const {
  const std::string path = world.assetsDir() + "/scenes/" + name + ".json";
  std::ifstream in(path);
  // With exceptions off, a missing or malformed file gives a discarded value, which the non-fatal
  // check below reports before it is still returned.
  Json scene = Json::parse(in, nullptr, false);
  EXPECT_TRUE(scene.is_object()) << path << " is missing or not JSON";
  return scene;
}

void CinemaWorld::LoadShipped(const std::string& name, float dt) {
  world.scenes().AddScene(name, ShippedScene(name));
  ASSERT_TRUE(world.scenes().LoadScene(name));
  world.step(dt);
  Note();
}

void CinemaWorld::Load(const std::string& name, Json objects, float dt) {
  world.scenes().AddScene(name, Json{{"objects", std::move(objects)}});
  ASSERT_TRUE(world.scenes().LoadScene(name));
  world.step(dt);
  Note();
}

void CinemaWorld::Watch(std::initializer_list<const char*> names) {
  for (const char* n : names) watched_.emplace_back(n, -1.0f);
}

// A result of -1 can also mean watched but not yet seen; only an unwatched name fails the test.
float CinemaWorld::FirstSeen(const std::string& name) const {
  for (const auto& [n, t] : watched_)
    if (n == name) return t;
  ADD_FAILURE() << name << " is not watched";
  return -1;
}

void CinemaWorld::Note() {
  for (auto& [n, t] : watched_)
    if (t < 0 && world.Find(n)) t = time();
}

void CinemaWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    world.step(dt);
    Note();
  }
}

// The condition is tested only after a frame, so one that already holds still costs a step, and
// zero seconds returns false without stepping.
bool CinemaWorld::StepUntil(const std::function<bool()>& done, float seconds, float dt) {
  const double end = world.time().timeAsDouble() + seconds;
  while (world.time().timeAsDouble() < end) {
    world.step(dt);
    Note();
    if (done()) return true;
  }
  return false;
}

Json V(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json Marker(const std::string& name, Vec3 position) {
  return Json{{"name", name}, {"position", V(position)}};
}

Json Floor(Vec3 centre, Vec3 size) {
  // A 0.2 thick slab with its top at 0 is centred at -0.1.
  return Json{{"name", "Floor"},
              {"static", true},
              {"position", V(centre - Vec3(0, size.y * 0.5f, 0))},
              {"scale", V(size)},
              {"components", Json::array({{{"type", "BoxCollider"}}})}};
}

Json Canvas() {
  return Json{{"name", "Canvas"}, {"components", Json::array({{{"type", "Canvas"}}})}};
}

}  // namespace cinematest
