#include "window/KeyboardLook.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"

namespace dh {

bool KeyboardLook::FindPressPoint(Vec2& out) const {
  GameObject* area = world_.Find(lookArea_);
  const RectTransform* rt = area ? area->GetComponent<RectTransform>() : nullptr;
  const EventSystem* ui = world_.Get<EventSystem>();
  if (!rt || !ui) return false;
  // The area is most of the screen, with controls over parts of it: take the first of a few
  // points across it where nothing lies on top.
  const Rect r = rt->screenRect();
  static constexpr float kAt[][2] = {{0.5f, 0.5f}, {0.7f, 0.5f}, {0.3f, 0.5f},
                                     {0.5f, 0.7f}, {0.5f, 0.3f}, {0.7f, 0.7f},
                                     {0.3f, 0.7f}, {0.7f, 0.3f}, {0.3f, 0.3f}};
  for (const auto& f : kAt) {
    const Vec2 p{r.x + r.width * f[0], r.y + r.height * f[1]};
    if (ui->Raycast(p) == area) {
      out = p;
      return true;
    }
  }
  return false;
}

void KeyboardLook::Lift() {
  if (touchId_ >= 0) world_.input().TouchUp(touchId_);
  touchId_ = -1;
}

void KeyboardLook::Update(Vec2 direction, float dt) {
  if (!enabled()) return;
  if (direction.x == 0 && direction.y == 0) {
    Lift();
    return;
  }
  if (touchId_ < 0) {
    if (!FindPressPoint(start_)) return;
    touchId_ = world_.input().TouchDown(start_);
    position_ = start_;
    return;  // the press frame itself does not move
  }
  const float h = static_cast<float>(world_.app().screenHeight());
  // Full speed at full tilt: arrows held (1 or a diagonal) go at kSpeed, a stick partly
  // pushed slower.
  const float m = direction.magnitude();
  const Vec2 d = m > 1 ? direction / m : direction;
  position_ = position_ + d * (kSpeed * h * dt);
  world_.input().TouchMove(touchId_, position_);
  // Keep the finger on screen: past a quarter of the screen, lift it and put it down again
  // at the start (the field sees a fresh press, which turns nothing).
  if ((position_ - start_).magnitude() > 0.25f * h) {
    Lift();
    touchId_ = world_.input().TouchDown(start_);
    position_ = start_;
  }
}

}  // namespace dh
