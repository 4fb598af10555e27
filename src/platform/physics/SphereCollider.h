// A sphere collider around `center`; the radius grows with the largest axis of the scale.
#pragma once

#include "physics/Collider.h"

namespace dh {

class SphereCollider : public Collider {
  DH_COMPONENT(SphereCollider, Collider)
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  ColliderShape shape() const override;
  void Awake() override;  // checks what scene data set

 private:
  float radius_ = 0.5f;  // metres, > 0
};

}  // namespace dh
