/*
 * Turns pointer, key and pad input fed between frames into the state that readers see for one
 * frame. Feeding calls check an event against bookkeeping that changes at once (ids in use, the
 * fed mouse button) and queue it; keys and sticks merely overwrite their fed values. BeginFrame
 * then replays the queue in order, copies the fed values and empties the queue, so nothing fed is
 * visible to readers before it runs.
 */
#include "core/Input.h"

#include <algorithm>
#include <cmath>

namespace dh {

namespace {
// A pointer somewhere that is not a number would reach the joystick, the look and the tap rays
// and turn them into NaN: such an event is dropped at the door.
bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

Input::Input() {
  queue_.reserve(64);
  touches_.reserve(kMaxTouches * 2);
  frameEvents_.reserve(32);
}

int Input::TouchDown(Vec2 pos) {
  if (!Finite(pos)) return -1;
  for (int id = 0; id < kMaxTouches; ++id) {
    if (idUsed_[static_cast<size_t>(id)]) continue;
    idUsed_[static_cast<size_t>(id)] = true;
    livePos_[static_cast<size_t>(id)] = pos;
    queue_.push_back({Raw::Down, id, pos});
    return id;
  }
  return -1;
}

void Input::TouchMove(int id, Vec2 pos) {
  if (id < 0 || id >= kMaxTouches || !idUsed_[static_cast<size_t>(id)] || !Finite(pos)) return;
  livePos_[static_cast<size_t>(id)] = pos;
  queue_.push_back({Raw::Move, id, pos});
}

// The id is free again at once, before the queue is replayed. Down, up, down between two frames
// can thus give id 0 twice, and BeginFrame then holds two touches with that id, the first already
// Ended.
void Input::TouchUp(int id) {
  if (id < 0 || id >= kMaxTouches || !idUsed_[static_cast<size_t>(id)]) return;
  idUsed_[static_cast<size_t>(id)] = false;
  queue_.push_back({Raw::Up, id, livePos_[static_cast<size_t>(id)]});
}

void Input::MouseDown(Vec2 pos) {
  if (mouseFedDown_ || !Finite(pos)) return;
  mouseFedDown_ = true;
  queue_.push_back({Raw::MDown, -1, pos});
}
void Input::MouseMove(Vec2 pos) {
  if (Finite(pos)) queue_.push_back({Raw::MMove, -1, pos});
}
void Input::MouseUp(Vec2 pos) {
  if (!mouseFedDown_) return;
  if (!Finite(pos)) pos = mousePos_;  // released where it was last seen
  mouseFedDown_ = false;
  queue_.push_back({Raw::MUp, -1, pos});
}

void Input::SetKey(Key key, bool down) { fedKeys_[static_cast<size_t>(key)] = down; }

void Input::SetPadSticks(Vec2 left, Vec2 right) {
  padLeftFed_ = left;
  padRightFed_ = right;
}

// Pointer releases go through the queue like real ones, so readers still get their up events at
// the next BeginFrame.
void Input::ReleaseAll() {
  for (int id = 0; id < kMaxTouches; ++id)
    if (idUsed_[static_cast<size_t>(id)]) TouchUp(id);
  if (mouseFedDown_) MouseUp(mousePos_);
  fedKeys_.fill(false);
  padLeftFed_ = padRightFed_ = {};
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// For the mouse, `out` is written even when the button is up and the result is false.
bool Input::PointerPosition(int pointerId, Vec2& out) const {
  if (pointerId < 0) {
    out = mousePos_;
    return mouseDown_;
  }
  const Touch* t = FindTouch(pointerId);
  if (!t || t->phase == TouchPhase::Ended) return false;
  out = t->position;
  return true;
}

void Input::BeginFrame() {
  // Must come before keys_ is overwritten: GetKeyDown and GetKeyUp compare the two.
  prevKeys_ = keys_;
  keys_ = fedKeys_;
  padLeft_ = padLeftFed_;
  padRight_ = padRightFed_;
  padUsed_ = padUsedFed_;
  // Touches that ended last frame have been seen for that one frame and go now, before new events
  // are replayed.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }), touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  mousePressed_ = mouseReleased_ = false;
  frameEvents_.clear();
  for (const Raw& r : queue_) {
    switch (r.kind) {
      case Raw::Down:
        touches_.push_back({r.id, r.pos, {}, TouchPhase::Began});
        frameEvents_.push_back({r.id, r.pos, true});
        break;
      case Raw::Move:
        for (Touch& t : touches_)
          if (t.fingerId == r.id && t.phase != TouchPhase::Ended) {
            // Adds up over several moves and must precede the position update: x from 10 to 13 to
            // 18 gives 3 + 5 = 8.
            t.deltaPosition += r.pos - t.position;
            t.position = r.pos;
            // A contact that lands and moves in one batch stays Began, so its start is not missed.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
          }
        break;
      case Raw::Up:
        for (Touch& t : touches_)
          if (t.fingerId == r.id && t.phase != TouchPhase::Ended) {
            // A tap that begins and ends in one batch is listed only as Ended, but pointerEvents()
            // still holds both its down and its up.
            t.phase = TouchPhase::Ended;
            frameEvents_.push_back({r.id, t.position, false});
            break;
          }
        break;
      case Raw::MDown:
        mousePos_ = r.pos;
        mouseDown_ = true;
        mousePressed_ = true;
        frameEvents_.push_back({-1, r.pos, true});
        break;
      case Raw::MMove:
        mousePos_ = r.pos;
        break;
      case Raw::MUp:
        mousePos_ = r.pos;
        mouseDown_ = false;
        mouseReleased_ = true;
        frameEvents_.push_back({-1, r.pos, false});
        break;
    }
  }
  queue_.clear();
}

}  // namespace dh
