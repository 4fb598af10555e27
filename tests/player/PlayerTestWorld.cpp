/*
 * Sets up a world with UI, physics, animation and sound for tests, loads scenes given as JSON,
 * runs them in fixed frames and feeds touches into them. The constructor registers the component
 * classes and installs the systems before Load builds a scene that needs them. Touch helpers
 * change the input and then step the world, because a touch is handled in a frame. The functions
 * at the end return plain scene data, which Room joins into one scene. The game's static values
 * outlive a world, so they are reset at both ends of its life.
 */
#include "player/PlayerTestWorld.h"

#include <memory>

#include "anim/AnimComponents.h"
#include "audio/AudioComponents.h"
#include "audio/AudioSystem.h"
#include "audio/NullAudioBackend.h"
#include "enemies/HumanMa.h"
#include "engine/Engine.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "player/MeHuman.h"
#include "render/RenderComponents.h"
#include "state/VariblesGlobal.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"
#include "ui/UiComponents.h"

namespace dhtest {

using dh::Vec2;
using dh::Vec3;

void RegisterPlayerTestClasses() {
  dh::RegisterEngineComponents();
  dh::RegisterPhysicsComponents();
}

namespace {

// 200 sample values at 1000 a second, so a tone lasts 0.2 seconds in mono.
std::shared_ptr<dh::AudioClipData> Tone(const char* name) {
  auto c = std::make_shared<dh::AudioClipData>();
  c->name = name;
  c->sampleRate = 1000;
  c->samples.assign(200, 1000);
  return c;
}

}  // namespace

PlayerTestWorld::PlayerTestWorld(uint64_t seed) : world(dh::WorldConfig{"", true, seed}) {
  RegisterPlayerTestClasses();
  duskhouse::VariblesGlobal::ResetToStartValues();
  duskhouse::HumanMa::ResetStatics();
  world.Install<dh::EventSystem>(std::make_unique<dh::EventSystem>(world));
  world.Install<dh::PhysicsWorld>(std::make_unique<dh::PhysicsWorld>(world));
  dh::InstallAnimSystem(world);
  dh::AudioSystem& sound = dh::AudioSystem::Install(world);
  // The catalogue is left empty and the clips are added by hand, so a sound a test needs has to be
  // in the list below.
  sound.clips().SetCatalog(json{{"clips", json::object()}});
  for (const char* clip : {"SoundPut", "SoundCabinet", "SoundDrink", "metalhit", "electricsound",
                           "footstep1", "footstep2", "footstep3", "footstep4", "jump", "land"})
    sound.clips().Add(Tone(clip));
  // The cast is unchecked and holds only while the installed backend is the null one. The sound
  // system keeps ownership.
  audio = static_cast<dh::NullAudioBackend*>(&sound.backend());
}

PlayerTestWorld::~PlayerTestWorld() {
  duskhouse::VariblesGlobal::ResetToStartValues();
  duskhouse::HumanMa::ResetStatics();
}

void PlayerTestWorld::Load(const json& scene, const std::string& name) {
  world.scenes().AddScene(name, scene);
  world.scenes().LoadScene(name);
  world.step(kDt);
}

void PlayerTestWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world.step(dt);
}

void PlayerTestWorld::StepFor(float seconds, float dt) {
  // The added half rounds to the nearest frame. Without it a quotient such as 0.3 / 0.02 that came
  // out just under 15 would lose a frame. Less than half a frame runs none.
  const int n = static_cast<int>(seconds / dt + 0.5f);
  Step(n, dt);
}

int PlayerTestWorld::Press(Vec2 screenPx) {
  const int id = input.Press(screenPx);
  world.step(kDt);
  return id;
}

void PlayerTestWorld::Release(int touchId, float held) {
  float left = held;
  // Stopping at one and a half frames avoids a tiny last step. For 0.1 seconds, four frames of
  // 0.02 run and the lifting frame takes the 0.02 left; 0.03 or less goes wholly into the lifting
  // frame.
  while (left > kDt * 1.5f) {
    world.step(kDt);
    left -= kDt;
  }
  input.Release(touchId);
  world.step(left);
}

void PlayerTestWorld::TapAt(Vec2 screenPx, float held) { Release(Press(screenPx), held); }

Vec2 PlayerTestWorld::ScreenCentre() {
  return {static_cast<float>(world.app().screenWidth()) / 2,
          static_cast<float>(world.app().screenHeight()) / 2};
}

Vec2 PlayerTestWorld::UiPoint(const std::string& name) const {
  Vec2 p;
  // ASSERT cannot be used in a function that returns a value, so after a miss the test goes on
  // with p.
  EXPECT_TRUE(input.ScreenPointOf(name, p)) << "no UI object " << name;
  return p;
}

int PlayerTestWorld::Plays(const char* clip) const { return audio->CountStarts(clip); }

json Floor() {
  return {{"name", "Floor"},
          {"static", true},
          {"position", {0, -0.5, 0}},
          {"components", json::array({{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}})}};
}

json Object(const std::string& name, Vec3 pos, json components) {
  return {
      {"name", name}, {"position", {pos.x, pos.y, pos.z}}, {"components", std::move(components)}};
}

json Tappable(const std::string& name, Vec3 pos, json components, float size) {
  components.push_back({{"type", "BoxCollider"}, {"size", {size, size, size}}});
  return Object(name, pos, std::move(components));
}

json Rig(Vec3 feet, float yaw) {
  // The capsule's centre is its origin: 0.9 above the feet, plus the skin it keeps.
  return {{"prefab", "Player/FPSController"},
          {"position", {feet.x, feet.y + 0.98f, feet.z}},
          {"rotation", {0, yaw, 0}}};
}

json Hud() { return {{"prefab", "UI/HUD"}}; }

json CatalogueObjects() {
  json out = json::array();
  float x = -20;
  // At 2 metres apart the 0.4 metre boxes cannot touch, and a centre at 0.2 rests them on the
  // floor.
  for (const auto& e : duskhouse::MeHuman::kCatalogue) {
    out.push_back(Tappable(e.worldObject, {x, 0.2f, 20}, json::array({{{"type", e.pickup}}})));
    x += 2;
  }
  return out;
}

json Room(Vec3 feet) {
  // The order is relied on: a test swaps the rig by its index, 1.
  json objects = json::array({Floor(), Rig(feet), Hud()});
  for (auto& o : CatalogueObjects()) objects.push_back(o);
  return {{"objects", objects}};
}

}  // namespace dhtest
