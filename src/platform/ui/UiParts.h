// What a walk over the UI tree (layout, hit test, draw list) needs of one object, found in one
// pass over its components by their class tables: cheaper than a cast per question, which
// matters when every frame walks a few hundred elements.
#pragma once

namespace dh {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

struct UiParts {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  Graphic* graphic = nullptr;  // the first Graphic of the object
  int graphicCount = 0;        // more than one: walk the components for the others

  static UiParts Of(const GameObject& go);
};

}  // namespace dh
