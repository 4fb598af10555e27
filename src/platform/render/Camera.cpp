/*
 * Loads a camera's settings from scene data and converts between world space and screen pixels.
 * While enabled, the camera is registered with the world's RenderScene, if there is one. Matrices
 * and point conversions are computed at each call from the transform, the fields and the
 * Application's screen size, so they need no refresh after a change.
 */
#include "render/Camera.h"

#include <cmath>

#include "core/Reflect.h"
#include "core/World.h"
#include "render/NamedEnum.h"
#include "render/RenderScene.h"

namespace dh {

namespace {

const char* const kClearNames[] = {"SolidColor", "Depth", "Nothing"};

// A mask as a number, or as a list of layer names and numbers: ["Default", "Hand"].
bool ReadMask(const Json& j, uint32_t& out, LoadContext& ctx) {
  if (j.is_number_integer()) {
    const auto v = j.get<int64_t>();
    // The range admits both -1 and every unsigned 32-bit mask; a number outside it drops to the
    // error at the end.
    if (v >= -1 && v <= 0xffffffffLL) {
      out = static_cast<uint32_t>(v);  // -1 is every layer
      return true;
    }
  } else if (j.is_array()) {
    uint32_t mask = 0;
    for (const Json& e : j) {
      int layer = -1;
      if (e.is_number_integer())
        layer = e.get<int>();
      else if (e.is_string())
        layer = Layer::NameToLayer(e.get<std::string>());
      // An entry that is neither integer nor string still has layer -1 and fails here. Since out
      // is written only after the whole list passes, a bad entry leaves the old mask.
      if (layer < 0 || layer >= Layer::Count) {
        ctx.Error("unknown layer " + e.dump() + " in cullingMask");
        return false;
      }
      mask |= Layer::Bit(layer);
    }
    out = mask;
    return true;
  }
  ctx.Error("cullingMask must be a number or a list of layer names");
  return false;
}

}  // namespace

DH_REFLECT(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .FieldFn("clearFlags",
               [](Component& c, const Json& j, LoadContext& ctx) {
                 return ReadNamedEnum(j, kClearNames, static_cast<Camera&>(c).clearFlags, ctx);
               })
      .Field("backgroundColor", &Camera::backgroundColor)
      .FieldFn("cullingMask", [](Component& c, const Json& j, LoadContext& ctx) {
        return ReadMask(j, static_cast<Camera&>(c).cullingMask, ctx);
      });
}

Camera* Camera::main(World& world) {
  GameObject* only = world.FindWithTag("MainCamera");
  if (!only) return nullptr;
  // The usual single tagged camera returns here, before the vector is needed.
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

Mat4 Camera::viewMatrix() const {
  return Mat4::View(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix() const {
  return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Application& app = world().app();
  // Pixels become -1..1: on a screen 800 wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5.
  float nx = screen.x / static_cast<float>(app.screenWidth()) * 2.0f - 1.0f;
  float ny = screen.y / static_cast<float>(app.screenHeight()) * 2.0f - 1.0f;
  float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // A point on the plane one unit ahead, where the view's half height is tanHalf (1 for a 90
  // degree field of view).
  Vec3 local{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
  Vec3 dir = (transform().rotation() * local).normalized();
  return {transform().position(), dir};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  const Application& app = world().app();
  Vec3 local = Quat::Inverse(transform().rotation()) * (p - transform().position());
  float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // Level with the camera the divisions below would blow up, so x and y are returned as 0. Points
  // behind it still get pixel values, mirrored, so callers must check that z is positive.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
  float nx = local.x / (local.z * tanHalf * aspect());
  float ny = local.y / (local.z * tanHalf);
  return {(nx + 1) * 0.5f * static_cast<float>(app.screenWidth()),
          (ny + 1) * 0.5f * static_cast<float>(app.screenHeight()), local.z};
}

}  // namespace dh
