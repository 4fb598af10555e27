// A headless world for the player's and the world pickups' tests: every class the game's data
// names, the UI first and physics second in the pointer phase (as the engine installs them),
// audio on the null mixer with short tones in place of the catalogue, and helpers to build
// rooms, tap world objects through the real tap picking and hold the touch controls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/World.h"
#include "ui/ScriptedInput.h"

namespace dh {
class NullAudioBackend;
}  // namespace dh

namespace dhtest {

using nlohmann::json;

// The engine's, physics', the game state's and the player's classes.
void RegisterPlayerTestClasses();

struct PlayerTestWorld {
  static constexpr float kDt = 0.02f;

  explicit PlayerTestWorld(uint64_t seed = 1);
  ~PlayerTestWorld();

  // Adds the scene as "test" (or `name`), loads it and runs its first frame.
  void Load(const json& scene, const std::string& name = "test");
  void Step(int frames = 1, float dt = kDt);
  void StepFor(float seconds, float dt = kDt);
  dh::GameObject* Find(const std::string& name) const { return world.Find(name); }

  // A touch that goes down at `screenPx` and comes up `held` seconds of game time later (the
  // release frame's own time included), at the same place.
  void TapAt(dh::Vec2 screenPx, float held = 0.1f);
  // The touch goes down and this frame runs; the returned id lifts it with Release.
  int Press(dh::Vec2 screenPx);
  // Steps until `held` seconds have passed since the Press frame, the last frame lifting it.
  void Release(int touchId, float held);
  dh::Vec2 ScreenCentre();
  // The screen point of a UI object (its centre).
  dh::Vec2 UiPoint(const std::string& name) const;

  // Starts of the clip so far on the null mixer.
  int Plays(const char* clip) const;

  dh::World world;
  dh::ScriptedInput input{world};
  dh::NullAudioBackend* audio = nullptr;
};

// ---- scene data ----
// A 60 x 60 floor whose top is at y = 0.
json Floor();
json Object(const std::string& name, dh::Vec3 pos, json components = json::array());
// A small solid box (a tap target) with the given components.
json Tappable(const std::string& name, dh::Vec3 pos, json components, float size = 0.4f);
// The player rig and the HUD from the shipped resources, the player standing at `feet`.
json Rig(dh::Vec3 feet = {0, 0, 0}, float yaw = 0);
json Hud();
// Every world object of the hand's catalogue with its pickup component, in a row at z = 20.
json CatalogueObjects();
// A room: floor, rig, HUD and the catalogue's objects.
json Room(dh::Vec3 feet = {0, 0, 0});

}  // namespace dhtest
