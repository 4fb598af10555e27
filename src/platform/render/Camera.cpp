#include "render/Camera.h"

#include <cmath>

#include "core/Reflect.h"
#include "core/World.h"
#include "render/RenderScene.h"

namespace dh {

DH_REFLECT(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::main(World& world) {
  GameObject* only = world.FindWithTag("MainCamera");
  if (!only) return nullptr;
  if (Camera* c = only->GetComponent<Camera>(); c && c->enabled()) return c;
  // Several objects may carry the tag; take the first with an enabled camera.
  std::vector<GameObject*> all;
  world.FindGameObjectsWithTag("MainCamera", all);
  for (GameObject* go : all)
    if (Camera* c = go->GetComponent<Camera>(); c && c->enabled()) return c;
  return nullptr;
}

void Camera::OnEnable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Add(*this);
}

void Camera::OnDisable() {
  if (RenderScene* rs = world().Get<RenderScene>()) rs->Remove(*this);
}

float Camera::aspect() const {
  const Application& app = world().app();
  return static_cast<float>(app.screenWidth()) / static_cast<float>(app.screenHeight());
}

Mat4 Camera::viewMatrix() const { return Mat4::View(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix() const { return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane); }

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Application& app = world().app();
  float nx = screen.x / static_cast<float>(app.screenWidth()) * 2.0f - 1.0f;
  float ny = screen.y / static_cast<float>(app.screenHeight()) * 2.0f - 1.0f;
  float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vec3 local{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
  Vec3 dir = (transform().rotation() * local).normalized();
  return {transform().position(), dir};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  const Application& app = world().app();
  Vec3 local = Quat::Inverse(transform().rotation()) * (p - transform().position());
  float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
  float nx = local.x / (local.z * tanHalf * aspect());
  float ny = local.y / (local.z * tanHalf);
  return {(nx + 1) * 0.5f * static_cast<float>(app.screenWidth()), (ny + 1) * 0.5f * static_cast<float>(app.screenHeight()), local.z};
}

}  // namespace dh
