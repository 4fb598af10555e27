// An agent with colliders and no body of its own gets a kinematic one, so that the physics
// treats it as a moving body.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/World.h"
#include "nav/NavComponents.h"
#include "nav/NavMeshAgent.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace dh {
namespace {

using Json = nlohmann::json;

TEST(AgentBody, AgentWithCollidersButNoBodyGetsAKinematicOne) {
  RegisterNavComponents();
  RegisterPhysicsComponents();
  World world{WorldConfig{"", true, 1}};
  // Physics and navigation are installed before the scene loads, so both are present when the
  // agents come to life.
  world.Install<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));
  InstallNavigation(world);
  // Takes the components by value and appends the agent last, so the shared capsule is not changed
  // and each agent follows the colliders or body listed before it.
  auto agent = [](const char* name, Json components, Json children = Json::array()) {
    components.push_back({{"type", "NavMeshAgent"}});
    return Json{{"name", name}, {"components", components}, {"children", children}};
  };
  const Json capsule = {{"type", "CapsuleCollider"}, {"radius", 0.35}, {"height", 1.8}};
  // The collider sits on a child and is only a trigger, yet it must still earn the parent agent a
  // body.
  const Json trigger = {{"name", "Reach"}, {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}}}}};
  const Json scene = {
      {"objects",
       Json::array({
           agent("OwnCollider", Json::array({capsule})),
           agent("ChildCollider", Json::array(), Json::array({trigger})),
           agent("NoCollider", Json::array()),
           agent("HasBody", Json::array({capsule, {{"type", "Rigidbody"}, {"isKinematic", false}}})),
           agent("Controller", Json::array({{{"type", "CharacterController"}}})),
       })}};
  LogCapture log;  // (no floor here: the agents' one line about it)
  world.scenes().AddScene("s", scene);
  world.scenes().LoadScene("s");
  // A step of zero length: no time passes before the bodies are looked at.
  world.step(0);

  auto bodies = [&](const char* name) {
    // Collects into a list rather than taking the first, so that a duplicate body fails the size
    // checks.
    std::vector<Rigidbody*> out;
    world.Find(name)->GetComponents(out);
    return out;
  };
  for (const char* name : {"OwnCollider", "ChildCollider"}) {
    const auto b = bodies(name);
    ASSERT_EQ(b.size(), 1u) << name;
    EXPECT_TRUE(b[0]->isKinematic()) << name;
    EXPECT_FALSE(b[0]->useGravity()) << name;
  }
  EXPECT_TRUE(bodies("NoCollider").empty());
  ASSERT_EQ(bodies("HasBody").size(), 1u);
  EXPECT_FALSE(bodies("HasBody")[0]->isKinematic()) << "a body of the scene's own is left as it is";
  // A CharacterController does not count as a collider that calls for a body.
  EXPECT_TRUE(bodies("Controller").empty());
}

}  // namespace
}  // namespace dh
