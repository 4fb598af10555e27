/*
 * Each test builds a small scene, loads it as "game" or "game2" and steps the world, then reads
 * what GameLoad left in the VariblesGlobal statics and in the scene's objects. Those statics
 * belong to the process and not to a World, so they carry over from one world to the next, and a
 * test has to set GameMode before the load that should see it. Seeded worlds make the random
 * placements and door codes repeatable. The last tests step on in quarter seconds to follow the
 * timer behind the dog's barks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "StateTestSetup.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/TextMesh.h"
#include "state/GameLoad.h"
#include "state/VariblesGlobal.h"
#include "ui/RectTransform.h"

using namespace dh;
using namespace duskhouse;
using dhtest::GameScene;
using dhtest::GameSceneOptions;
using dhtest::kSpawnSets;

namespace {

// Puts the statics back to their start values on both sides of a test, so neither an earlier test
// nor a later one in the same process sees leftovers. The classes are registered first because
// scenes name their components by type, as in "type": "GameLoad".
struct GameLoadTest : ::testing::Test {
  GameLoadTest() {
    dhtest::RegisterStateClasses();
    VariblesGlobal::ResetToStartValues();
  }
  ~GameLoadTest() override { VariblesGlobal::ResetToStartValues(); }

  // Registers the scene, requests it and runs one short frame, after which the results of the load
  // can be read. Set GameMode and install any LogCapture before calling this.
  static void Start(World& w, const char* scene, const GameSceneOptions& o = {}) {
    w.scenes().AddScene(scene, GameScene(o));
    w.scenes().LoadScene(scene);
    w.step(0.02f);
  }
};

// The length and digit checks come before std::stoi, which throws on text that is not a number.
// "0999" fails on its leading zero, "1000" gets through to the range check and fails there, and
// "1001" passes.
bool IsPlainCode(const std::string& s) {
  if (s.size() != 4 || s[0] == '0') return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  const int v = std::stoi(s);
  return v >= 1001 && v <= 9998;
}

TEST_F(GameLoadTest, SecondRunInTheSameProcessStartsClean) {
  World world{WorldConfig{"", true, 7}};
  VariblesGlobal::GameMode = 2;  // a hard run first
  Start(world, "game");
  EXPECT_FLOAT_EQ(VariblesGlobal::SpeedKick, 750);
  // A copy, since the second load overwrites the static and the two codes are compared afterwards.
  const std::string firstCode = VariblesGlobal::CODEnumberGenerate;
  ASSERT_TRUE(IsPlainCode(firstCode)) << firstCode;

  // The run gets far, and the player changes his settings and earns an achievement.
  VariblesGlobal::SelectObject = "Screwdriver";
  VariblesGlobal::SelectObjectOld = "Screwdriver";
  VariblesGlobal::PartPistol = 2;
  VariblesGlobal::Ammo = 3;
  VariblesGlobal::BankaEnergy = 1;
  VariblesGlobal::BankaEnergyTime = 40;
  VariblesGlobal::EnergySpeed = 2;
  VariblesGlobal::CODEnumberGenerateOpen = "OPEN";
  VariblesGlobal::Camera01 = 1;
  VariblesGlobal::Death = 3;
  VariblesGlobal::PlayerHide = 1;
  VariblesGlobal::PauseGame = true;
  VariblesGlobal::ShowADinter = false;
  VariblesGlobal::Sensitivity = 0.55f;
  VariblesGlobal::Achievement2 = 1;
  VariblesGlobal::Level = 1;
  // Not a valid code, so IsPlainCode can pass after the reload only if a new code was written.
  VariblesGlobal::CODEnumberGenerate = "stale";
  // Back through the menus: classic this time.
  VariblesGlobal::GameMode = 1;
  // The scene is still registered from Start, so the same world just loads it again, as a player
  // returning from the menus would.
  world.scenes().LoadScene("game");
  world.step(0.02f);

  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_EQ(VariblesGlobal::SelectObjectOld, "");
  EXPECT_EQ(VariblesGlobal::PartPistol, 0);
  EXPECT_EQ(VariblesGlobal::Ammo, 0);
  EXPECT_EQ(VariblesGlobal::BankaEnergy, 0);
  EXPECT_EQ(VariblesGlobal::BankaEnergyTime, 0);
  EXPECT_EQ(VariblesGlobal::EnergySpeed, 0);
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "CLOSE");
  EXPECT_EQ(VariblesGlobal::Camera01, 0);
  EXPECT_EQ(VariblesGlobal::Death, 0);
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_FALSE(VariblesGlobal::PauseGame);
  EXPECT_TRUE(VariblesGlobal::ShowADinter);
  EXPECT_TRUE(IsPlainCode(VariblesGlobal::CODEnumberGenerate))
      << VariblesGlobal::CODEnumberGenerate;
  EXPECT_NE(VariblesGlobal::CODEnumberGenerate, firstCode);
  EXPECT_FLOAT_EQ(VariblesGlobal::SpeedKick, 350);  // not the hard run's 750

  // From here on come the values that must survive a load: the player's setting, the chosen mode,
  // the achievement and the level.
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.55f);
  EXPECT_EQ(VariblesGlobal::GameMode, 1);
  EXPECT_EQ(VariblesGlobal::Achievement2, 1);
  EXPECT_EQ(VariblesGlobal::Level, 1);
  // The hand camera is switched off and on again, and left on.
  Camera* cam = world.Find("CameraFPS")->GetComponent<Camera>();
  EXPECT_TRUE(cam->enabled());
}

TEST_F(GameLoadTest, CatchForceFollowsTheMode) {
  const struct {
    int mode;
    float kick;
  } cases[] = {{0, 350}, {1, 350}, {2, 750}, {3, 250}};
  for (const auto& c : cases) {
    World world{WorldConfig{"", true, 1}};
    // No mode expects -1, so a load that failed to set the force could not pass on the value left
    // by the previous case. Modes 0 and 1 both expect 350 and would otherwise hide that.
    VariblesGlobal::SpeedKick = -1;
    VariblesGlobal::GameMode = c.mode;
    Start(world, "game");
    EXPECT_FLOAT_EQ(VariblesGlobal::SpeedKick, c.kick) << "mode " << c.mode;
  }
}

TEST_F(GameLoadTest, ItemsLandOnTheirMarkersAndNoMarkerRemains) {
  struct Case {
    int markers;
    int runs;
  };
  // One marker leaves no choice, so three runs are enough. With three markers, 60 even draws would
  // miss a given marker with odds of (2/3)^60, about 3 in 10^11, so every marker should turn up.
  for (const Case c : {Case{1, 3}, Case{3, 60}}) {
    std::set<int> hit[5];
    for (int run = 0; run < c.runs; ++run) {
      // A different seed for each run, 100 upwards, varies the placement while keeping a failure
      // repeatable.
      World world{WorldConfig{"", true, static_cast<uint64_t>(100 + run)}};
      GameSceneOptions o;
      o.markersPerSet = c.markers;
      Start(world, "game", o);
      for (int s = 0; s < 5; ++s) {
        GameObject* item = world.Find(kSpawnSets[s].item);
        ASSERT_NE(item, nullptr);
        const Vec3 p = item->transform().position();
        // Stays -1 when the item is on none of its set's markers. That value also enters the set
        // of hits, where it would count as an extra place.
        int on = -1;
        for (int m = 0; m < c.markers; ++m)
          if (p == Vec3(dhtest::MarkerX(s, m), 1, 0)) on = m;
        EXPECT_GE(on, 0) << kSpawnSets[s].item << " at " << p.x << "," << p.y << "," << p.z;
        hit[s].insert(on);
        // The item keeps its own rotation.
        EXPECT_NEAR(item->transform().eulerAngles().y, 30, 1e-3) << kSpawnSets[s].item;
        EXPECT_TRUE(world.FindGameObjectsWithTag(kSpawnSets[s].markerTag).empty())
            << kSpawnSets[s].markerTag;
      }
    }
    for (int s = 0; s < 5; ++s)
      EXPECT_EQ(hit[s].size(), static_cast<size_t>(c.markers))
          << kSpawnSets[s].item << " with " << c.markers << " markers";
  }
}

TEST_F(GameLoadTest, DoorCodeIsAlwaysFourDigitsFrom1001To9998) {
  // One world serves all the loads, so its random stream runs on from code to code. A new world
  // with the same seed each time would repeat the first draw.
  World world{WorldConfig{"", true, 3}};
  world.scenes().AddScene("game", GameScene());
  // Both start outside the valid range on the far side, so the first code replaces them both.
  int lowest = 10000, highest = 0;
  for (int run = 0; run < 3000; ++run) {
    world.scenes().LoadScene("game");
    world.step(0.02f);
    const std::string& code = VariblesGlobal::CODEnumberGenerate;
    ASSERT_TRUE(IsPlainCode(code)) << "run " << run << ": '" << code << "'";
    // The code the keypad wants is the one written in the world.
    ASSERT_EQ(world.Find("textcode")->GetComponent<TextMesh>()->text, code) << "run " << run;
    lowest = std::min(lowest, std::stoi(code));
    highest = std::max(highest, std::stoi(code));
  }
  // The draws spread over the whole range, up to its very ends.
  EXPECT_LT(lowest, 1001 + 30);
  // Each end allows 30 of the 8998 codes, here 9969 to 9998. Even draws would miss such a band
  // 3000 times in a row with odds of about 1 in 22000, and the fixed seed keeps the result the
  // same on every run.
  EXPECT_GT(highest, 9998 - 30);
}

TEST_F(GameLoadTest, UnseededRunsGetTheirOwnCodes) {
  std::set<std::string> codes;
  for (int run = 0; run < 3; ++run) {
    // With the flag false the world is not seeded. Two equal codes among the three still pass; the
    // set shrinks to one entry only if all three match.
    World world{WorldConfig{"", false, 0}};
    Start(world, "game");
    codes.insert(VariblesGlobal::CODEnumberGenerate);
  }
  // Three runs drawing the same code would take odds of one in eighty million.
  EXPECT_GT(codes.size(), 1u);
}

TEST_F(GameLoadTest, ChapterTwoRemembersTheMeatAndKeepsItsPanel) {
  const struct {
    const char* scene;
    bool panelKept;
    Vec3 meat;
  } cases[] = {{"game", false, Vec3()}, {"game2", true, Vec3(3, 0.5f, -4)}};
  for (const auto& c : cases) {
    // The meat's place is a static, so without this reset a case could read the value an earlier
    // one stored. Chapter one is expected to leave it at the zero start value.
    VariblesGlobal::ResetToStartValues();
    World world{WorldConfig{"", true, 1}};
    Start(world, c.scene);
    EXPECT_EQ(world.Find("PanelBlock") != nullptr, c.panelKept) << c.scene;
    EXPECT_EQ(VariblesGlobal::game2_meatCoor, c.meat) << c.scene;
  }
}

TEST_F(GameLoadTest, MissingSceneObjectsAreReportedAndTheRestStillHappens) {
  World world{WorldConfig{"", true, 1}};
  // Only the red key and its marker are complete here. The meat, the camera, the green markers and
  // the code text are absent, and each absence must be logged without stopping the key's move from
  // (0, -50, 0) to (4, 0, 4) or the drawing of the code.
  world.scenes().AddScene("game2", Json::parse(R"({"objects": [
    {"name": "LevelStart", "components": [{"type": "GameLoad"}]},
    {"name": "gm_KeyRed", "position": [0, -50, 0]},
    {"name": "RedSpot", "tag": "RedKey", "position": [4, 0, 4]}]})"));
  // Must exist before the step that carries out the load, or the errors would go by uncaught.
  LogCapture log;
  world.scenes().LoadScene("game2");
  world.step(0.02f);
  EXPECT_TRUE(log.HasError("gm_meat"));
  EXPECT_TRUE(log.HasError("CameraFPS"));
  EXPECT_TRUE(log.HasError("GreenKey"));
  EXPECT_TRUE(log.HasError("textcode"));
  EXPECT_EQ(world.Find("gm_KeyRed")->transform().position(), Vec3(4, 0, 4));
  EXPECT_TRUE(IsPlainCode(VariblesGlobal::CODEnumberGenerate));
}

TEST_F(GameLoadTest, ModeIconOnlyOutsideClassicAndAlwaysOneUnderTheCanvas) {
  const struct {
    int mode;
    const char* icon;  // null: none
  } cases[] = {{0, "icoGhost"}, {1, nullptr}, {2, "icoDevil"}, {3, "IcoChick"}};
  const char* const allIcons[] = {"icoGhost", "icoDevil", "IcoChick"};
  for (const auto& c : cases) {
    World world{WorldConfig{"", true, 1}};
    VariblesGlobal::GameMode = c.mode;
    LogCapture log;
    Start(world, "game");
    EXPECT_TRUE(log.errors.empty())
        << "mode " << c.mode << ": " << (log.errors.empty() ? "" : log.errors[0]);
    Transform& canvas = world.Find("Canvas")->transform();
    EXPECT_EQ(canvas.childCount(), c.icon ? 1 : 0) << "mode " << c.mode;
    for (const char* name : allIcons) {
      GameObject* icon = world.Find(name);
      // The null test comes first because a std::string cannot be built from a null pointer, which
      // is what mode 1 has.
      const bool expected = c.icon && std::string(c.icon) == name;
      // Checks presence and absence alike: in mode 2 icoDevil must be found and the other two must
      // not.
      ASSERT_EQ(icon != nullptr, expected) << "mode " << c.mode << ", " << name;
      if (!icon) continue;
      EXPECT_EQ(icon->transform().parent(), &canvas) << name;
      // Laid out by the canvas: the resource's top-left place, whatever it was built at.
      ASSERT_NE(icon->GetComponent<RectTransform>(), nullptr) << name;
      EXPECT_EQ(icon->GetComponent<RectTransform>()->anchoredPosition(), Vec2(72, -72)) << name;
    }
  }
}

// The frames (of 0.25 s, counted from the first) on which a new bark appears.
// Each new bark must be heard as it appears.
std::vector<int> BarkFrames(World& w, int frames, Vec3* barkPosition = nullptr,
                            Quat* barkRotation = nullptr) {
  std::vector<int> out;
  Ref<GameObject> last;
  for (int f = 1; f <= frames; ++f) {
    w.step(0.25f);
    GameObject* bark = w.Find("soundDogVoice");
    // A bark can be found for many frames while it lives, so it counts only when it differs from
    // the last one seen.
    if (bark && bark != last.get()) {
      out.push_back(f);
      last = bark;
      AudioSource* voice = bark->GetComponent<AudioSource>();
      EXPECT_TRUE(voice && voice->isPlaying()) << "bark on frame " << f;
      // The outputs keep the place and rotation of the latest bark, and stay untouched if there
      // was none.
      if (barkPosition) *barkPosition = bark->transform().position();
      if (barkRotation) *barkRotation = bark->transform().rotation();
    }
  }
  return out;
}

TEST_F(GameLoadTest, DogBarksFifteenAndThirtyEightSecondsIntoEveryFiftySecondCycleInChapterTwo) {
  World world{WorldConfig{"", true, 1}};
  AudioSystem::Install(world);
  world.scenes().AddScene("game2", GameScene());
  // Start is not used here, since its extra 0.02 s frame would run the timer ahead: 60 further
  // frames would then reach 15.02 s and the first bark would come on frame 60 instead of 61.
  world.scenes().LoadScene("game2");
  Vec3 at;
  // Deliberately not the identity, so the check below proves that a bark's rotation was written
  // here.
  Quat rot = Quat::Euler(10, 20, 30);
  // Frame n ends with TimeAll = 0.25 n: above 15 first on frame 61, above 38 on 153; above 50
  // on frame 201, which starts the next cycle from 0.
  const std::vector<int> barks = BarkFrames(world, 400, &at, &rot);
  EXPECT_EQ(barks, (std::vector<int>{61, 153, 201 + 61, 201 + 153}));
  EXPECT_EQ(at, Vec3(-6, 0, 8));  // at the dog
  EXPECT_EQ(rot, Quat::identity());
  // Each bark removes itself by its own timer.
  EXPECT_EQ(world.Find("soundDogVoice"), nullptr);
}

TEST_F(GameLoadTest, NoBarkInChapterOneNorWithoutTheDog) {
  const struct {
    const char* scene;
    bool withDog;
  } cases[] = {{"game", true}, {"game2", false}};
  for (const auto& c : cases) {
    World world{WorldConfig{"", true, 1}};
    GameSceneOptions o;
    o.withDog = c.withDog;
    world.scenes().AddScene(c.scene, GameScene(o));
    world.scenes().LoadScene(c.scene);
    LogCapture log;
    EXPECT_TRUE(BarkFrames(world, 270).empty()) << c.scene;
    EXPECT_TRUE(log.errors.empty()) << c.scene;
    // The cycle still runs: 270 frames are 67.5 s, one reset at 50.25 s and, without the dog,
    // the first bark of the second cycle counted as played.
    const GameLoad* load = world.Find("LevelStart")->GetComponent<GameLoad>();
    // The reset falls on frame 201, leaving 69 frames, or 17.25 s. That is past the 15 s mark but
    // short of 38, hence a state of 1 in chapter two and 0 in chapter one, where the state does
    // not advance.
    EXPECT_FLOAT_EQ(load->TimeAll, 0.25f * (270 - 201)) << c.scene;
    EXPECT_EQ(load->StateSoundDog, c.scene == std::string("game2") ? 1 : 0) << c.scene;
  }
}

}  // namespace
