/*
 * Supplies world-space triangles by expanding each primitive's indexed mesh into a plain corner
 * list once, caching it by type, and transforming that list for every object that draws it.
 */
#include "nav/RendererGeometrySource.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "render/MeshRenderer.h"
#include "render/PrimitiveMesh.h"

namespace dh {

// One empty slot per primitive type, so the enum value is the index.
RendererGeometrySource::RendererGeometrySource() : meshes_(static_cast<size_t>(PrimitiveType::Count)) {}
RendererGeometrySource::~RendererGeometrySource() = default;

bool RendererGeometrySource::IsMovingBody(const GameObject& obj) const {
  // Looked up by name: null while the physics classes are not registered.
  return obj.GetComponent("Rigidbody") != nullptr || obj.GetComponent("CharacterController") != nullptr;
}

void RendererGeometrySource::AppendSolidTriangles(const GameObject& obj, std::vector<Vec3>& out) const {
  for (const auto& c : obj.components()) {
    const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
    if (!r || !r->enabled()) continue;
    const int type = static_cast<int>(r->primitive);
    // Keeps an out-of-range primitive value from indexing past the cache.
    if (type < 0 || type >= static_cast<int>(PrimitiveType::Count)) continue;
    std::vector<Vec3>& local = meshes_[static_cast<size_t>(type)];
    // Empty means not built yet. The cache changes inside a const method, so calls must not
    // overlap across threads.
    if (local.empty()) {
      const PrimitiveMesh mesh = PrimitiveMesh::Build(r->primitive);
      local.reserve(mesh.indices.size());
      for (uint16_t i : mesh.indices) {
        const float* p = mesh.vertices[i].position;
        local.push_back({p[0], p[1], p[2]});
      }
    }
    const Mat4& m = obj.transform().localToWorldMatrix();
    for (Vec3 p : local) out.push_back(m.MultiplyPoint(p));
  }
}

}  // namespace dh
