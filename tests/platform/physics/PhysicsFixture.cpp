/*
 * Builds the world the physics tests run in and records callbacks as text lines. Each PhysicsLog
 * object writes to one static list, which the fixture exposes as `log`, so a test can compare the
 * order of events across objects. The constructor registers component types and installs the
 * physics before a test creates anything.
 */
#include "PhysicsFixture.h"

#include <cmath>

#include "core/Reflect.h"

namespace dhtest {

using namespace dh;

DH_REFLECT(PhysicsLog) {}

std::vector<std::string>& PhysicsLog::lines() {
  static std::vector<std::string> l;
  return l;
}

void PhysicsLog::OnTriggerEnter(Collider& other) {
  lines().push_back(gameObject().name() + ".enter:" + other.gameObject().name());
}
void PhysicsLog::OnTriggerExit(Collider& other) {
  lines().push_back(gameObject().name() + ".exit:" + other.gameObject().name());
}
void PhysicsLog::OnCollisionEnter(const Collision& c) {
  collisions.push_back(c);
  lines().push_back(gameObject().name() + ".collide:" + c.gameObject->name());
}
void PhysicsLog::OnMouseDown() { lines().push_back(gameObject().name() + ".down"); }
void PhysicsLog::OnMouseUp() { lines().push_back(gameObject().name() + ".up"); }
void PhysicsLog::OnControllerColliderHit(const ControllerColliderHit& hit) {
  hits.push_back(hit);
  lines().push_back(gameObject().name() + ".hit:" + hit.gameObject->name());
}

PhysicsTest::PhysicsTest() {
  RegisterPhysicsComponents();
  // The result is dropped: the call matters for its effect, ahead of tests whose scene JSON names
  // PhysicsLog.
  PhysicsLog::StaticType();
  physics = &world.Install<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));
  // The list is static and outlives each fixture, so lines left from one test would show up in the
  // next.
  log.clear();
}

PhysicsTest::~PhysicsTest() { log.clear(); }

GameObject* PhysicsTest::Make(const std::string& name, Vec3 pos, Transform* parent) {
  GameObject* go = world.CreateGameObject(name, parent);
  // Set after parenting, so `pos` is a world position for a child too.
  go->transform().SetPosition(pos);
  return go;
}

BoxCollider* PhysicsTest::Box(const std::string& name, Vec3 pos, Vec3 size, bool trigger) {
  GameObject* go = Make(name, pos);
  auto* b = go->AddComponent<BoxCollider>();
  b->SetSize(size);
  b->SetTrigger(trigger);
  return b;
}

SphereCollider* PhysicsTest::Sphere(const std::string& name, Vec3 pos, float radius, bool trigger) {
  GameObject* go = Make(name, pos);
  auto* s = go->AddComponent<SphereCollider>();
  s->SetRadius(radius);
  s->SetTrigger(trigger);
  return s;
}

BoxCollider* PhysicsTest::Floor(float y) { return Box("floor", {0, y - 0.5f, 0}, {40, 1, 40}); }

CharacterController* PhysicsTest::Controller(Vec3 feet, float height, float radius) {
  // The object sits at the capsule's centre: for height 2 that is 1.08 above the feet, leaving a
  // 0.08 gap to the floor.
  GameObject* go = Make("player", feet + Vec3(0, height * 0.5f + 0.08f, 0));
  auto* cc = go->AddComponent<CharacterController>();
  cc->SetRadius(radius);
  cc->SetHeight(height);
  return cc;
}

BoxCollider* PhysicsTest::Ramp(float degrees, float startX, float length) {
  // A 0.2 thick plank whose top surface starts at (startX, 0) and rises toward +x.
  const float a = degrees * Mathf::Deg2Rad;
  const Vec3 along(std::cos(a), std::sin(a), 0);
  const Vec3 up(-std::sin(a), std::cos(a), 0);
  // Go half the length up the slope, then half the thickness down from the top surface. For 30
  // degrees, startX 5 and length 10 the centre is about (9.38, 2.41, 0).
  const Vec3 centre = Vec3(startX, 0, 0) + along * (length * 0.5f) - up * 0.1f;
  BoxCollider* b = Box("ramp", centre, {length, 0.2f, 6});
  b->transform().SetRotation(Quat::FromToRotation(Vec3::right(), along));
  return b;
}

void PhysicsTest::Steps(int n, float dt) {
  for (int i = 0; i < n; ++i) world.step(dt);
}

}  // namespace dhtest
