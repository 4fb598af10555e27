// Feeds SDL's events into the engine's Input: the left mouse button as pointer -1, fingers as
// touches with the small ids phones give (on contact, smallest free first), and the keys the
// game knows, and one game pad through SDL's game controller API (the first one plugged in):
// A, B, Y, X, Start and the right trigger stand for E, Q, C, H, Escape and F, the left stick
// walks and the right stick turns the view as the arrow keys do. Positions become pixels with the origin at the bottom-left, y up.
#pragma once

#include <array>
#include <cstdint>

#include "math/Vec.h"

union SDL_Event;
struct _SDL_GameController;

namespace dh {

class Input;

class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(input) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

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
  // Where the view should turn: the arrows, else the pad's right stick (each axis -1..1).
  Vec2 look() const;
  // Lets go of the pad (before SDL's game controller subsystem goes down).
  void ClosePad();

  // Stick travel below this fraction of full tilt reads as none (worn sticks rest off centre).
  static constexpr float kDeadZone = 0.25f;
  // The trigger pulled past this fraction fires.
  static constexpr float kTriggerPull = 0.5f;

 private:
  struct Finger {
    int64_t sdlId = 0;
    int touchId = -1;  // -1: slot free
  };
  static constexpr int kMaxFingers = 10;
  Vec2 FromPoints(float x, float y) const;
  Vec2 FromNormalized(float x, float y) const;
  Finger* FindFinger(int64_t sdlId);
  void PadButton(int button, bool down);
  void PadAxis(int axis, int16_t value);

  Input& input_;
  std::array<Finger, kMaxFingers> fingers_{};
  float pointsW_ = 1280, pointsH_ = 720, pixelsW_ = 1280, pixelsH_ = 720;
  bool arrowsTaken_ = false;
  bool left_ = false, right_ = false, up_ = false, down_ = false;
  _SDL_GameController* pad_ = nullptr;
  int32_t padId_ = -1;           // SDL's instance id of pad_
  float axes_[6] = {};           // SDL's axis order, -1..1 (triggers 0..1), dead zone applied
  bool triggerDown_ = false;
};

}  // namespace dh
