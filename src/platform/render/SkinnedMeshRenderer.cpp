/*
 * Binds a skinned mesh's joint names to objects, then turns their poses into matrices. LateUpdate
 * waits for the library entry to be resolved, searches once and records the mesh id in boundMesh_;
 * until then Palette returns false. Because bound() compares that id with the current one,
 * changing the mesh brings a new search. Joint order is the entry's throughout: joints_,
 * inverseBind and the output share one index.
 */
#include "render/SkinnedMeshRenderer.h"

#include <cstring>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/Transform.h"
#include "core/World.h"
#include "render/MeshLibrary.h"

namespace dh {

DH_REFLECT(SkinnedMeshRenderer) { t.Field("rootBone", &SkinnedMeshRenderer::rootBone); }

namespace {

// Depth-first search for `name` below `t` (itself included); a few dozen joints, once.
Transform* FindBelow(Transform& t, const std::string& name, int depth = 0) {
  if (t.gameObject().name() == name) return &t;
  // Tested after the name, so an object at depth 65 can still match but its children are not
  // visited.
  if (depth > 64) return nullptr;
  for (Transform* c : t.children())
    if (Transform* found = FindBelow(*c, name, depth + 1)) return found;
  return nullptr;
}

}  // namespace

namespace {

// Lists the start object too and stops at the same depth as FindBelow, so the names are those a
// joint search could reach.
void NamesBelow(const Transform& t, std::vector<std::string>& out, int depth = 0) {
  out.push_back(t.gameObject().name());
  if (depth > 64) return;
  for (const Transform* c : t.children()) NamesBelow(*c, out, depth + 1);
}

}  // namespace

Transform& SkinnedMeshRenderer::JointRoot() {
  if (rootBone.empty()) return transform();
  if (Transform* root = transform().Find(rootBone)) return *root;
  Log::Error("SkinnedMeshRenderer on '" + gameObject().name() + "': no child \"" + rootBone +
             "\" (rootBone); its joints are searched below the renderer");
  return transform();
}

void SkinnedMeshRenderer::NoteFigureCheck(const std::string& where) {
  MeshLibrary::FigureCheck check{meshId(), {}, where};
  NamesBelow(JointRoot(), check.namesBelow);
  MeshLibrary::Install(world()).AddFigureCheck(std::move(check));
}

void SkinnedMeshRenderer::LateUpdate() {
  if (bound() || meshId() < 0) return;
  const MeshLibrary* lib = world().Get<MeshLibrary>();
  if (!lib || !lib->entry(meshId()).resolved || lib->entry(meshId()).missing) return;
  const MeshLibrary::Entry& e = lib->entry(meshId());
  Transform* root = &JointRoot();
  joints_.assign(e.joints.size(), nullptr);
  std::string missing;
  for (size_t j = 0; j < e.joints.size(); ++j) {
    if (Transform* t = FindBelow(*root, e.joints[j]))
      joints_[j] = &t->gameObject();
    else
      missing += (missing.empty() ? "" : ", ") + e.joints[j];
  }
  if (!missing.empty())
    Log::Error("SkinnedMeshRenderer on '" + gameObject().name() + "': mesh \"" + e.ref +
               "\" has joints with no object of their name below it (" + missing +
               "); their vertices stay at rest");
  // Set even when joints are missing: the error is logged once per binding, and joint objects
  // added later are not picked up.
  boundMesh_ = meshId();
}

bool SkinnedMeshRenderer::Palette(float* out, size_t maxJoints) const {
  if (!bound()) return false;
  const MeshLibrary* lib = world().Get<MeshLibrary>();
  if (!lib) return false;
  const MeshLibrary::Entry& e = lib->entry(meshId());
  const Mat4 toMesh = transform().localToWorldMatrix().Inverse();
  for (size_t j = 0; j < joints_.size() && j < maxJoints && j < e.inverseBind.size(); ++j) {
    Mat4 m;  // identity: a missing joint leaves its vertices at rest
    if (const GameObject* go = joints_[j].get()) {
      Mat4 inverseBind;
      std::memcpy(inverseBind.m, e.inverseBind[j].data(), sizeof inverseBind.m);
      // Read right to left: mesh space at rest, joint space, world, back to mesh space. With the
      // renderer at the origin, a joint resting at y = 1 and now at 1.5 moves its vertices by -1 +
      // 1.5 = 0.5.
      m = toMesh * go->transform().localToWorldMatrix() * inverseBind;
    }
    std::memcpy(out + j * 16, m.m, sizeof m.m);
  }
  return true;
}

}  // namespace dh
