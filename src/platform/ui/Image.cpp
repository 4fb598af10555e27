#include "ui/Image.h"

#include "core/GameObject.h"
#include "core/Reflect.h"
#include "ui/UiDrawList.h"

namespace dh {

DH_REFLECT(Image) { t.Field("sprite", &Image::sprite); }

void Image::AppendTo(UiDrawList& list, const UiPlacement& at) const {
  Color c = drawColor();
  if (c.a <= 0) return;  // invisible areas still take pointers but cost the renderer nothing
  list.AddQuad(at, c, sprite.name, gameObject().id());
}

}  // namespace dh
