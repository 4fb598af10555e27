/*
 * Turns a slider step into a 0..1 brightness for the engine and keeps the step in the preferences.
 * Load applies the saved step, Start moves the slider to the engine's current brightness, and
 * SetBrightness applies and saves each change.
 */
#include "menus/BrightnessSetting.h"

#include <charconv>

#include "core/Application.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"
#include "storage/PlayerPrefs.h"
#include "ui/Slider.h"

namespace duskhouse {

DH_REFLECT(BrightnessSetting) { t.Op("SetBrightness", &BrightnessSetting::SetBrightness); }

float BrightnessSetting::StepToBrightness(int step) {
  if (step < 0) step = 0;
  if (step > kSteps) step = kSteps;
  // The cast comes before the division, or integer division would give 0 for each step below
  // kSteps; step 5 gives 0.25.
  return static_cast<float>(step) / kSteps;
}

void BrightnessSetting::Load(dh::World& world) {
  const dh::PlayerPrefs* prefs = world.Get<dh::PlayerPrefs>();
  int step = prefs ? prefs->GetInt(kPrefsKey, kDefaultStep) : kDefaultStep;
  // An out-of-range step falls back to the middle instead of being clamped: 25 becomes 10, not 20.
  // The stored value is left as it is.
  if (step < 0 || step > kSteps) {
    dh::Log::Error("prefs: brightness step " + std::to_string(step) + " is outside 0.." +
                   std::to_string(kSteps) + "; the middle step is used");
    step = kDefaultStep;
  }
  world.app().SetBrightness(StepToBrightness(step));
}

void BrightnessSetting::Start() {
  if (dh::Slider* slider = gameObject().GetComponentInChildren<dh::Slider>())
    slider->SetValueWithoutNotify(world().app().brightness() * kSteps);
}

void BrightnessSetting::SetBrightness(std::string_view text) {
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: ec catches text with no number, end catches a tail as in "7x". Either
  // way brightness and preference stay unchanged.
  if (ec != std::errc() || end != text.data() + text.size()) return;
  const int step = static_cast<int>(value + 0.5f);
  world().app().SetBrightness(StepToBrightness(step));
  if (dh::PlayerPrefs* prefs = world().Get<dh::PlayerPrefs>())
    prefs->SetInt(kPrefsKey, step < 0 ? 0 : (step > kSteps ? kSteps : step));
}

}  // namespace duskhouse
