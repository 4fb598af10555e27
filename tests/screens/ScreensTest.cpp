// What the player sees of the shipped scenes, drawn through the window renderer: each shot
// must show its Chinese texts as glyph strokes in their own rectangles and a lit world behind
// them (many brightness levels, not a black or flat frame). The thresholds sit well below what
// the scenes draw and well above what a blank, black or text-less frame gives.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "autoplay/AutoplayRoute.h"
#include "core/GameObject.h"
#include "state/VariblesGlobal.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace screentest {
namespace {

using duskhouse::VariblesGlobal;

// Least share of a shot's world pixels above near-black, least number of brightness levels and
// least spread of brightness: a lit room or yard at night clears them by far, a black, flat or
// one-colour frame does not.
constexpr double kMinLitShare = 0.06;
constexpr int kMinLevels = 5;
constexpr double kMinSpread = 6;

struct Shot {
  const char* name;
  const char* scene;
  std::function<void()> before;             // global state the scene is entered with
  std::function<void(GameScreen&)> after;   // run once the scene is up (a route, say)
  float worldAt;                            // seconds after load when the world is checked
  const char* waitFor;                      // object that must be up for the text shot
  float waitSeconds;                        // at most this long after the world shot
  std::vector<const char*> texts;           // UI texts that must read on that shot
};

// One UI text on the last shot: Chinese characters in the label, and in its rectangle ink of
// its colour laid out as glyph strokes.
void ExpectReadable(const GameScreen& s, const char* object, const std::string& shot) {
  SCOPED_TRACE(shot + " / " + object);
  const dh::GameObject* go = s.world->Find(object);
  ASSERT_NE(go, nullptr) << "no active text object";
  const auto* text = go->GetComponent<dh::Text>();
  ASSERT_NE(text, nullptr);
  const int chinese = ChineseCount(text->text);
  EXPECT_GE(chinese, 1) << "label '" << text->text << "' holds no Chinese";
  const PixelBox box = s.BoxOf(object);
  ASSERT_FALSE(box.empty()) << "the label is off screen";
  const dh::Color c = text->drawColor();
  const Rgb colour{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                   static_cast<int>(c.b * 255)};
  const TextInk ink = MeasureInk(s.image, box, colour);
  // A glyph of height f pixels covers some f*f/8 pixels with its strokes, and each of its rows
  // crosses a stroke edge at least twice; a third of that is asked for.
  const double glyph = text->fontSize * static_cast<double>(s.image.h) / 720.0;
  const double glyphs = chinese;
  EXPECT_GE(ink.ink, glyphs * glyph * glyph / 24) << "too little ink of the text's colour";
  EXPECT_LE(ink.ink, ink.pixels * 0.6) << "the rectangle is a flat fill, not text";
  EXPECT_GE(ink.rows, glyph * 0.3) << "the ink does not span a line of glyphs";
  EXPECT_GE(ink.transitions, glyphs * glyph * 0.6) << "no stroke structure";
}

void ExpectLit(const Image& img, const std::string& shot) {
  SCOPED_TRACE(shot);
  const LitStats lit = MeasureLight(img, WholeFrame(img));
  EXPECT_GE(lit.litShare, kMinLitShare);
  EXPECT_GE(lit.levels, kMinLevels);
  EXPECT_GE(lit.lumaSpread, kMinSpread);
}

// Walks the player from the bench towards the bedroom wardrobe: the hiding hint of its volume
// goes up as a notice.
void WalkToWardrobe(GameScreen& s) {
  auto& route = s.world->Install<duskhouse::AutoplayRoute>(
      std::make_unique<duskhouse::AutoplayRoute>(*s.world));
  const nlohmann::json doc = {
      {"route", "walk into the wardrobe hint"},
      {"steps",
       {{{"expect", {{"object", "FPSController"}}}, {"timeout", 2}},
        {{"walkTo", "WardrobeBedroom"}, {"radius", 1.2}, {"sight", false}, {"timeout", 20}}}}};
  route.SetQuitAtEnd(false);
  ASSERT_TRUE(route.Load(doc, "screens"));
}

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

// The home page opens on the day's sign-in; the player closes it to see the page itself.
void CloseSignIn(GameScreen& s) {
  s.Run(1);
  dh::GameObject* close = s.world->Find("关闭签到");
  ASSERT_NE(close, nullptr);
  ASSERT_NE(close->GetComponent<dh::Button>(), nullptr);
  close->GetComponent<dh::Button>()->Press();
}

class SceneShot : public ::testing::TestWithParam<Shot> {};

TEST_P(SceneShot, ShowsChineseTextAndLitGeometry) {
  const Shot& shot = GetParam();
  GameScreen s;  // starts from the process's start values
  if (!s.opened) GTEST_SKIP() << "no GL window (SDL offscreen driver)";
  if (shot.before) shot.before();
  ASSERT_TRUE(s.Load(shot.scene));
  if (shot.after) shot.after(s);
  s.Run(shot.worldAt);
  ExpectLit(s.ShootWorld(), std::string(shot.name) + " world");
  s.Keep(std::string(shot.name) + "_world");
  if (shot.waitFor) {
    ASSERT_TRUE(s.RunUntil([&] { return s.world->Find(shot.waitFor) != nullptr; },
                           shot.waitSeconds))
        << shot.waitFor << " never came up";
  }
  s.Run(0.5f);  // past any fade-in
  s.Shoot();
  s.Keep(shot.name);
  for (const char* t : shot.texts) ExpectReadable(s, t, shot.name);
}

std::string ShotName(const ::testing::TestParamInfo<Shot>& info) { return info.param.name; }

void GhostMode() { VariblesGlobal::GameMode = 0; }

INSTANTIATE_TEST_SUITE_P(
    Shipped, SceneShot,
    ::testing::Values(
        Shot{"MainMenu", "main", nullptr, nullptr, 1, nullptr, 0,
             {"TextTitle", "TextStart", "TextSetting"}},
        Shot{"Chapter1Opening", "game", GhostMode, nullptr, 2, "Chapter1", 6, {"Chapter1"}},
        Shot{"Chapter1Notice", "game", GhostMode, WalkToWardrobe, 1, "infoboxText", 60,
             {"infoboxText"}},
        Shot{"GrannyDeathPanel", "badend",
             [] {
               VariblesGlobal::GameMode = 2;
               VariblesGlobal::BadEndNumber = 0;
             },
             nullptr, 8, "mPanelDead", 17, {"TextCaught", "TextGameOver"}},
        Shot{"GrandpaBadEnding", "badend",
             [] {
               VariblesGlobal::GameMode = 2;
               VariblesGlobal::BadEndNumber = 1;
             },
             nullptr, 8, "mPanelDead", 17, {"TextCaught", "TextGameOver"}},
        Shot{"Chapter2Opening", "game2", GhostMode, nullptr, 3, "Chapter2", 16, {"Chapter2"}},
        Shot{"CanoeEnding", "final2", [] { VariblesGlobal::game2_Final = 0; }, nullptr, 5,
             "Panel1", 15, {"FinishText", "Caption"}},
        Shot{"CarEnding", "final", nullptr, nullptr, 3, "FinishText", 25, {"FinishText", "Caption"}},
        Shot{"CharacterViewer", "infocharacter", nullptr, nullptr, 1, nullptr, 0,
             {"Title", "TextBack", "TextMa", "TextPa", "TextDog"}},
        Shot{"HomePage", "Home", nullptr, CloseSignIn, 1, nullptr, 0, {"TextTitle", "TextHint"}}),
    ShotName);

}  // namespace
}  // namespace screentest
