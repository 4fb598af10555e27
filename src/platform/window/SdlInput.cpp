/*
 * Translates SDL events into calls on Input, with Handle as the entry point. Mouse and finger
 * positions are converted with the sizes last given to SetScreen, so a resize has to reach it
 * before the next pointer event. Keys and pad buttons end in the same SetKey calls. Finger slots,
 * arrow flags and pad axes are also kept here, because later events and look() need them;
 * ReleaseAll clears them together with the Input.
 */
#include "window/SdlInput.h"

#include <SDL.h>

#include "core/Input.h"

namespace dh {

namespace {

// Goes by scancode, the key's place on the keyboard, so W, A, S and D stay together on other
// layouts. On false `out` is not written.
bool KeyFor(SDL_Scancode sc, Key& out) {
  switch (sc) {
    case SDL_SCANCODE_W:
      out = Key::W;
      return true;
    case SDL_SCANCODE_A:
      out = Key::A;
      return true;
    case SDL_SCANCODE_S:
      out = Key::S;
      return true;
    case SDL_SCANCODE_D:
      out = Key::D;
      return true;
    case SDL_SCANCODE_UP:
      out = Key::Up;
      return true;
    case SDL_SCANCODE_DOWN:
      out = Key::Down;
      return true;
    case SDL_SCANCODE_LEFT:
      out = Key::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
      out = Key::Right;
      return true;
    case SDL_SCANCODE_SPACE:
      out = Key::Space;
      return true;
    case SDL_SCANCODE_ESCAPE:
      out = Key::Escape;
      return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      out = Key::Return;
      return true;
    case SDL_SCANCODE_LSHIFT:
      out = Key::LeftShift;
      return true;
    case SDL_SCANCODE_C:
      out = Key::C;
      return true;
    case SDL_SCANCODE_E:
      out = Key::E;
      return true;
    case SDL_SCANCODE_F:
      out = Key::F;
      return true;
    case SDL_SCANCODE_Q:
      out = Key::Q;
      return true;
    case SDL_SCANCODE_H:
      out = Key::H;
      return true;
    case SDL_SCANCODE_F1:
      out = Key::F1;
      return true;
    default:
      return false;
  }
}

bool PadKeyFor(int button, Key& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      out = Key::E;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = Key::Q;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = Key::C;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = Key::H;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = Key::Escape;
      return true;
    default:
      return false;
  }
}

// The int16 range is lopsided, so each sign has its own divisor and both ends reach exactly 1.
// With a dead zone of 0.25, raw -20480 is -0.625 and gives -(0.625 - 0.25) / 0.75 = -0.5.
float StickValue(int16_t raw, float deadZone) {
  const float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
  const float a = v < 0 ? -v : v;
  if (a < deadZone) return 0;
  // Rescaled so that the edge of the dead zone is 0 and full tilt still 1.
  const float out = (a - deadZone) / (1.0f - deadZone);
  return v < 0 ? -out : out;
}

bool IsArrow(Key k) { return k == Key::Up || k == Key::Down || k == Key::Left || k == Key::Right; }

}  // namespace

// Sizes of zero or less become 1, so FromPoints never divides by zero.
void SdlInput::SetScreen(int pointsW, int pointsH, int pixelsW, int pixelsH) {
  pointsW_ = static_cast<float>(pointsW > 0 ? pointsW : 1);
  pointsH_ = static_cast<float>(pointsH > 0 ? pointsH : 1);
  pixelsW_ = static_cast<float>(pixelsW > 0 ? pixelsW : 1);
  pixelsH_ = static_cast<float>(pixelsH > 0 ? pixelsH : 1);
}

// With 1280x720 points on 2560x1440 pixels, (320, 180) becomes (640, 1440 - 360) = (640, 1080).
Vec2 SdlInput::FromPoints(float x, float y) const {
  return {x * pixelsW_ / pointsW_, pixelsH_ - y * pixelsH_ / pointsH_};
}

// SDL gives fingers as fractions of the window, so the size in points plays no part here.
Vec2 SdlInput::FromNormalized(float x, float y) const {
  return {x * pixelsW_, (1.0f - y) * pixelsH_};
}

// A freed slot keeps its old sdlId, so touchId has to be tested too.
SdlInput::Finger* SdlInput::FindFinger(int64_t sdlId) {
  for (Finger& f : fingers_)
    if (f.touchId >= 0 && f.sdlId == sdlId) return &f;
  return nullptr;
}

SdlInput::~SdlInput() { ClosePad(); }

// Can be called again without harm, as pad_ is cleared. Zeroed axes stop look() from turning on
// with the last tilt.
void SdlInput::ClosePad() {
  if (pad_) SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  padId_ = -1;
  for (float& a : axes_) a = 0;
  triggerDown_ = false;
}

