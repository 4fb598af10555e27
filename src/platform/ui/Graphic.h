// Something a UI element draws (Image, Text): a colour with alpha and whether pointers can hit
// it. The EventSystem hit-tests only graphics with raycastTarget on, at their RectTransform's
// rectangle; a fully transparent graphic (alpha 0) is not drawn but still takes pointers, which
// is how an invisible touch area works.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "math/Vec.h"

namespace dh {

class RectTransform;
class Selectable;
class UiDrawList;
struct UiPlacement;

class Graphic : public Component {
  DH_COMPONENT(Graphic, Component)
 public:
  Color color = Color::white();  // straight alpha, 0..1
  bool raycastTarget = true;     // pointers hit this element (and reach handlers above it)

  // `color` times the tint of the button or slider drawing through this graphic.
  Color drawColor() const;
  // Set by a Selectable that uses this graphic for its pressed / disabled look.
  void SetTintSource(Selectable* s);

  RectTransform* rectTransform() const;

  // Adds this graphic's items to the frame's draw list, at `at` on screen.
  virtual void AppendTo(UiDrawList& list, const UiPlacement& at) const = 0;

  // A graphic needs a rectangle: one is added (100x100, centred) when the object has none.
  void Awake() override;

 private:
  Ref<Selectable> tintSource_;
};

}  // namespace dh
