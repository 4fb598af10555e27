/*
 * Keeps a small UI world ready for tests: scene objects are built as JSON, loaded into the world
 * and driven by scripted pointers, one fixed step at a time. Constructing a UiWorld registers the
 * component types and installs the event system, and Load must follow before scene objects can be
 * looked up or tapped. The pointer helpers step the world after each input change, so PointerLog
 * and ClickTarget fill while the helper runs and can be read when it returns.
 */
#include "UiTestSupport.h"

#include <memory>

#include "core/Reflect.h"
#include "ui/UiComponents.h"

namespace dhtest {

using namespace dh;

DH_REFLECT(PointerLog) {}
// Scene data binds by these strings, as HudScene's onClick does with "Hit", so the two must match.
DH_REFLECT(ClickTarget) { t.Op("Hit", &ClickTarget::Hit).Op("Take", &ClickTarget::Take); }

void PointerLog::Note(const char* kind, const PointerEventData& e) {
  // Both lists grow together, so positions[i] belongs to events[i].
  events.push_back(std::string(kind) + " " + std::to_string(e.pointerId));
  positions.push_back(e.position);
}

std::string PointerLog::Joined() const {
  std::string s;
  for (const std::string& e : events) s += (s.empty() ? "" : ", ") + e;
  return s;
}

void RegisterUiTestComponents() {
  // Runs again for each UiWorld, so every registration here gets repeated.
  RegisterUiComponents();
  PointerLog::StaticType();
  ClickTarget::StaticType();
}

// input is built from world, so world has to stay declared before it in the class.
UiWorld::UiWorld(int width, int height) : world(WorldConfig{"", true, 1, width, height}), input(world) {
  RegisterUiTestComponents();
  es = &world.Install<EventSystem>(std::make_unique<EventSystem>(world));
}

void UiWorld::Load(const Json& objects) {
  world.scenes().AddScene("ui", Json{{"objects", objects}});
  world.scenes().LoadScene("ui");
  world.step(kDt);
}

void UiWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world.step(kDt);
}

GameObject* UiWorld::Obj(std::string_view name) const { return world.FindIncludingInactive(name); }

std::string UiWorld::HitName(Vec2 px) const {
  GameObject* go = es->Raycast(px);
  return go ? go->name() : "";
}

void UiWorld::TapAt(Vec2 a) {
  int id = input.Press(a);
  Step();
  input.Release(id);
  Step();
}

void UiWorld::PressMoveRelease(Vec2 a, Vec2 b) {
  int id = input.Press(a);
  Step();
  // The move has its own frame, so the pointer is already at b when it is released.
  input.Move(id, b);
  Step();
  input.Release(id);
  Step();
}

Json RectData(Json anchor, Json pos, Json size, Json pivot) {
  // One point serves as both anchors, so size is the rectangle's actual size.
  return Json{{"type", "RectTransform"}, {"anchorMin", anchor}, {"anchorMax", anchor}, {"anchoredPosition", pos},
              {"sizeDelta", size}, {"pivot", pivot}};
}

Json StretchRectData() {
  return Json{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

Json ImageComp(Json color, bool raycast) {
  return Json{{"type", "Image"}, {"color", color}, {"raycastTarget", raycast}};
}

Json Node(const std::string& name, Json components, Json children) {
  return Json{{"name", name}, {"components", components}, {"children", children}};
}

Json HudScene() {
  // Both buttons share this binding, so the hits on Target count IcoDropDown and Ok together.
  Json onHit = Json::array({{{"target", "Target"}, {"component", "ClickTarget"}, {"op", "Hit"}}});
  Json canvas = Node(
      "Canvas", Json::array({{{"type", "Canvas"}}}),
      Json::array({
          Node("TouchField", Json::array({StretchRectData(), ImageComp({1, 1, 1, 0}), {{"type", "PointerLog"}}})),
          Node("IcoDropDown", Json::array({RectData({1, 0}, {-100, 100}, {120, 120}), ImageComp(),
                                           {{"type", "Button"}, {"onClick", onHit}}})),
          Node("Fixed Joystick", Json::array({RectData({0, 0}, {160, 160}, {200, 200}), ImageComp(), {{"type", "FixedJoystick"}}}),
               Json::array({Node("Handle", Json::array({RectData({0.5, 0.5}, {0, 0}, {80, 80}), ImageComp()}))})),
          Node("Panel", Json::array({RectData({0.5, 0.5}, {0, 0}, {400, 300}), ImageComp()}),
               Json::array({Node("Label", Json::array({RectData({0.5, 0.5}, {0, 80}, {300, 60}),
                                                       {{"type", "Text"}, {"text", "设置"}, {"raycastTarget", false}}})),
                            Node("Ok", Json::array({RectData({0.5, 0.5}, {0, -100}, {160, 60}), ImageComp(),
                                                    {{"type", "Button"}, {"onClick", onHit}}}))})),
      }));
  return Json::array({canvas, Node("Target", Json::array({{{"type", "ClickTarget"}}}))});
}

}  // namespace dhtest
