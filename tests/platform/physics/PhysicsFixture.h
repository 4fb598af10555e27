// A headless world with physics, objects made in one line, and a component that writes down
// every physics callback it receives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/World.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/Collision.h"
#include "physics/ControllerColliderHit.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace dhtest {

// Appends "<object>.<event>:<other object>" lines to one shared log.
class PhysicsLog : public dh::Component {
  DH_COMPONENT(PhysicsLog, dh::Component)
 public:
  static std::vector<std::string>& lines();
  void OnTriggerEnter(dh::Collider& other) override;
  void OnTriggerExit(dh::Collider& other) override;
  void OnCollisionEnter(const dh::Collision& c) override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnControllerColliderHit(const dh::ControllerColliderHit& hit) override;
  std::vector<dh::ControllerColliderHit> hits;
  std::vector<dh::Collision> collisions;
};

struct PhysicsTest : ::testing::Test {
  PhysicsTest();
  ~PhysicsTest() override;

  dh::GameObject* Make(const std::string& name, dh::Vec3 pos, dh::Transform* parent = nullptr);
  dh::BoxCollider* Box(const std::string& name, dh::Vec3 pos, dh::Vec3 size, bool trigger = false);
  dh::SphereCollider* Sphere(const std::string& name, dh::Vec3 pos, float radius,
                             bool trigger = false);
  // A 40 x 40 floor whose top is at height y.
  dh::BoxCollider* Floor(float y = 0);
  // A player-sized controller standing on a floor at height `floorY`, feet at `feet`.
  dh::CharacterController* Controller(dh::Vec3 feet, float height = 2, float radius = 0.5f);
  // A plank tilted by `degrees` about Z, rising toward +x from x = startX at height 0.
  dh::BoxCollider* Ramp(float degrees, float startX, float length = 10);
  void Steps(int n, float dt = 0.02f);

  dh::World world{dh::WorldConfig{"", true, 1}};
  dh::PhysicsWorld* physics = nullptr;
  std::vector<std::string>& log = PhysicsLog::lines();
};

}  // namespace dhtest
