// A headless world with the UI installed, a HUD-like scene and small components that record
// what the UI delivers to them.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/World.h"
#include "ui/EventSystem.h"
#include "ui/PointerHandler.h"
#include "ui/ScriptedInput.h"

namespace dhtest {

using Json = nlohmann::json;

constexpr float kDt = 0.02f;

// Records every pointer event as "kind id", with the positions in a parallel list.
class PointerLog : public dh::Component, public dh::PointerHandler {
  DH_COMPONENT(PointerLog, dh::Component)
 public:
  std::vector<std::string> events;
  std::vector<dh::Vec2> positions;
  void OnPointerEnter(const dh::PointerEventData& e) override { Note("enter", e); }
  void OnPointerDown(const dh::PointerEventData& e) override { Note("down", e); }
  void OnDrag(const dh::PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(const dh::PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const dh::PointerEventData& e) override { Note("click", e); }
  void OnPointerExit(const dh::PointerEventData& e) override { Note("exit", e); }
  std::string Joined() const;

 private:
  void Note(const char* kind, const dh::PointerEventData& e);
};

// The target of bound calls: counts Hit() and keeps the text of Take(text).
class ClickTarget : public dh::Component {
  DH_COMPONENT(ClickTarget, dh::Component)
 public:
  int hits = 0;
  std::vector<std::string> taken;
  void Hit() { ++hits; }
  void Take(std::string_view s) { taken.emplace_back(s); }
};

void RegisterUiTestComponents();

// A World of the given screen size with the UI classes registered and an EventSystem.
class UiWorld {
 public:
  explicit UiWorld(int width = 1280, int height = 720);
  dh::World world;
  dh::EventSystem* es = nullptr;
  dh::ScriptedInput input;

  // Loads a scene of these root objects and runs its first frame.
  void Load(const Json& objects);
  void Step(int frames = 1);
  dh::GameObject* Obj(std::string_view name) const;
  template <class T>
  T* Get(std::string_view name) const {
    dh::GameObject* go = Obj(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The name of the topmost UI object under a screen point, "" for none.
  std::string HitName(dh::Vec2 px) const;
  // A finger down at `a`, a frame, up (at `b` when given) and a frame.
  void TapAt(dh::Vec2 a);
  void PressMoveRelease(dh::Vec2 a, dh::Vec2 b);
};

// Building blocks of scene data.
Json RectData(Json anchor, Json pos, Json size, Json pivot = Json::array({0.5, 0.5}));
Json StretchRectData();
Json ImageComp(Json color = Json::array({1, 1, 1, 1}), bool raycast = true);
Json Node(const std::string& name, Json components, Json children = Json::array());

// The game's HUD at the reference resolution:
//   Canvas
//     TouchField    full screen, invisible, PointerLog (the look area)
//     IcoDropDown   bottom right, 120 square at (-100, 100); Button -> Target.ClickTarget.Hit
//     Fixed Joystick bottom left, 200 square at (160, 160); child Handle 80 square
//     Panel         centre 400x300, Image; children Label (Text, not a raycast target) at
//                   (0, 80) 300x60, Ok (Button -> Target.Hit) at (0, -100) 160x60
//   Target          ClickTarget, outside the canvas
Json HudScene();

}  // namespace dhtest
