// A capsule collider: total `height` (ends included) along local axis `direction` (0 X,
// 1 Y, 2 Z), `radius` around it. A height below twice the radius is a sphere.
#pragma once

#include "physics/Collider.h"

namespace dh {

class CapsuleCollider : public Collider {
  DH_COMPONENT(CapsuleCollider, Collider)
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);
  ColliderShape shape() const override;
  void Awake() override;  // checks what scene data set

 private:
  float radius_ = 0.5f;  // metres, > 0
  float height_ = 2.0f;  // metres
  int direction_ = 1;    // 0 X, 1 Y, 2 Z
};

}  // namespace dh
