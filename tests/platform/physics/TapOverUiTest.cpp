// Tap picking with the real UI in front: the EventSystem is installed first, as the engine
// does, so a world tap's OnMouseUp can ask it about the pointer (the drop-button guard).
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "core/Reflect.h"
#include "render/Camera.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/UiComponents.h"

using namespace dh;

namespace dhtest {

// What the drop-button guard looks at when the release reaches a world object.
class GuardView : public Component {
  DH_COMPONENT(GuardView, Component)
 public:
  void OnMouseUp() override {
    EventSystem* es = world().Get<EventSystem>();
    overUi = es && es->IsPointerOverGameObject();
    GameObject* sel = es ? es->currentSelectedGameObject() : nullptr;
    selected = sel ? sel->name() : "";
  }
  bool overUi = false;
  std::string selected;
};
DH_REFLECT(GuardView) {}

namespace {

TEST(TapOverUi, APressOnAButtonOverTheCubeReachesBoth) {
  World world{WorldConfig{"", true, 1}};
  RegisterPhysicsComponents();
  RegisterUiComponents();
  Camera::StaticType();
  PhysicsLog::StaticType();
  world.Install<EventSystem>(std::make_unique<EventSystem>(world));
  world.Install<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));
  world.scenes().AddScene("tap", Json::parse(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "IcoDropDown", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "sizeDelta": [200, 200]},
        {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "camera", "tag": "MainCamera", "position": [0, 1, 0],
     "components": [{"type": "Camera"}]},
    {"name": "cube", "position": [0, 1, 2],
     "components": [{"type": "BoxCollider"}, {"type": "PhysicsLog"}]}
  ]})"));
  world.scenes().LoadScene("tap");
  world.step(0.02f);
  int clicks = 0;
  world.Find("IcoDropDown")->GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
  auto* view = world.Find("cube")->AddComponent<GuardView>();
  PhysicsLog::lines().clear();
  world.input().MouseDown({640, 360});
  world.step(0.02f);
  world.input().MouseUp({640, 360});
  world.step(0.02f);
  EXPECT_EQ(clicks, 1) << "the button works";
  EXPECT_EQ(PhysicsLog::lines(), (std::vector<std::string>{"cube.down", "cube.up"}))
      << "and so does the cube behind it";
  EXPECT_TRUE(view->overUi);
  EXPECT_EQ(view->selected, "IcoDropDown");
  PhysicsLog::lines().clear();
}

}  // namespace
}  // namespace dhtest
