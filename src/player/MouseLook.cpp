#include "player/MouseLook.h"

#include <cmath>

#include "core/Input.h"
#include "core/Transform.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::Quat;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void MouseLook::Init(const dh::Transform& character, const dh::Transform& camera) {
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
}

void MouseLook::LookRotation(dh::Transform& character, dh::Transform& camera, float frameTime,
                             const dh::Input& input) {
  float yRot = LookAxis.x * VariblesGlobal::Sensitivity;
  float xRot = LookAxis.y * VariblesGlobal::Sensitivity;
  // A drag that is not a number (or overflows with a damaged sensitivity) would turn the view
  // into NaN for good: such a frame does not turn it.
  if (!std::isfinite(yRot) || !std::isfinite(xRot)) yRot = xRot = 0;
  if (!std::isfinite(frameTime)) frameTime = 0;

  m_CharacterTargetRot = (m_CharacterTargetRot * Quat::Euler(0, yRot, 0)).normalized();
  float tilt = -xRot;
  if (clampVerticalRotation) {
    // Limited as a change of the tilt before it is applied: a flick of more than the room
    // left would otherwise turn the camera past straight up or down and read back from the
    // other side (a tilt of 190 degrees is one of -170), flipping the view.
    const float now = PitchOf(m_CameraTargetRot);
    tilt = dh::Mathf::Clamp(tilt, MinimumX - now, MaximumX - now);
  }
  m_CameraTargetRot = (m_CameraTargetRot * Quat::Euler(tilt, 0, 0)).normalized();
  if (clampVerticalRotation)
    m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot, MinimumX, MaximumX);

  if (smooth) {
    character.SetLocalRotation(
        Quat::Slerp(character.localRotation(), m_CharacterTargetRot, smoothTime * frameTime));
    camera.SetLocalRotation(
        Quat::Slerp(camera.localRotation(), m_CameraTargetRot, smoothTime * frameTime));
  } else {
    character.SetLocalRotation(m_CharacterTargetRot);
    camera.SetLocalRotation(m_CameraTargetRot);
  }
  UpdateCursorLock(input);
}

void MouseLook::SetCursorLock(bool value) {
  lockCursor = value;
  if (!lockCursor) m_cursorIsLocked = false;
}

void MouseLook::UpdateCursorLock(const dh::Input& input) {
  if (lockCursor) InternalLockUpdate(input);
}

void MouseLook::InternalLockUpdate(const dh::Input& input) {
  if (input.GetKeyUp(dh::Key::Escape)) {
    m_cursorIsLocked = false;
  } else if (input.GetMouseButtonUp()) {
    m_cursorIsLocked = true;
  }
}

float MouseLook::PitchOf(Quat q) {
  if (q.w == 0) return q.x >= 0 ? 180.0f : -180.0f;
  return 2.0f * std::atan(q.x / q.w) / kDegToRad;
}

Quat MouseLook::ClampRotationAroundXAxis(Quat q, float minX, float maxX) {
  // Only a pure tilt about X is kept in range: the camera target never gets yaw or roll.
  if (q.w == 0) return q;
  q = {q.x / q.w, q.y / q.w, q.z / q.w, 1.0f};
  float angleX = 2.0f * std::atan(q.x) / kDegToRad;
  if (angleX < minX) angleX = minX;
  if (angleX > maxX) angleX = maxX;
  q.x = std::tan(0.5f * kDegToRad * angleX);
  return q.normalized();
}

}  // namespace duskhouse
