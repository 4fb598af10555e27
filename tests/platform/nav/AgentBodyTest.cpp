// An agent with colliders and no body of its own gets a kinematic one, so that the physics
// treats it as a moving body. Stand-ins for the physics classes (same class names, the only
// thing the agent looks at) keep this test free of the physics part.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Reflect.h"
#include "core/World.h"
#include "nav/NavComponents.h"
#include "nav/NavMeshAgent.h"

namespace dh::navtest {

class Collider : public Component {
  DH_COMPONENT(Collider, Component)
};
class Rigidbody : public Component {
  DH_COMPONENT(Rigidbody, Component)
 public:
  bool isKinematic = false;
  bool useGravity = true;
};
class CharacterController : public Component {
  DH_COMPONENT(CharacterController, Component)
};
DH_REFLECT(Collider) {}
DH_REFLECT(Rigidbody) { t.Field("isKinematic", &Rigidbody::isKinematic).Field("useGravity", &Rigidbody::useGravity); }
DH_REFLECT(CharacterController) {}

namespace {

using Json = nlohmann::json;

TEST(AgentBody, AgentWithCollidersButNoBodyGetsAKinematicOne) {
  RegisterNavComponents();
  Collider::StaticType();
  Rigidbody::StaticType();
  CharacterController::StaticType();
  World world{WorldConfig{"", true, 1}};
  InstallNavigation(world);
  auto agent = [](const char* name, Json components, Json children = Json::array()) {
    components.push_back({{"type", "NavMeshAgent"}});
    return Json{{"name", name}, {"components", components}, {"children", children}};
  };
  const Json dynamicBody = {{"type", "Rigidbody"}, {"isKinematic", false}};
  const Json scene = {
      {"objects",
       Json::array({
           agent("OwnCollider", Json::array({{{"type", "Collider"}}})),
           agent("ChildCollider", Json::array(), Json::array({{{"name", "Trigger"}, {"components", {{{"type", "Collider"}}}}}})),
           agent("NoCollider", Json::array()),
           agent("HasBody", Json::array({{{"type", "Collider"}}, dynamicBody})),
           agent("Controller", Json::array({{{"type", "Collider"}}, {{"type", "CharacterController"}}})),
       })}};
  world.scenes().AddScene("s", scene);
  world.scenes().LoadScene("s");
  world.step(0);

  auto bodies = [&](const char* name) {
    std::vector<Rigidbody*> out;
    world.Find(name)->GetComponents(out);
    return out;
  };
  for (const char* name : {"OwnCollider", "ChildCollider"}) {
    const auto b = bodies(name);
    ASSERT_EQ(b.size(), 1u) << name;
    EXPECT_TRUE(b[0]->isKinematic) << name;
    EXPECT_FALSE(b[0]->useGravity) << name;
  }
  EXPECT_TRUE(bodies("NoCollider").empty());
  ASSERT_EQ(bodies("HasBody").size(), 1u);
  EXPECT_FALSE(bodies("HasBody")[0]->isKinematic) << "a body of the scene's own is left as it is";
  EXPECT_TRUE(bodies("Controller").empty());
}

}  // namespace
}  // namespace dh::navtest
