/*
 * Works out the colour a graphic is drawn with, its own multiplied by channel with a Selectable's
 * tint, and ensures that it has a rectangle.
 */
#include "ui/Graphic.h"

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

namespace dh {

DH_REFLECT(Graphic) { t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

Color Graphic::drawColor() const {
  const Selectable* s = tintSource_.get();
  // A destroyed or inactive source leaves the graphic's own colour untinted.
  if (!s || !s->isActiveAndEnabled()) return color;
  Color k = s->currentTint();
  return {color.r * k.r, color.g * k.g, color.b * k.b, color.a * k.a};
}

void Graphic::SetTintSource(Selectable* s) { tintSource_ = s; }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Graphic::Awake() {
  if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

}  // namespace dh
