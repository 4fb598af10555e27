/*
 * Counts down a chest panel frame by frame, then closes it through CloseThis, the single exit that
 * the timer and a button can share.
 */
#include "services/BaoXiangClick.h"

#include "core/Reflect.h"
#include "core/World.h"
#include "ui/Slider.h"

namespace duskhouse {

DH_REFLECT(BaoXiangClick) {
  t.Field("m_slider", &BaoXiangClick::m_slider)
      .Field("valueReduceRate", &BaoXiangClick::valueReduceRate)
      .Field("ue", &BaoXiangClick::ue)
      .Field("noClickTime", &BaoXiangClick::noClickTime)
      .Op("CloseThis", &BaoXiangClick::CloseThis)
      .Op("BtnClick", &BaoXiangClick::BtnClick);
}

// Arms the timer without resetting noClickTime, so a scene value of 2 leaves 3 seconds.
void BaoXiangClick::Start() { autoClose = true; }

void BaoXiangClick::Update() {
  const float dt = world().time().deltaTime();
  if (dh::Slider* slider = m_slider.get()) slider->SetValue(slider->value() - dt * valueReduceRate);
  noClickTime += dt;
  if (noClickTime >= kAutoCloseSeconds && autoClose) CloseThis();
}

void BaoXiangClick::CloseThis() {
  // The object is only removed at the end of the frame and keeps running until then.
  if (closed_) return;
  // Set before the callbacks run, so a callback that calls CloseThis returns at once.
  closed_ = true;
  autoClose = false;
  ue.Invoke();
  if (act) act();
  world().Destroy(&gameObject());
}

void BaoXiangClick::BtnClick() {}

}  // namespace duskhouse
