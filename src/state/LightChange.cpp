#include "state/LightChange.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "render/Light.h"

namespace duskhouse {

using dh::Color;
using dh::Light;
using dh::Log;

namespace {
constexpr float kHalfPeriod = 4;  // seconds; the pulse repeats every 8
constexpr float kGrey = 0.5f;     // brightness at the top of the pulse
}  // namespace

DH_REFLECT(LightChange) { t.Field("lerpedColor", &LightChange::lerpedColor); }

void LightChange::Start() {
  light_ = gameObject().GetComponent<Light>();
  if (!light_)
    Log::Error("LightChange on '" + gameObject().name() + "': the object has no Light to pulse");
}

void LightChange::Update() {
  // 0 at the start of each period, 4 at its middle; clamped, it is 1 for all but the ends.
  const float p = dh::Mathf::PingPong(world().time().time(), kHalfPeriod);
  const float k = dh::Mathf::Clamp01(p);
  const float g = kGrey * (1 - k);
  lerpedColor = Color(g, g, g, 1);
  if (Light* l = light_.get()) l->color = lerpedColor;
}

}  // namespace duskhouse
