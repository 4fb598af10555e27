/*
 * Sorts an object's components into rect, graphic and canvas by class table, derived classes
 * included, keeping the first of each kind.
 */
#include "ui/UiParts.h"

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace dh {

UiParts UiParts::Of(const GameObject& go) {
  // Static, so the types are looked up once and not for every object visited.
  static const TypeInfo& kRect = RectTransform::StaticType();
  static const TypeInfo& kCanvas = Canvas::StaticType();
  static const TypeInfo& kGraphic = Graphic::StaticType();
  UiParts p;
  for (const auto& c : go.components()) {
    const TypeInfo& t = c->type();
    if (t.IsA(kRect)) {
      if (!p.rect) p.rect = static_cast<RectTransform*>(c.get());
    } else if (t.IsA(kGraphic)) {
      if (!p.graphic) p.graphic = static_cast<Graphic*>(c.get());
      ++p.graphicCount;
    } else if (t.IsA(kCanvas)) {
      if (!p.canvas) p.canvas = static_cast<Canvas*>(c.get());
    }
  }
  return p;
}

}  // namespace dh
