// Pointers and keys for one frame.
//
// Pointers are the touches (ids 0, 1, ... given on contact, the smallest free id first, and
// freed on release, as phones report them) and the mouse (pointer id -1, never in the touch
// list). Backends (the SDL window, a scripted source in tests and autoplay) feed events at any
// time between frames; the World applies them at the start of the frame's input phase, so a
// whole frame sees one consistent state. Screen positions are pixels with the origin at the
// bottom-left corner, y up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "math/Vec.h"

namespace dh {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // pixels moved since last frame
  TouchPhase phase = TouchPhase::Began;
};

// A pointer going down or up this frame (touch or mouse), in event order.
struct PointerEvent {
  int pointerId = 0;  // touch id, or -1 for the mouse
  Vec2 position;
  bool down = true;  // false: released
};

enum class Key : uint8_t {
  W, A, S, D, Up, Down, Left, Right, Space, Escape, Return, LeftShift, C, E, F, Q, H, F1, Count
};

class Input {
 public:
  Input();

  // ---- feeding (backends) ----
  // A position that is not a finite number is refused: no contact, no move.
  // Returns the touch id given to the new contact (-1 when ten are already down).
  int TouchDown(Vec2 pos);
  void TouchMove(int id, Vec2 pos);
  void TouchUp(int id);
  void MouseDown(Vec2 pos);
  void MouseMove(Vec2 pos);
  void MouseUp(Vec2 pos);
  void SetKey(Key key, bool down);
  // A game pad's sticks, each axis -1..1 (x right, y up; dead zone already taken out). The left
  // stick walks as the keys do, the right one is read by whoever turns the view.
  void SetPadSticks(Vec2 left, Vec2 right);
  // A pad button or stick was used: the player plays by pad (or keys) from now on.
  void NotePadUsed() { padUsedFed_ = true; }
  // Releases every pointer and key (focus lost).
  void ReleaseAll();

  // ---- reading (components and systems) ----
  // Touches in contact order, as of this frame. Ended touches stay listed in the frame of
  // their release, with phase Ended.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
  const Touch* FindTouch(int fingerId) const;
  bool touchSupported() const { return true; }

  Vec2 mousePosition() const { return mousePos_; }
  bool GetMouseButton() const { return mouseDown_; }
  bool GetMouseButtonDown() const { return mousePressed_; }
  bool GetMouseButtonUp() const { return mouseReleased_; }

  bool GetKey(Key k) const { return keys_[static_cast<size_t>(k)]; }
  bool GetKeyDown(Key k) const { return keys_[static_cast<size_t>(k)] && !prevKeys_[static_cast<size_t>(k)]; }
  bool GetKeyUp(Key k) const { return !keys_[static_cast<size_t>(k)] && prevKeys_[static_cast<size_t>(k)]; }

  Vec2 padLeft() const { return padLeft_; }
  Vec2 padRight() const { return padRight_; }
  // True from the first pad input on (for the life of the Input).
  bool padUsed() const { return padUsed_; }

  // Pointer downs and ups of this frame, in order; what the UI and tap picking consume.
  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
  // Position of a pointer (touch id or -1 for the mouse) if it is down, else false.
  bool PointerPosition(int pointerId, Vec2& out) const;

  // Called by the World at the start of the input phase.
  void BeginFrame();

 private:
  struct Raw {
    enum Kind : uint8_t { Down, Move, Up, MDown, MMove, MUp } kind;
    int id;
    Vec2 pos;
  };
  static constexpr int kMaxTouches = 10;
  std::vector<Raw> queue_;
  std::vector<Touch> touches_;
  std::vector<PointerEvent> frameEvents_;
  std::array<bool, kMaxTouches> idUsed_{};   // ids handed out to contacts not yet released
  std::array<Vec2, kMaxTouches> livePos_{};  // latest fed position per id
  Vec2 mousePos_;
  bool mouseDown_ = false, mousePressed_ = false, mouseReleased_ = false;
  bool mouseFedDown_ = false;
  Vec2 padLeft_, padRight_, padLeftFed_, padRightFed_;
  bool padUsed_ = false, padUsedFed_ = false;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{}, prevKeys_{}, fedKeys_{};
};

}  // namespace dh
