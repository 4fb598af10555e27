/*
 * Stateless helpers for sounds, renderers and tag tests, plus the hinge code, whose only memory is
 * the HingeAngles object and open flag that the caller keeps for each door. SwingAboutY reads the
 * pose through Current and writes it back through Set, so the next swing starts from the exact
 * triple written.
 */
#include "world/WorldHelpers.h"

#include "core/World.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "render/MeshRenderer.h"

namespace duskhouse {

namespace world_fx {

using dh::GameObject;
using dh::Quat;
using dh::Vec3;
using dh::World;

namespace {
// Below this the rotation is the one we set, up to float noise from the parent chain.
constexpr float kSameRotationDeg = 0.01f;
}  // namespace

GameObject* PlaySound(World& world, std::string_view path) { return world.Instantiate(path); }

GameObject* PlaySoundAt(World& world, std::string_view path, Vec3 position) {
  return world.Instantiate(path, position, Quat::identity());
}

bool SetRendererOn(GameObject* go, bool on) {
  if (!go) return false;
  dh::MeshRenderer* r = go->GetComponent<dh::MeshRenderer>();
  if (!r) return false;
  r->SetEnabled(on);
  return true;
}

void HideOwnRenderer(GameObject& go) { SetRendererOn(&go, false); }

bool BodyTagged(const GameObject* go, std::string_view tag) { return go && go->CompareTag(tag); }

bool BodyTagged(const dh::Collider& collider, std::string_view tag) {
  if (collider.gameObject().CompareTag(tag)) return true;
  const dh::Rigidbody* body = collider.attachedRigidbody();
  return body && body->gameObject().CompareTag(tag);
}

bool BodyTagged(const dh::Collision& collision, std::string_view tag) {
  return (collision.collider && BodyTagged(*collision.collider, tag)) ||
         BodyTagged(collision.gameObject, tag);
}

void HingeAngles::Record(const dh::Transform& t) {
  lastSet_ = t.eulerAngles();
  recorded_ = true;
}

// Rotations are compared, not angles, since different triples can describe one pose: after Set
// with x 100 the match returns 100, not the folded 80. Once something else turns the object by
// 0.01 degrees or more, the read-back is used.
Vec3 HingeAngles::Current(const dh::Transform& t) const {
  if (recorded_ && Quat::Angle(t.rotation(), Quat::Euler(lastSet_)) < kSameRotationDeg)
    return lastSet_;
  return t.eulerAngles();
}

void HingeAngles::Set(dh::Transform& t, Vec3 euler) {
  t.SetEulerAngles(euler);
  lastSet_ = euler;
  recorded_ = true;
}

void SwingAboutY(dh::Transform& t, HingeAngles& hinge, bool& open, float closedY, float angle) {
  const bool wasOpen = open;
  open = !wasOpen;
  Vec3 e = hinge.Current(t);
  // The target is counted from closedY, not from the present angle, so repeated swings cannot
  // drift: closedY 90 and angle -80 alternate between 10 and 90.
  e.y = wasOpen ? closedY : closedY + angle;
  hinge.Set(t, e);
}

}  // namespace world_fx

}  // namespace duskhouse