// The arrows win outright and are not added to the stick. Opposite arrows cancel to zero, which
// lets the stick through.
Vec2 SdlInput::look() const {
  const Vec2 a = arrows();
  if (a.x != 0 || a.y != 0) return a;
  // SDL's stick y grows downwards; the view turns up for a stick pushed up.
  return {axes_[SDL_CONTROLLER_AXIS_RIGHTX], -axes_[SDL_CONTROLLER_AXIS_RIGHTY]};
}

void SdlInput::PadButton(int button, bool down) {
  Key k;
  if (!PadKeyFor(button, k)) return;
  input_.NotePadUsed();
  input_.SetKey(k, down);
}

// Each event carries one axis, so the value is stored first and both sticks are then sent whole
// from axes_.
void SdlInput::PadAxis(int axis, int16_t value) {
  if (axis < 0 || axis >= 6) return;
  const bool trigger =
      axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axes_[axis] = StickValue(value, trigger ? 0.0f : kDeadZone);
  // Tested after the dead zone, so a resting stick's drift does not count as using the pad.
  if (axes_[axis] != 0) input_.NotePadUsed();
  // F is sent only when the trigger crosses the threshold: raw 16383 is just under 0.5, 16384 just
  // over.
  const bool pulled = axes_[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] > kTriggerPull;
  if (pulled != triggerDown_) {
    triggerDown_ = pulled;
    input_.SetKey(Key::F, pulled);
  }
  input_.SetPadSticks({axes_[SDL_CONTROLLER_AXIS_LEFTX], -axes_[SDL_CONTROLLER_AXIS_LEFTY]},
                      {axes_[SDL_CONTROLLER_AXIS_RIGHTX], -axes_[SDL_CONTROLLER_AXIS_RIGHTY]});
}

Vec2 SdlInput::arrows() const {
  return {(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f),
          (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f)};
}

// True also covers input that changes nothing, such as a key repeat or a finger without a slot.
bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also report their fingers as a mouse; the fingers are handled below.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      const Vec2 p = FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      input_.MouseMove(p);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input_.MouseDown(p);
      else
        input_.MouseUp(p);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      input_.MouseMove(FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_FINGERDOWN: {
      if (FindFinger(e.tfinger.fingerId)) return true;  // a repeated down: keep the first
      Finger* slot = nullptr;
      for (Finger& f : fingers_)
        if (f.touchId < 0) {
          slot = &f;
          break;
        }
      if (!slot) return true;  // more fingers than a phone reports
      // The slot is filled only once Input has given an id; a negative one leaves it free.
      const int id = input_.TouchDown(FromNormalized(e.tfinger.x, e.tfinger.y));
      if (id < 0) return true;
      slot->sdlId = e.tfinger.fingerId;
      slot->touchId = id;
      return true;
    }
    case SDL_FINGERMOTION:
      if (Finger* f = FindFinger(e.tfinger.fingerId))
        input_.TouchMove(f->touchId, FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      if (Finger* f = FindFinger(e.tfinger.fingerId)) {
        // The lift can carry a newer position than the last motion, so the touch is moved there
        // before it ends.
        input_.TouchMove(f->touchId, FromNormalized(e.tfinger.x, e.tfinger.y));
        input_.TouchUp(f->touchId);
        f->touchId = -1;
      }
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k;
      if (!KeyFor(e.key.keysym.scancode, k)) return false;
      const bool down = e.type == SDL_KEYDOWN;
      if (e.key.repeat) return true;
      // The arrow flags are kept even while the arrows are withheld from Input, since look() reads
      // them.
      switch (k) {
        case Key::Left:
          left_ = down;
          break;
        case Key::Right:
          right_ = down;
          break;
        case Key::Up:
          up_ = down;
          break;
        case Key::Down:
          down_ = down;
          break;
        default:
          break;
      }
      if (!(arrowsTaken_ && IsArrow(k))) input_.SetKey(k, down);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index; the removal, button and axis events carry the
      // instance id, hence padId_.
      if (!pad_ && SDL_IsGameController(e.cdevice.which)) {
        pad_ = SDL_GameControllerOpen(e.cdevice.which);
        padId_ = pad_ ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) : -1;
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && e.cdevice.which == padId_) {
        ClosePad();
        // No axis event will follow from a removed pad, so the sticks are centred here.
        input_.SetPadSticks({}, {});
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pad_ && e.cbutton.which == padId_)
        PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (pad_ && e.caxis.which == padId_) PadAxis(e.caxis.axis, e.caxis.value);
      return true;
    default:
      return false;
  }
}

// A finger still on the glass loses its slot, so its later motion and lift are ignored until it
// touches again. The pad stays open, and a held stick reads 0 until its next event.
void SdlInput::ReleaseAll() {
  for (Finger& f : fingers_) f.touchId = -1;
  left_ = right_ = up_ = down_ = false;
  for (float& a : axes_) a = 0;
  triggerDown_ = false;
  input_.ReleaseAll();
}

}  // namespace dh
