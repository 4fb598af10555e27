/*
 * Chooses the mesh a collider stands for: triangles set by code come first, then the primitive
 * named in mesh_, then the MeshRenderer's. Both setters end in ShapeChanged, and shape() makes the
 * choice anew at each call. shape() and Start share reported_, so one error is logged until
 * SetMesh clears it.
 */
#include "physics/MeshCollider.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "render/MeshRenderer.h"
#include "render/PrimitiveType.h"

namespace dh {

DH_REFLECT(MeshCollider) { t.Field("mesh", &MeshCollider::mesh_); }

namespace {
int PrimitiveByName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(PrimitiveType::Count); ++i) {
    const char* n = kPrimitiveNames[i];
    // Setting bit 0x20 ignores letter case. Both strings must end together, so neither "cub" nor
    // "cubes" matches "cube".
    size_t k = 0;
    while (k < name.size() && n[k] && (name[k] | 0x20) == (n[k] | 0x20)) ++k;
    if (k == name.size() && !n[k]) return i;
  }
  return -1;
}
}  // namespace

void MeshCollider::SetMesh(std::string_view primitive) {
  mesh_ = std::string(primitive);
  useTriangles_ = false;
  triangles_.clear();
  reported_ = false;
  ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<Vec3> triangles) {
  triangles_ = std::move(triangles);
  // Cuts an incomplete last triangle: 8 vertices become 6.
  triangles_.resize(triangles_.size() / 3 * 3);
  useTriangles_ = true;
  ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape sh;
  sh.center = center();
  if (useTriangles_) {
    sh.kind = ColliderShape::Kind::Mesh;
    // Points at the member, not a copy, so it must not outlive the collider and its contents
    // change with either setter.
    sh.triangles = &triangles_;
    return sh;
  }
  int primitive = -1;
  if (mesh_.empty()) {
    if (const auto* renderer = gameObject().GetComponent<MeshRenderer>())
      primitive = static_cast<int>(renderer->primitive);
  } else {
    primitive = PrimitiveByName(mesh_);
    if (primitive < 0 && !reported_) {
      reported_ = true;
      Log::Error("MeshCollider on '" + gameObject().name() + "': unknown mesh '" + mesh_ +
                 "' (expected cube, sphere, capsule, cylinder, plane or quad)");
    }
  }
  // The kind is still None here, so GetWorldTriangles appends nothing.
  if (primitive < 0) return sh;
  sh.kind = ColliderShape::Kind::Mesh;
  sh.primitive = primitive;
  return sh;
}

void MeshCollider::Start() {
  // By now scene data or the code that added it has named its mesh.
  if (!useTriangles_ && mesh_.empty() && !gameObject().GetComponent<MeshRenderer>() && !reported_) {
    reported_ = true;
    Log::Error("MeshCollider on '" + gameObject().name() +
               "': no mesh named and no MeshRenderer to take one from");
  }
}

}  // namespace dh
