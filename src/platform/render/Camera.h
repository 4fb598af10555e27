// A view into the world. Cameras draw in depth order, each clearing as its flags say and
// drawing only the layers in its culling mask. The main camera is the enabled camera on an
// active object tagged "MainCamera"; taps are cast from it.
// Data: {"type":"Camera","depth":1,"clearFlags":"Depth","cullingMask":["Hand"],
//        "backgroundColor":[0,0,0,1],"fieldOfView":60}  (clearFlags: SolidColor, Depth,
//        Nothing or 0..2; cullingMask: a number, -1 for all, or a list of layer names)
#pragma once

#include <cstdint>

#include "core/Component.h"
#include "core/Layers.h"
#include "math/Quat.h"
#include "math/Vec.h"

namespace dh {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
  DH_COMPONENT(Camera, Component)
 public:
  float fieldOfView = 60;       // vertical, degrees
  float nearClipPlane = 0.05f;  // metres
  float farClipPlane = 300;     // metres
  float depth = 0;              // higher draws later (on top)
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color(0, 0, 0, 1);
  uint32_t cullingMask = Layer::AllLayers;

  // The enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main(World& world);

  // Screen pixels (origin bottom-left) to a world ray from the camera, for the screen size of
  // the world's Application.
  Ray ScreenPointToRay(Vec2 screen) const;
  // World point to screen pixels; z is the distance along the camera's forward.
  Vec3 WorldToScreenPoint(Vec3 p) const;
  float aspect() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  // Joins and leaves the renderer's camera list.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  int listSlot_ = -1;
};

}  // namespace dh
