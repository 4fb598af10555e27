// Feeds SDL's events into the engine's Input: the left mouse button as pointer -1, fingers as
// touches with the small ids phones give (on contact, smallest free first), and the keys the
// game knows. Positions become pixels with the origin at the bottom-left, y up.
#pragma once

#include <array>
#include <cstdint>

#include "math/Vec.h"

union SDL_Event;

namespace dh {

class Input;

class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(input) {}

  // Window size in SDL's points and in drawable pixels (they differ on high-density screens).
  void SetScreen(int pointsW, int pointsH, int pixelsW, int pixelsH);
  // Arrow keys are kept from the Input while another user (KeyboardLook) takes them.
  void SetArrowsTaken(bool taken) { arrowsTaken_ = taken; }

  // Returns true when the event was input and was taken.
  bool Handle(const SDL_Event& e);
  // Everything up (focus lost); the Input is released too.
  void ReleaseAll();

  // Arrow keys held now: x right - left, y up - down.
  Vec2 arrows() const;

 private:
  struct Finger {
    int64_t sdlId = 0;
    int touchId = -1;  // -1: slot free
  };
  static constexpr int kMaxFingers = 10;
  Vec2 FromPoints(float x, float y) const;
  Vec2 FromNormalized(float x, float y) const;
  Finger* FindFinger(int64_t sdlId);

  Input& input_;
  std::array<Finger, kMaxFingers> fingers_{};
  float pointsW_ = 1280, pointsH_ = 720, pixelsW_ = 1280, pixelsH_ = 720;
  bool arrowsTaken_ = false;
  bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace dh
