// Routes played on the game as the executable runs it: the shipped start flow from a clean
// data folder, a walk around a wall to a pickup and its tap on a small fixture, and routes
// that must fail with the step named.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>
#include <string>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplayRoute.h"
#include "autoplay/RouteGame.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "core/World.h"
#include "state/VariblesGlobal.h"

namespace {

using duskhouse::AutoplayRoute;
using Json = nlohmann::json;

using Game = dhtest::RouteGame;

TEST(AutoplayRoute, TheShippedMenuRouteReachesChapterOneFromACleanDataFolder) {
  Game g;
  ASSERT_TRUE(g.route->LoadFile("assets/routes/menu_to_chapter1.json"));
  ASSERT_TRUE(g.world->scenes().LoadScene("start"));
  g.Play(60);
  EXPECT_TRUE(g.route->finished()) << g.route->failure();
  EXPECT_FALSE(g.route->failed());
  EXPECT_EQ(g.route->exitCode(), 0);
  EXPECT_EQ(g.world->scenes().activeSceneName(), "game");
  EXPECT_TRUE(g.world->app().quitRequested()) << "a route that ends asks the app to quit";
}

// The two catch routes from the splash: in classic mode the granny's catch knocks the player
// down and he comes to at "SpawnPoint" with the catch counted; in hard mode the same catch ends
// the run in "badend", whose death panel leads back to the main menu.
TEST(AutoplayRoute, TheShippedCatchRoutesEndInTheRespawnAndAtTheDeathPanel) {
  struct Case {
    const char* route;
    int mode;
    const char* endScene;
  } cases[] = {{"assets/routes/chapter1_catch_classic.json", 1, "game"},
               {"assets/routes/chapter1_catch_hard.json", 2, "main"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    Game g;
    ASSERT_TRUE(g.route->LoadFile(c.route));
    ASSERT_TRUE(g.world->scenes().LoadScene("start"));
    bool sawPanel = false;
    for (float t = 0; t < 240 && !g.route->finished() && !g.route->failed(); t += 1 / 60.0f) {
      g.world->step(1 / 60.0f);
      sawPanel = sawPanel || g.world->Find("mPanelDead") != nullptr;
    }
    EXPECT_TRUE(g.route->finished()) << g.route->failure();
    EXPECT_EQ(g.route->exitCode(), 0);
    EXPECT_EQ(g.world->scenes().activeSceneName(), c.endScene);
    EXPECT_EQ(duskhouse::VariblesGlobal::GameMode, c.mode);
    EXPECT_EQ(duskhouse::VariblesGlobal::Death, 1) << "one catch";
    EXPECT_EQ(duskhouse::VariblesGlobal::PlayerHide, 0) << "let go at the respawn";
    EXPECT_EQ(duskhouse::VariblesGlobal::tCanvasBlood, 0);
    EXPECT_EQ(sawPanel, c.mode == 2) << "the death panel only ends a hard run";
    if (c.mode == 1) {
      const dh::GameObject* player = g.world->Find("FPSController");
      const dh::GameObject* spawn = g.world->Find("SpawnPoint");
      ASSERT_TRUE(player && spawn);
      EXPECT_LT(dh::Vec3::Distance(player->transform().position(), spawn->transform().position()),
                1.0f);
    } else {
      EXPECT_EQ(duskhouse::VariblesGlobal::BadEndNumber, 0) << "the granny's ending";
    }
  }
}

// Chapter 1 in ghost mode from the splash to the car driving off into "final": the plank over the broken
// floor, the tablet's code on the keypad, the jerrycan from the crate, the loft's crowbar on
// the grate, both wheels, the green key, the screwdriver on the safe, the car key. Seeds place
// the five random items: seeds are tried in turn, each only up to its level start, until every
// marker of theirs has been drawn; then a few of them that between them draw every marker
// play the whole route, and each must drive off.
class CarRoute {
 public:
  // The game of `seed` at its level start, the route loaded; false (with a failure) if not.
  static bool Start(Game& g) {
    EXPECT_TRUE(g.route->LoadFile("assets/routes/chapter1_car_ghost.json"));
    EXPECT_TRUE(g.world->scenes().LoadScene("start"));
    for (int i = 0; i < 60 * 60 && g.world->scenes().activeSceneName() != "game"; ++i)
      g.world->step(1 / 60.0f);
    g.world->step(1 / 60.0f);
    EXPECT_EQ(g.world->scenes().activeSceneName(), "game");
    return g.world->scenes().activeSceneName() == "game";
  }
  // The markers the five random items lie on, and every marker of their sets into `all` (the
  // markers go once they are used, so they are read from the scene's data: top-level
  // "SpawnMarkers", world positions).
  static std::set<std::string> Drawn(Game& g, std::set<std::string>& all) {
    static const std::pair<const char*, const char*> kItems[] = {
        {"gm_KeyGreen", "GreenKey"}, {"gm_KeyRed", "RedKey"},
        {"gm_screwdriver", "SpawnScrewdriver"}, {"gm_kusachki", "Kusachki"},
        {"gm_wheel1", "SpawnWheel"}};
    std::set<std::string> drawn;
    const Json* scene = g.world->scenes().SceneData("game");
    if (!scene) return drawn;
    const Json* markers = nullptr;
    for (const Json& o : (*scene)["objects"])
      if (o.value("name", "") == "SpawnMarkers") markers = &o["children"];
    if (!markers) return drawn;
    for (const auto& [item, tag] : kItems) {
      const dh::GameObject* go = g.world->Find(item);
      if (!go) continue;
      for (const Json& m : *markers) {
        if (m.value("tag", "") != tag) continue;
        const std::string name = m["name"].get<std::string>();
        all.insert(name);
        const dh::Vec3 at(m["position"][0].get<float>(), m["position"][1].get<float>(),
                          m["position"][2].get<float>());
        if (dh::Vec3::Distance(at, go->transform().position()) < 0.05f) drawn.insert(name);
      }
    }
    return drawn;
  }
};

TEST(AutoplayRoute, TheChapterOneCarRouteEscapesFromEveryMarkerAndSavesTheProgress) {
  constexpr uint64_t kMaxSeed = 200;
  std::set<std::string> allMarkers, seen;
  std::map<uint64_t, std::set<std::string>> draws;
  for (uint64_t seed = 1; seed <= kMaxSeed && (allMarkers.empty() || seen != allMarkers);
       ++seed) {
    SCOPED_TRACE(seed);
    Game g(seed);
    ASSERT_TRUE(CarRoute::Start(g));
    const std::set<std::string> drawn = CarRoute::Drawn(g, allMarkers);
    ASSERT_EQ(drawn.size(), 5u) << "each random item lies on one of its markers";
    draws[seed] = drawn;
    seen.insert(drawn.begin(), drawn.end());
  }
  ASSERT_EQ(allMarkers.size(), 15u);
  ASSERT_EQ(seen, allMarkers) << "some marker is never drawn in " << kMaxSeed << " seeds";
  // The fewest runs: each time the seed that draws the most markers not yet covered.
  std::vector<uint64_t> chosen;
  std::set<std::string> covered;
  while (covered != allMarkers) {
    uint64_t best = 0;
    size_t gain = 0;
    for (const auto& [seed, drawn] : draws) {
      size_t n = 0;
      for (const std::string& m : drawn) n += covered.count(m) ? 0 : 1;
      if (n > gain) gain = n, best = seed;
    }
    ASSERT_GT(gain, 0u);
    chosen.push_back(best);
    covered.insert(draws[best].begin(), draws[best].end());
  }
  EXPECT_GE(chosen.size(), 3u) << "no seed draws every marker: several routes are played";
  for (uint64_t seed : chosen) {
    SCOPED_TRACE(seed);
    Game g(seed);
    ASSERT_TRUE(CarRoute::Start(g));
    std::set<std::string> unused;
    EXPECT_EQ(CarRoute::Drawn(g, unused), draws[seed]) << "a seed draws the same markers again";
    g.Play(900);
    ASSERT_TRUE(g.route->finished()) << g.route->failure();
    EXPECT_EQ(g.world->scenes().activeSceneName(), "final");
    EXPECT_EQ(duskhouse::VariblesGlobal::GameMode, 0) << "ghost mode";
    EXPECT_EQ(duskhouse::VariblesGlobal::CODEnumberGenerateOpen, "OPEN");
    EXPECT_EQ(duskhouse::VariblesGlobal::carKoleso, 2);
    EXPECT_EQ(duskhouse::VariblesGlobal::carBenzin, 1);
    EXPECT_EQ(duskhouse::VariblesGlobal::Achievement1, 1);
    EXPECT_EQ(duskhouse::VariblesGlobal::Level, 1);
  }
}

// A floor, a wall between the player and the axe, the player rig and the HUD.
Json WallScene() {
  auto box = [](const char* name, Json pos, Json size) {
    return Json{{"name", name}, {"static", true}, {"position", pos},
                {"components", {{{"type", "BoxCollider"}, {"size", size}}}}};
  };
  return Json{
      {"objects",
       {box("Ground", {0, -0.5, 0}, {30, 1, 30}), box("Wall", {0, 1.5, 4}, {8, 3, 0.4}),
        {{"prefab", "Player/FPSController"}, {"position", {0, 0.98, 0}}, {"rotation", {0, 0, 0}}},
        {{"prefab", "UI/HUD"}},
        {{"name", "gm_axe"},
         {"position", {1, 0.9, 9}},
         {"components",
          {{{"type", "BoxCollider"}, {"size", {0.6, 0.6, 0.6}}}, {{"type", "Axe"}}}}}}}};
}

TEST(AutoplayRoute, WalksRoundAWallAlongTheNavmeshAndTakesThePickupWithATap) {
  Game g;
  g.world->scenes().AddScene("walls", WallScene());
  ASSERT_TRUE(g.world->scenes().LoadScene("walls"));
  g.world->step(1 / 60.0f);
  const Json route = {
      {"route", "around the wall"},
      {"steps",
       {{{"walkTo", "gm_axe"}, {"radius", 2}, {"timeout", 30}},
        {{"tap", "gm_axe"}},
        {{"expect", {{"absent", "gm_axe"}}}, {"timeout", 1}},
        {{"expect", {{"field", "BoxCollider.size"}, {"on", "Wall"}, {"equals", {8, 3, 0.4}}}},
         {"timeout", 0}}}}};
  ASSERT_TRUE(g.route->Load(route, "fixture"));
  g.Play(40);
  EXPECT_TRUE(g.route->finished()) << g.route->failure();
  EXPECT_EQ(duskhouse::VariblesGlobal::SelectObject, "Axe");
  dh::GameObject* player = g.world->Find("FPSController");
  ASSERT_NE(player, nullptr);
  EXPECT_GT(player->transform().position().z, 4.5f) << "the player went round the wall";
}

// A loose board (no part of the navmesh) stands across the way, right in front of the axe: the
// path runs through it, and from behind it the axe cannot be seen. The walk goes round the
// board to a place the axe shows from, and the tap takes it.
TEST(AutoplayRoute, APickupHiddenBehindALooseBoardIsWalkedRoundToAndTaken) {
  Game g;
  auto box = [](const char* name, Json pos, Json size, bool fixed) {
    return Json{{"name", name}, {"static", fixed}, {"position", pos},
                {"components", {{{"type", "BoxCollider"}, {"size", size}}}}};
  };
  g.world->scenes().AddScene(
      "board",
      Json{{"objects",
            {box("Ground", {0, -0.5, 0}, {30, 1, 30}, true),
             box("Board", {0, 1.0, 5.0}, {2.4, 2.0, 0.1}, false),
             {{"prefab", "Player/FPSController"}, {"position", {0, 0.98, 0}}, {"rotation", {0, 0, 0}}},
             {{"prefab", "UI/HUD"}},
             {{"name", "gm_axe"},
              {"position", {0, 0.3, 5.6}},
              {"components",
               {{{"type", "BoxCollider"}, {"size", {0.6, 0.6, 0.6}}}, {{"type", "Axe"}}}}}}}});
  ASSERT_TRUE(g.world->scenes().LoadScene("board"));
  g.world->step(1 / 60.0f);
  const Json route = {{"route", "round the board"},
                      {"steps",
                       {{{"walkTo", "gm_axe"}, {"radius", 2.5}, {"timeout", 30}},
                        {{"tap", "gm_axe"}},
                        {{"expect", {{"absent", "gm_axe"}}}, {"timeout", 1}}}}};
  ASSERT_TRUE(g.route->Load(route, "fixture"));
  g.Play(40);
  EXPECT_TRUE(g.route->finished()) << g.route->failure();
  EXPECT_EQ(duskhouse::VariblesGlobal::SelectObject, "Axe");
  const dh::Vec3 at = g.world->Find("FPSController")->transform().position();
  EXPECT_GT(std::fabs(at.x), 1.0f) << "beside the board, not behind it";
}

TEST(AutoplayRoute, AFailedExpectationStopsTheRouteNamingTheStep) {
  struct Case {
    const char* name;
    Json steps;
    size_t failedStep;  // 1-based, as the message counts
    const char* message;
  } cases[] = {
      {"scene",
       {{{"wait", 0.1}}, {{"expect", {{"scene", "nowhere"}}}, {"timeout", 0.5}}, {{"wait", 9}}},
       2,
       "step 2 (expect {\"scene\":\"nowhere\"}): not so after 0.5 s; the scene is 'fixture'"},
      {"object", {{{"expect", {{"object", "Ghost"}}}, {"timeout", 0.2}}}, 1,
       "no active object 'Ghost' in 'fixture'"},
      {"ui button", {{{"tapUi", "ButtonNowhere"}, {"timeout", 0.2}}}, 1,
       "step 1 (tapUi 'ButtonNowhere'): no active UI object of that name"},
      {"walk without player", {{{"walkTo", "Box"}}}, 1, "no player 'FPSController'"},
      {"pref", {{{"expect", {{"pref", "Level"}, {"equals", 1}}}, {"timeout", 0}}}, 1,
       "'Level' is not saved"},
      {"save record", {{{"expect", {{"saved", "Level"}, {"equals", 1}}}, {"timeout", 0}}}, 1,
       "'Level' is not saved in 'save.txt'"},
      {"global", {{{"expect", {{"global", "Death"}, {"equals", 1}}}, {"timeout", 0}}}, 1,
       "Death is 0"},
      {"near", {{{"expect", {{"near", "Box"}, {"of", "Far"}, {"within", 2.5}}}, {"timeout", 0}}}, 1,
       "'Far' is 3.00 m from it"},
      {"beyond", {{{"expect", {{"near", "Box"}, {"of", "Far"}, {"beyond", 3.5}}}, {"timeout", 0}}},
       1, "'Far' is 3.00 m from it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    g.world->scenes().AddScene(
        "fixture", Json{{"objects", {{{"name", "Box"}, {"position", {0, 0, 0}}},
                                     {{"name", "Far"}, {"position", {0, 3, 0}}}}}});
    ASSERT_TRUE(g.world->scenes().LoadScene("fixture"));
    ASSERT_TRUE(g.route->Load(Json{{"route", "fixture"}, {"steps", c.steps}}, "fixture"));
    g.Play(5);
    ASSERT_TRUE(g.route->failed());
    EXPECT_FALSE(g.route->finished());
    EXPECT_EQ(g.route->exitCode(), 1);
    EXPECT_EQ(g.route->currentStep() + 1, c.failedStep);
    EXPECT_NE(g.route->failure().find(c.message), std::string::npos) << g.route->failure();
    EXPECT_EQ(g.route->failure().rfind("autoplay: fixture step ", 0), 0u) << g.route->failure();
    EXPECT_TRUE(g.world->app().quitRequested());
    ASSERT_FALSE(g.log.errors.empty());
    EXPECT_EQ(g.log.errors.back(), g.route->failure());
  }
}

TEST(AutoplayRoute, ARunThatEndsBeforeTheRouteIsAFailure) {
  Game g;
  g.world->scenes().AddScene("fixture", Json{{"objects", Json::array()}});
  ASSERT_TRUE(g.world->scenes().LoadScene("fixture"));
  ASSERT_TRUE(g.route->Load(Json{{"route", "long"}, {"steps", {{{"wait", 30}}}}}, "fixture"));
  g.Play(1);
  EXPECT_FALSE(g.route->failed());
  EXPECT_FALSE(g.route->finished());
  EXPECT_EQ(g.route->exitCode(), 1) << "a frame limit that cuts the route short is no pass";
  EXPECT_EQ(g.route->currentStep(), 0u);
}

TEST(AutoplayRoute, MalformedRoutesAreRefusedWholeAndInputScriptsAreNotRoutes) {
  Game g;
  EXPECT_FALSE(AutoplayRoute::IsRoute(Json{{"steps", Json::array()}}));
  EXPECT_TRUE(AutoplayRoute::IsRoute(Json{{"route", "x"}, {"steps", Json::array()}}));
  const Json bad[] = {
      Json{{"route", "x"}},
      Json{{"route", "x"}, {"steps", {{{"wait", -1}}}}},
      Json{{"route", "x"}, {"steps", {{{"fly", "away"}}}}},
      Json{{"route", "x"}, {"steps", {{{"wait", 1}}, {{"expect", {{"colour", "red"}}}}}}},
      Json{{"route", "x"}, {"steps", {{{"expect", {{"field", "NoSuchClass.x"}, {"on", "a"},
                                                   {"equals", 1}}}}}}},
      Json{{"route", "x"}, {"steps", {{{"walkTo", "a"}, {"radius", 0}}}}},
      Json{{"route", "x"}, {"steps", {{{"expect", {{"global", "NoSuchField"}, {"equals", 1}}}}}}},
      Json{{"route", "x"}, {"steps", {{{"expect", {{"near", "a"}, {"within", 1},
                                                   {"beyond", 2}}}}}}},
  };
  for (const Json& doc : bad) {
    SCOPED_TRACE(doc.dump());
    const size_t errors = g.log.errors.size();
    EXPECT_FALSE(g.route->Load(doc, "bad.json"));
    EXPECT_EQ(g.route->stepCount(), 0u);
    EXPECT_EQ(g.log.errors.size(), errors + 1);
  }
  EXPECT_FALSE(g.route->LoadFile("no/such/route.json"));
}

TEST(AutoplayRoute, InputStepsPlayTheInputScriptFormatFromTheStepStart) {
  Game g;
  g.world->scenes().AddScene("walls", WallScene());
  ASSERT_TRUE(g.world->scenes().LoadScene("walls"));
  g.world->step(1 / 60.0f);
  const Json route = {{"route", "raw input"},
                      {"steps",
                       {{{"wait", 0.5}},
                        {{"input", {{{"at", 0}, {"joystick", {0, 1}}},
                                    {{"at", 1}, {"joystick", {0, 0}}}}}}}}};
  ASSERT_TRUE(g.route->Load(route, "fixture"));
  g.Play(5);
  EXPECT_TRUE(g.route->finished()) << g.route->failure();
  const float z = g.world->Find("FPSController")->transform().position().z;
  // A second of the stick forward at 4 m/s, stopped by the wall's near face at z 3.8.
  EXPECT_GT(z, 2.0f);
  EXPECT_LT(z, 3.5f);
}

}  // namespace
