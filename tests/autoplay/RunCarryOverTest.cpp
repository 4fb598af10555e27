// A run cut short leaves nothing on the next one: whatever way it ended (the menu button, a
// catch in hard mode, an escape) and whichever chapter comes next, the overlays, the duct's
// button latch, the sightings, a pending drop and the grandpa's alarm are gone, while the
// settings, mode and progress the game keeps on purpose keep their values.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/RouteGame.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "enemies/HumanPa.h"
#include "state/VariblesGlobal.h"
#include "ui/Image.h"

namespace {

using duskhouse::HumanPa;
using VG = duskhouse::VariblesGlobal;

struct WayOut {
  const char* name;
  int mode;
  const char* scene[2];  // the scene the run leaves for, from chapter 1 and from chapter 2
};

void StepSeconds(dhtest::RouteGame& g, float seconds) {
  for (float t = 0; t < seconds; t += 1 / 60.0f) g.Step();
}

// Whether the object is up: found under the UI root, inactive ones included.
bool Active(dhtest::RouteGame& g, const char* name) {
  const dh::GameObject* canvas = g.world->Find("Canvas");
  const dh::Transform* t = canvas ? canvas->transform().Find(name) : nullptr;
  return t && t->gameObject().activeInHierarchy();
}

TEST(RunCarryOver, TheNextRunShowsNothingTheLastLeftAndKeepsWhatIsKeptOnPurpose) {
  const WayOut ways[] = {{"menu button", 1, {"main", "main"}},
                         {"catch in hard mode", 2, {"badend", "badend"}},
                         {"escape", 1, {"final", "final2"}}};
  const char* chapters[] = {"game", "game2"};
  for (const WayOut& way : ways) {
    for (int from = 0; from < 2; ++from) {
      for (const char* next : chapters) {
        SCOPED_TRACE(std::string(way.name) + " from " + chapters[from] + " to " + next);
        dhtest::RouteGame g;
        VG::GameMode = way.mode;
        ASSERT_TRUE(g.world->scenes().LoadScene(chapters[from]));
        StepSeconds(g, 0.5f);
        // Kept on purpose: settings, mode, progress, endings, the keypad's digits, the ad latch.
        VG::Sensitivity = 0.65f;
        VG::Level = 2;
        VG::Achievement1 = VG::Achievement2 = VG::Achievement3 = VG::Achievement4 = 1;
        VG::BadEndNumber = 1;
        VG::game2_Final = 1;
        VG::CODEnumber = "42";
        VG::ADcounter = 1;
        // Left up by the moment the run ends: mid-catch, inside the duct, seen, alarmed.
        VG::tCanvasBlood = 1;
        VG::tCanvasUpDown = 1;
        VG::PlayerHide = 1;
        VG::MaSee = VG::PaSee = VG::DogSee = 1;
        VG::ActionDropDown = 1;
        HumanPa::State2 = 1;
        HumanPa::CameraPosition = false;

        ASSERT_TRUE(g.world->scenes().LoadScene(way.scene[from]));
        StepSeconds(g, 0.5f);
        ASSERT_EQ(g.Scene(), way.scene[from]);
        ASSERT_TRUE(g.world->scenes().LoadScene(next));
        g.Step();
        g.Step();
        ASSERT_EQ(g.Scene(), next);
        ASSERT_NE(g.world->Find("FPSController"), nullptr);

        // Chapter 1's opening puts the blood overlay up itself; chapter 2 has none.
        const bool opening = std::string(next) == "game";
        EXPECT_EQ(VG::tCanvasBlood, opening ? 1 : 0);
        EXPECT_EQ(Active(g, "CanvasBlood"), opening);
        EXPECT_EQ(VG::tCanvasUpDown, 0);
        EXPECT_TRUE(Active(g, "icoDownUp")) << "the crouch and stand buttons are back";
        const dh::GameObject* stick = g.world->Find("Fixed Joystick");
        ASSERT_NE(stick, nullptr);
        EXPECT_TRUE(stick->GetComponent<dh::Image>()->enabled()) << "the stick is drawn";
        EXPECT_EQ(VG::PlayerHide, 0);
        EXPECT_EQ(VG::MaSee + VG::PaSee + VG::DogSee, 0);
        EXPECT_EQ(VG::ActionDropDown, 0);
        EXPECT_EQ(HumanPa::State2, 0) << "no alarm carried over";

        EXPECT_FLOAT_EQ(VG::Sensitivity, 0.65f);
        EXPECT_EQ(VG::GameMode, way.mode);
        EXPECT_EQ(VG::Level, 2);
        EXPECT_EQ(VG::Achievement1 + VG::Achievement2 + VG::Achievement3 + VG::Achievement4, 4);
        EXPECT_EQ(VG::BadEndNumber, 1);
        EXPECT_EQ(VG::game2_Final, 1);
        EXPECT_EQ(VG::CODEnumber, "42");
        EXPECT_EQ(VG::ADcounter, 1);
      }
    }
  }
}

}  // namespace
