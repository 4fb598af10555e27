// Draws one built-in primitive with a colour material at its object's transform. Disabled
// renderers and renderers on inactive objects are not drawn; the renderer keeps a list of the
// enabled ones, so nothing scans the world per frame.
#pragma once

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

 private:
  friend class RenderScene;
  int listSlot_ = -1;
};

}  // namespace dh
