// Where a UI element sits inside its parent's rectangle: anchors, pivot, anchored position
// and size, in canvas units (see Canvas.h).
//
// The object's Transform stays the source of truth for its position: local position = the
// pivot's place relative to the parent's pivot, in canvas units. Code that moves a UI object
// by its transform (a bar sliding down by its world y) just works; anchoredPosition is read
// from the transform and the parent's rectangle. When the point the anchors name inside the
// parent moves (the screen changes aspect, the parent changes size, the element gets a new
// parent), the element moves with it, keeping its anchored position. That is also what
// SetParent(canvas, false) of a UI resource relies on: the resource's layout holds under any
// parent.
//
// Layout data is authored against the reference canvas (1280x720): "position" of a UI object
// and "anchoredPosition" both mean their value on a 1280x720 canvas, and a wider screen moves
// edge-anchored elements out to its edges.
//
// Data: {"type":"RectTransform","anchorMin":[1,0],"anchorMax":[1,0],"pivot":[0.5,0.5],
//        "sizeDelta":[120,120],"anchoredPosition":[-100,100]}
// A stretched element may give its edges instead: "offsetMin" (its lower-left corner from the
// anchor box's lower-left corner) and "offsetMax" (upper-right from upper-right); they
// override sizeDelta and anchoredPosition: {"anchorMin":[0,0],"anchorMax":[1,1],
// "offsetMin":[20,20],"offsetMax":[-20,-80]} is the parent inset by 20 with 80 free at the top.
#pragma once

#include "core/Component.h"
#include "math/Vec.h"

namespace dh {

class Canvas;

class RectTransform : public Component {
  DH_COMPONENT(RectTransform, Component)
 public:
  // Corners of the anchor box as fractions of the parent's rectangle (0..1 each); equal
  // corners anchor to a point, different ones stretch with the parent.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // The point of this rectangle that sits at the transform's position, as fractions (0..1).
  Vec2 pivot{0.5f, 0.5f};
  // Canvas units: this rectangle's size minus the size of its anchor box.
  Vec2 sizeDelta{100, 100};

  // This rectangle in the object's own space (pivot at the origin), canvas units.
  Rect rect() const;
  Vec2 size() const;
  // Sets sizeDelta so that the rectangle has `size` with the current anchors and parent.
  void SetSize(Vec2 size);

  // The pivot's offset from the anchor reference point (the anchor box's point at the
  // pivot fractions), canvas units.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // The rectangle's lower-left corner relative to the anchor box's lower-left corner, and its
  // upper-right corner relative to the box's upper-right corner. Setting one moves that corner
  // only (size and anchored position change, the other corner stays).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // The parent's rectangle in the parent's own space (the canvas for a child of "Canvas",
  // the 1280x720 reference rectangle for an object with no parent yet).
  Rect parentRect() const;

  // Screen pixels (origin bottom-left): the bounds of this rectangle as drawn, its centre,
  // and whether a screen point falls inside it (rotation and scale included).
  Rect screenRect() const;
  Vec2 screenCenter() const;
  bool ContainsScreenPoint(Vec2 screenPx) const;

  // ---- layout, for the EventSystem and UiDrawList walks ----
  // This rectangle for a given parent rectangle.
  Rect RectIn(const Rect& parentRect) const;
  // Moves the transform with its anchor reference point when that has moved since the last
  // call (see the class comment). Cheap when nothing moved.
  void Sync(const Rect& parentRect) const;
  // Sync for a walk down from a root canvas, which knows this object is no root canvas.
  void SyncTo(const Rect& parentRect) const;
  // The layout rectangle of any object: a root canvas's own size, a RectTransform's rect(),
  // or an empty rectangle at the origin for an object with neither.
  static Rect LayoutRectOf(const GameObject& go);

  void Awake() override;

 private:
  static Rect LayoutRectOf(const GameObject& go, bool atReference, int depth);
  static Rect ParentLayoutRect(const GameObject& go, bool atReference, int depth);
  Vec2 AnchorReference(const Rect& parentRect) const;

  Vec2 dataAnchored_;                    // "anchoredPosition" from data, applied at the first layout
  mutable bool hasDataAnchored_ = false;
  Vec2 dataOffsetMin_, dataOffsetMax_;   // "offsetMin" / "offsetMax" from data, resolved in Awake
  bool hasDataOffsetMin_ = false, hasDataOffsetMax_ = false;
  mutable Vec2 lastReference_;     // anchor reference point at the last Sync
  mutable bool synced_ = false;
};

}  // namespace dh
