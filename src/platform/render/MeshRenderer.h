// Draws one built-in primitive with a colour material at its object's transform, or, with
// "mesh": "models/NAME.glb#mesh", that mesh of a glTF file with its own materials (tinted by
// `color`, `emission` added; MeshLibrary.h). A mesh that is missing or damaged shows as a
// magenta cube. Disabled renderers and renderers on inactive objects are not drawn; the
// renderer keeps a list of the enabled ones, so nothing scans the world per frame.
#pragma once

#include <string_view>

#include "core/Component.h"
#include "math/Vec.h"
#include "render/PrimitiveType.h"

namespace dh {

class MeshRenderer : public Component {
  DH_COMPONENT(MeshRenderer, Component)
 public:
  PrimitiveType primitive = PrimitiveType::Cube;
  Color color = Color::white();        // albedo; alpha below 1 draws it see-through
  Color emission = Color(0, 0, 0, 1);  // added light, unaffected by lamps and ambient

  void OnEnable() override;
  void OnDisable() override;

  // Into the world's MeshLibrary; -1 draws `primitive`.
  int meshId() const { return meshId_; }
  // Sets the mesh from a "models/NAME.glb#mesh" reference ("" for the primitive); false for
  // a malformed one (the renderer keeps its primitive). `where` names the data, for
  // --validate's report.
  bool SetMesh(std::string_view ref, std::string_view where = {});

 private:
  friend class RenderScene;
  int listSlot_ = -1;
  int meshId_ = -1;
};

}  // namespace dh
