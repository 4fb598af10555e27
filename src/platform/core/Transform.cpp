/*
 * Keeps the local pose of each node as the source of truth and derives world rotation, scale,
 * position and matrix from it lazily. Setters change local values and call MarkDirty, which flags
 * the whole subtree; world getters call UpdateWorld, which first brings the ancestors up to date.
 * World-space setters convert into the parent's space and store the result locally. Reparenting
 * also keeps the World's root list and the owner's active state in step with the tree.
 */
#include "core/Transform.h"

#include <algorithm>
#include <cassert>

#include "core/GameObject.h"
#include "core/World.h"

namespace dh {

// Does not stop at nodes that are already dirty: each change must still raise the version of every
// descendant and queue the watched ones.
void Transform::MarkDirty() {
  // Depth-first over the subtree; every world pose below changes with this one.
  dirty_ = true;
  ++version_;
  // NoteMoved sets queuedMove_, and draining the queue clears it, so a transform moved many times
  // in between is queued once.
  if (watched_ && !queuedMove_) owner_->world().NoteMoved(*this);
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    parent_->UpdateWorld();
    worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    // Uses the parent's full matrix, so its scale stretches the offset: local (1,0,0) under an
    // unrotated parent at (10,0,0) with scale 2 lands at (12,0,0).
    worldPosition_ = parent_->matrix_.MultiplyPoint(localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  matrix_ = Mat4::TRS(worldPosition_, worldRotation_, worldScale_);
  dirty_ = false;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  UpdateWorld();
  return worldPosition_;
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  UpdateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

const Mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return matrix_;
}

void Transform::SetLocalPosition(Vec3 p) {
  assert(IsFinite(p) && "position must be finite");
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetPosition(Vec3 p) {
  assert(IsFinite(p) && "position must be finite");
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
  } else {
    localPosition_ = p;
  }
  MarkDirty();
}

void Transform::SetRotation(Quat q) {
  q = q.normalized();
  // Removes the parent's rotation from the wanted world rotation: with the parent at yaw 90 and a
  // target of yaw 120, the local yaw is 30.
  localRotation_ = parent_ ? (Quat::Inverse(parent_->rotation()) * q).normalized() : q;
  MarkDirty();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  // One walk of the subtree for both (an agent moving and turning does this every frame).
  // Setting the rotation first leaves the parent's pose, which the position reads, alone.
  assert(IsFinite(p) && "position must be finite");
  q = q.normalized();
  localRotation_ = parent_ ? (Quat::Inverse(parent_->rotation()) * q).normalized() : q;
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetForward(Vec3 f) {
  // A near-zero vector has no direction to look along, so the rotation is left as it is.
  if (f.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(f, Vec3::up()));
}

void Transform::Translate(Vec3 d, Space space) {
  // A Self delta is rotated but not scaled, so its length is in world units whatever the object's
  // scale.
  SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(Vec3 e, Space space) {
  Quat r = Quat::Euler(e);
  // Multiplying on the right turns about the object's own axes; multiplying the world rotation on
  // the left turns about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::Rotate(Vec3 axis, float angle, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * Quat::AngleAxis(angle, axis));
  else
    SetRotation(Quat::AngleAxis(angle, axis) * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  UpdateWorld();
  if (!parent_) return localPosition_ + localRotation_ * Vec3::Scale(localScale_, p);
  return matrix_.MultiplyPoint(p);
}

// Undoes position, then rotation, then scale, the reverse of how the matrix applies them. For an
// unrotated transform at (10,0,0) with scale 2, (14,0,0) gives 4 / 2 = 2 on x. An axis with zero
// scale yields 0 instead of infinity or NaN.
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  Vec3 s = lossyScale();
  Vec3 local = Quat::Inverse(rotation()) * (p - position());
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
  return {safeDiv(local.x, s.x), safeDiv(local.y, s.y), safeDiv(local.z, s.z)};
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes the first matching child at each level and never goes back: if two children are named "a"
// and only the second has "b", "a/b" returns null. An empty path also returns null, and "a/" gives
// the same result as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name() == head) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C]. Clamping
  // is what lets SetAsLastSibling pass a huge index.
  index = std::max(0, std::min(index, static_cast<int>(sib.size())));
  sib.insert(sib.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Touches only the two links. The caller must mark the pose dirty and update the World's root list
// where needed.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose has to be read before detaching, while the old parent still defines it.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    if (parent) {
      Vec3 ps = parent->lossyScale();
      auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
      // World scale 2 under a parent of scale 4 becomes local 0.5. A zero parent scale gives 0, so
      // the world scale cannot be kept on that axis.
      localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
      localRotation_ = (Quat::Inverse(parent->rotation()) * wr).normalized();
      localPosition_ = parent->InverseTransformPoint(wp);
    } else {
      localScale_ = ws;
      localRotation_ = wr;
      localPosition_ = wp;
    }
  }
  MarkDirty();
  owner_->world().SetRoot(*owner_, parent == nullptr);
  // Without a parent there is no inactive ancestor, so the inherited state passed on is true.
  owner_->UpdateActiveInHierarchy(parent ? parent->owner_->activeInHierarchy() : true);
}

}  // namespace dh
