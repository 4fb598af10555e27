// The root of a screen-space UI: everything below it is laid out in canvas units and drawn
// over the 3D view.
//
// Canvas units: the canvas is `referenceResolution` (1280x720) scaled with the screen height
// (matchWidthOrHeight 1), so it is always 720 units high and 720 * aspect units wide. World
// positions of UI objects are canvas units with the origin at the canvas centre, x right, y up
// (the canvas object itself stays at the world origin, unrotated, scale 1). Screen pixels have
// their origin at the bottom-left corner, as Input reports them.
//
// A Canvas below another Canvas is a plain container of its parent canvas. Root canvases draw
// in `sortingOrder` (then in the order they were enabled), later ones on top.
#pragma once

#include "core/Component.h"
#include "math/Vec.h"

namespace dh {

class Transform;

// Canvas units to screen pixels for one frame's walk, worked out once per canvas (the scale
// factor costs a log and an exp; the canvas object almost never moves).
struct CanvasMapping {
  float scale = 1;          // pixels per unit
  Vec2 half;                // half the screen, pixels
  const Transform* transform = nullptr;
  bool plain = true;        // the canvas object sits at the origin, unturned, scale 1

  Vec2 ToScreen(Vec3 world) const;
};

class Canvas : public Component {
  DH_COMPONENT(Canvas, Component)
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};  // canvas units, > 0
  float matchWidthOrHeight = 1;  // 0 scales with the screen width, 1 with its height
  int sortingOrder = 0;          // root canvases with higher values draw on top

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // Canvas size in canvas units (the screen size divided by the scale factor).
  Vec2 size() const;
  // The screen size in pixels, from the world's Application.
  Vec2 screenSize() const;

  // Conversions between screen pixels and canvas units (origin at the canvas centre).
  Vec2 ScreenToCanvas(Vec2 screenPx) const;
  Vec2 CanvasToScreen(Vec2 canvasUnits) const;
  // A world point (canvas units, see above) to screen pixels, and a screen point to the world
  // point on the canvas plane; these follow the canvas object's transform should it move.
  Vec2 WorldToScreen(Vec3 worldPoint) const;
  Vec3 ScreenToWorld(Vec2 screenPx) const;
  CanvasMapping mapping() const;
  // A length in screen pixels as canvas units, and back (the game moves some things by pixels).
  float PixelsToUnits(float px) const { return px / scaleFactor(); }
  float UnitsToPixels(float units) const { return units * scaleFactor(); }

  // True when no ancestor carries a Canvas.
  bool isRootCanvas() const;
  // The outermost Canvas at or above `go`, or null when `go` is not under a canvas.
  static Canvas* RootCanvasOf(const GameObject& go);
  // Screen geometry for a canvas size; shared with layout code that has no Canvas at hand.
  static float ScaleFactorFor(Vec2 screenPx, Vec2 reference, float match);

  // A canvas without a RectTransform gets one that fills its parent (a nested canvas lays
  // out like a full-size panel of its parent canvas).
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace dh
