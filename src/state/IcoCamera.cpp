#include "state/IcoCamera.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "ui/RectTransform.h"

namespace duskhouse {

using dh::Log;
using dh::RectTransform;
using dh::Vec2;

namespace {
constexpr float kSmallest = 140;  // canvas units
constexpr float kLargest = 180;
constexpr float kRate = 70;  // canvas units per second
}  // namespace

DH_REFLECT(IcoCamera) {
  t.Field("State", &IcoCamera::State)
      .Field("Size", &IcoCamera::Size)
      .Field("SizePlus", &IcoCamera::SizePlus);
}

void IcoCamera::Start() {
  rect_ = gameObject().GetComponent<RectTransform>();
  if (!rect_)
    Log::Error("IcoCamera on '" + gameObject().name() +
               "': no RectTransform to size; the icon will not pulse on screen");
}

void IcoCamera::Update() {
  if (RectTransform* r = rect_.get()) r->SetSize(Vec2{Size, Size});
  // The step is taken from the frame on which the pulse turns and kept until the next turn.
  const float dt = world().time().deltaTime();
  if (Size <= kSmallest) SizePlus = kRate * dt;
  if (Size >= kLargest) SizePlus = -kRate * dt;
  Size += SizePlus;
}

}  // namespace duskhouse
