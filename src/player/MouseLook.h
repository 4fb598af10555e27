// The look of the first-person controller (a plain object it owns, not a component): turns
// the body about the vertical axis and tilts the camera about its own horizontal axis from
// this frame's look delta, one pixel of drag turning the view by VariblesGlobal::Sensitivity
// degrees (0.4 by default).
//
// Use: Init(body, camera) once; every rendered frame set LookAxis (pixels, x right, y up) and
// call LookRotation(body, camera, frameTime, input). The targets accumulate for the life of
// the scene; the camera's tilt stays within MinimumX..MaximumX.
#pragma once

#include "math/Quat.h"
#include "math/Vec.h"

namespace dh {
class Input;
class Transform;
}  // namespace dh

namespace duskhouse {

class MouseLook {
 public:
  bool clampVerticalRotation = true;
  float MinimumX = -90;  // degrees, looking up
  float MaximumX = 90;   // degrees, looking down
  bool smooth = false;
  float smoothTime = 5;  // blend rate per second when smooth
  bool lockCursor = true;
  dh::Quat m_CharacterTargetRot;
  dh::Quat m_CameraTargetRot;
  bool m_cursorIsLocked = true;
  dh::Vec2 LookAxis;  // look delta of this frame, screen pixels
  float CameraY = 0;  // kept for the data; the look does not use it

  // Takes the two local rotations as the starting targets.
  void Init(const dh::Transform& character, const dh::Transform& camera);
  void LookRotation(dh::Transform& character, dh::Transform& camera, float frameTime,
                    const dh::Input& input);
  // The desktop cursor lock: locked again by a mouse-button release, unlocked by Escape. The
  // state is kept for a window that hides the pointer; on a phone nothing shows it.
  void UpdateCursorLock(const dh::Input& input);
  void SetCursorLock(bool value);

  // The camera target's tilt about X, degrees, -180..180 (negative: looking up).
  static float PitchOf(dh::Quat q);
  static dh::Quat ClampRotationAroundXAxis(dh::Quat q, float minX, float maxX);

 private:
  void InternalLockUpdate(const dh::Input& input);
};

}  // namespace duskhouse
