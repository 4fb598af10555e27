// Fixture worlds for the world tests: the engine with physics and audio, the game-state,
// menu, enemy and world classes, and small scenes built from one-line objects: a plain
// "FPSController" (character controller tagged "Player"), a "Canvas" for notices and panels,
// enemy bodies (kinematic Rigidbody, capsule, tagged "Bot"), trigger volumes and props.
//
// Every world starts from process-start statics, as a fresh game would, and saves into its
// own temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/World.h"
#include "math/Vec.h"

namespace worldtest {

using Json = nlohmann::json;
using dh::Vec3;

Json V(Vec3 v);
// The player: origin at his feet, a 1.8 m capsule.
Json Player(Vec3 position);
Json Canvas();
// An empty object.
Json Marker(const std::string& name, Vec3 position);
// A visible box with a solid (or trigger) collider and the given components.
Json Prop(const std::string& name, Vec3 position, Vec3 size, Json components, bool trigger = false);
// An enemy body: kinematic Rigidbody and capsule, tagged "Bot".
Json Bot(const std::string& name, Vec3 position);
// A UI label (Text) under nothing in particular.
Json Label(const std::string& name);

struct WorldTest : ::testing::Test {
  WorldTest();
  ~WorldTest() override;

  // Adds the scene, loads it and runs its first frame.
  void Load(const std::string& name, Json objects);
  void Step(int frames = 1, float dt = 0.02f);
  void StepSeconds(float seconds, float dt = 0.02f);

  dh::GameObject* Find(const std::string& name) const { return world.Find(name); }
  template <class T>
  T& Get(const std::string& name) const {
    dh::GameObject* go = world.Find(name);
    EXPECT_NE(go, nullptr) << name;
    T* c = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // Root objects named `name` that are not being destroyed: the sounds played so far that
  // have not timed out yet, the pieces made, ...
  int CountRoots(const std::string& name) const;
  // The notice on screen: its text, or "" without one.
  std::string NoticeText() const;
  // A key of the save record "save.txt" as stored on disk, or "" when absent.
  std::string Saved(const std::string& key) const;
  // A tap on the object's tap component, as the engine's picking delivers it: touch-down now,
  // `hold` seconds of frames, release.
  void Tap(const std::string& name, float hold = 0.1f);
  void Down(const std::string& name);
  void Up(const std::string& name);
  // Moves the player (his controller follows; physics hears of it in the next fixed step).
  void PutPlayer(Vec3 position);

  dh::World world{dh::WorldConfig{"", true, 11}};
  std::string dataDir;
};

}  // namespace worldtest
