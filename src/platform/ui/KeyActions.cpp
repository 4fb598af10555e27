#include "ui/KeyActions.h"

#include "core/Application.h"
#include "core/GameObject.h"
#include "core/GuiBuffer.h"
#include "core/World.h"
#include "ui/Button.h"

namespace dh {

bool KeyActions::PressFirst(World& world, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    GameObject* go = world.Find(name);
    Button* b = go ? go->GetComponent<Button>() : nullptr;
    if (b && b->IsInteractable()) {
      b->Press();
      return true;
    }
  }
  return false;
}

void KeyActions::PointerPhase(World& world) {
  Input& in = world.input();
  if (in.padUsed()) dotShown_ = true;
  // A touch fed now reaches the pointers at the start of the next frame; the one fed last
  // frame has just gone down there, so it lifts now: a tap is a press on one frame and a
  // release on the next, however long the key is held.
  if (tapTouch_ >= 0) {
    in.TouchUp(tapTouch_);
    tapTouch_ = -1;
  }
  if (setup_.tapKey != Key::Count && in.GetKeyDown(setup_.tapKey)) {
    dotShown_ = true;
    const Vec2 centre{world.app().screenWidth() * 0.5f, world.app().screenHeight() * 0.5f};
    tapTouch_ = in.TouchDown(centre);
  }
  if (setup_.helpKey != Key::Count && in.GetKeyDown(setup_.helpKey)) helpShown_ = !helpShown_;
  for (const KeyActionsSetup::Binding& b : setup_.bindings)
    if (b.key != Key::Count && in.GetKeyDown(b.key)) PressFirst(world, b.buttons);
}

void KeyActions::Render(World& world) {
  GuiBuffer& gui = world.gui();
  const float w = static_cast<float>(world.app().screenWidth());
  const float h = static_cast<float>(world.app().screenHeight());
  if (dotShown_) {
    GuiStyle s;
    s.fontSize = kDotSize;
    s.alignment = TextAnchor::MiddleCenter;
    s.color = {1, 1, 1, 0.8f};
    gui.Label({w * 0.5f - kDotSize, h * 0.5f - kDotSize, 2.0f * kDotSize, 2.0f * kDotSize},
              setup_.dot, s);
  }
  if (helpShown_) {
    GuiStyle s;
    s.fontSize = kHelpFontSize;
    s.color = {1, 1, 0.85f, 1};
    const float line = kHelpFontSize * 1.5f;
    float y = h * 0.15f;
    for (const std::string& text : setup_.helpLines) {
      gui.Label({w * 0.1f, y, w * 0.8f, line}, text, s);
      y += line;
    }
  }
}

}  // namespace dh
