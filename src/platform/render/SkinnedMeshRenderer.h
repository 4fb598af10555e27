// The renderer of animated figures: a skinned glTF mesh ("mesh": "models/NAME.glb#mesh", as
// MeshRenderer) whose joints are objects below it, found by the names the file gives them, so
// the Animator moves them as any transform. Each frame the joints' poses become the mesh's
// joint matrices (at most 64) and the GPU bends the mesh with 4 weights a vertex.
//
// Scene data: {"type": "SkinnedMeshRenderer", "mesh": "models/granny.glb#body",
//   "rootBone": "Armature"}: the joints are searched below the child at that path ("" or
// absent: below the renderer's own object). A joint that is not there keeps its vertices at
// rest (logged once). Without a mesh it draws its primitive, as MeshRenderer does.
#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "render/MeshRenderer.h"

namespace dh {

class GameObject;
class Transform;

class SkinnedMeshRenderer : public MeshRenderer {
  DH_COMPONENT(SkinnedMeshRenderer, MeshRenderer)
 public:
  std::string rootBone;

  // Finds the joints once the mesh's joint names are known (the GL side loads the file).
  void LateUpdate() override;
  // The joint matrices (mesh space to mesh space, column-major, 16 floats each) for the
  // current pose: `out` gets as many as the mesh has joints. False until the joints are bound.
  bool Palette(float* out, size_t maxJoints) const;
  bool bound() const { return boundMesh_ >= 0 && boundMesh_ == meshId(); }
  // For --validate: notes the names below its joints' root (MeshLibrary::AddFigureCheck).
  void NoteFigureCheck(const std::string& where);

 private:
  // The object below which the joints are (the rootBone child, else its own).
  Transform& JointRoot();
  std::vector<Ref<GameObject>> joints_;
  int boundMesh_ = -1;
};

}  // namespace dh
