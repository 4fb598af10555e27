// A box collider: `size` full extents around `center`, in the object's local axes and scale.
#pragma once

#include "physics/Collider.h"

namespace dh {

class BoxCollider : public Collider {
  DH_COMPONENT(BoxCollider, Collider)
 public:
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s);
  ColliderShape shape() const override;
  void Awake() override;  // checks what scene data set

 private:
  Vec3 size_ = Vec3::one();  // metres, each >= 0
};

}  // namespace dh
