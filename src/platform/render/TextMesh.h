// Text standing in the world (labels, the keypad display). Drawn on the object's XY plane,
// readable by a camera looking along the object's +Z, unlit, in its colour.
//
// Size: one line of text is fontSize x characterSize x 0.01 metres tall (fontSize 30 with
// characterSize 1 gives 0.3 m letters). "\n" breaks lines.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/GuiBuffer.h"
#include "math/Vec.h"

namespace dh {

class TextMesh : public Component {
  DH_COMPONENT(TextMesh, Component)
 public:
  std::string text;
  int fontSize = 30;        // pixels of the raster; with characterSize sets the world size
  float characterSize = 1;  // scale of the letters, > 0
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text sits at the object

  void OnEnable() override;
  void OnDisable() override;

  // World height of one line in metres.
  float lineHeight() const { return static_cast<float>(fontSize) * characterSize * 0.01f; }

 private:
  friend class RenderScene;
  int listSlot_ = -1;
};

}  // namespace dh
