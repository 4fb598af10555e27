// A navmesh geometry source that reads the level from what is drawn: the primitive of each
// enabled MeshRenderer, placed by its object's transform. Use it where the physics part is not
// installed; with physics, ColliderGeometrySource reads the solid colliders instead (a drawn
// rug or light shaft is not solid, an invisible blocker is).
//
// Moving bodies are told by their components' class names ("Rigidbody",
// "CharacterController"), so this source needs no link to the physics part.
#pragma once

#include <vector>

#include "nav/NavGeometrySource.h"

namespace dh {

class RendererGeometrySource : public NavGeometrySource {
 public:
  RendererGeometrySource();
  ~RendererGeometrySource() override;

  bool IsMovingBody(const GameObject& obj) const override;
  void AppendSolidTriangles(const GameObject& obj, std::vector<Vec3>& out) const override;

 private:
  // Local-space triangle soups of the primitives, built on first use.
  mutable std::vector<std::vector<Vec3>> meshes_;
};

}  // namespace dh
