// World-level fixtures for the navigation tests: a stand-in for solid colliders (NavTestBox)
// with a geometry source that reads it, scene data for the two-room house, and a script
// component that runs a test's code inside Update.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/World.h"
#include "nav/NavGeometrySource.h"
#include "nav/Navigation.h"

namespace dh::navtest {

using Json = nlohmann::json;

// A solid box of `size` (times the object's scale) around the object's origin. `moving`
// stands for a rigid body on the object.
class NavTestBox : public Component {
  DH_COMPONENT(NavTestBox, Component)
 public:
  Vec3 size = Vec3::one();
  bool moving = false;
};

class TestBoxSource : public NavGeometrySource {
 public:
  bool IsMovingBody(const GameObject& obj) const override;
  void AppendSolidTriangles(const GameObject& obj, std::vector<Vec3>& out) const override;
};

// Runs `onUpdate` in its Update (the frame's script phase, before the agents move).
class NavTestScript : public Component {
  DH_COMPONENT(NavTestScript, Component)
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

// Registers the nav and test classes and installs Navigation with the box source.
void SetUpWorld(World& world);

// A static box object.
Json Box(const std::string& name, Vec3 position, Vec3 size);
// The TwoRooms house of NavTestScenes.h as scene objects (floor, outer walls, the dividing
// wall with its doorway), plus `extra` objects.
Json TwoRoomsScene(Json extra = Json::array(), Json settings = Json::object());
Json Agent(const std::string& name, Vec3 position, Json fields = Json::object());

// Adds the scene under `name`, loads it and runs one frame.
void Load(World& world, const std::string& name, const Json& scene);

}  // namespace dh::navtest
