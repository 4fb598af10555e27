// A triangle-mesh collider: one of the renderer's primitives ("cube", "sphere", "capsule",
// "cylinder", "plane", "quad", sizes as render/PrimitiveType.h gives them), the primitive of
// the object's MeshRenderer when `mesh` is empty, or triangles given by code.
//
// Static level geometry uses the exact triangles, one-sided for casts: a ray only hits a face
// from the side its winding faces (a closed mesh is not hit from inside). On a Rigidbody the
// mesh stands in as a convex shape (box, sphere, capsule, cylinder, a thin box for "plane"
// and "quad", the convex hull of given triangles).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "physics/Collider.h"

namespace dh {

class MeshCollider : public Collider {
  DH_COMPONENT(MeshCollider, Collider)
 public:
  const std::string& mesh() const { return mesh_; }
  // A primitive name, or "" for the MeshRenderer's. An unknown name is logged and leaves the
  // collider without a shape.
  void SetMesh(std::string_view primitive);
  // Local-space triangles, 3 vertices each, Cross(b - a, c - a) facing out; replaces `mesh`.
  void SetTriangles(std::vector<Vec3> triangles);
  ColliderShape shape() const override;
  void Start() override;

 private:
  std::string mesh_;
  std::vector<Vec3> triangles_;
  bool useTriangles_ = false;
  mutable bool reported_ = false;  // the unknown-name line is written once
};

}  // namespace dh
