// The picture brightness: the settings panel's slider sets the engine's brightness, the step
// is kept in the preferences and the next run starts with it; a bad saved value is the middle.
#include <gtest/gtest.h>

#include "autoplay/RouteGame.h"
#include "core/GameObject.h"
#include "menus/BrightnessSetting.h"
#include "storage/PlayerPrefs.h"
#include "ui/Slider.h"

using duskhouse::BrightnessSetting;

namespace {

TEST(BrightnessSetting, TheSliderSetsItAndTheNextRunStartsWithIt) {
  std::string dir;
  {
    dhtest::RouteGame g;
    dir = g.dir.path();
    dh::World& w = *g.world;
    BrightnessSetting::Load(w);
    EXPECT_FLOAT_EQ(w.app().brightness(), 0.5f) << "the middle by default: the picture as drawn";
    ASSERT_TRUE(w.scenes().LoadScene("game"));
    g.Step();
    w.SendMessage("IcoSetup", "ShowSetup");
    g.Step();
    g.Step();
    dh::GameObject* go = w.Find("SliderBrightness");
    ASSERT_NE(go, nullptr);
    dh::Slider* slider = go->GetComponent<dh::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), BrightnessSetting::kDefaultStep);
    ASSERT_NE(w.Find("CalibrationMark"), nullptr) << "the calibration picture is beside it";
    slider->SetValue(15);
    EXPECT_FLOAT_EQ(w.app().brightness(), 0.75f);
    // The next run, on the same data folder.
    dh::World next(dh::WorldConfig{});
    dh::PlayerPrefs& prefs = next.Install(std::make_unique<dh::PlayerPrefs>(dir));
    EXPECT_EQ(prefs.GetInt(BrightnessSetting::kPrefsKey), 15);
    BrightnessSetting::Load(next);
    EXPECT_FLOAT_EQ(next.app().brightness(), 0.75f);

    prefs.SetInt(BrightnessSetting::kPrefsKey, 99);
    BrightnessSetting::Load(next);
    EXPECT_FLOAT_EQ(next.app().brightness(), 0.5f) << "out of range: the middle";
    EXPECT_TRUE(g.log.HasError("brightness"));
  }
}

}  // namespace
