// Chapter 2's routes played on the shipped game from the splash with a clean data folder: the
// canoe and the bridge escapes in ghost mode over seeds until every spawn marker has been drawn,
// a classic run that lures the dog with the meat and slips past it while it eats, and a dog
// catch before the dark-key gate is open, which starts the chapter again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplayRoute.h"
#include "autoplay/RouteGame.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "core/World.h"
#include "enemies/DogGrandpa.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"

namespace {

using duskhouse::AutoplayRoute;
using duskhouse::VariblesGlobal;
using Json = nlohmann::json;

// The shipped game, and the way into chapter 2 along a route.
class Game : public dhtest::RouteGame {
 public:
  explicit Game(uint64_t seed) : RouteGame(seed) {}
  // Plays the route from the splash into the chapter's first frame.
  void StartRoute(const char* path) {
    ASSERT_TRUE(route->LoadFile(path));
    ASSERT_TRUE(world->scenes().LoadScene("start"));
    for (int i = 0; i < 60 * 60 && world->scenes().activeSceneName() != "game2"; ++i) Step();
    Step();
    ASSERT_EQ(world->scenes().activeSceneName(), "game2");
  }
};

// The five random items and their marker tags.
const std::pair<const char*, const char*> kRandomItems[] = {
    {"gm_KeyGreen", "GreenKey"}, {"gm_KeyRed", "RedKey"}, {"gm_screwdriver", "SpawnScrewdriver"},
    {"gm_kusachki", "Kusachki"}, {"gm_wheel1", "SpawnWheel"}};

// Adds every marker of the chapter to `all` and the ones the level start put an item on to
// `used`. The markers are gone once used, so they are read from the scene's data (the
// top-level "SpawnMarkers", world positions).
void NoteMarkers(Game& g, std::set<std::string>& all, std::set<std::string>& used) {
  const Json* scene = g.world->scenes().SceneData("game2");
  ASSERT_NE(scene, nullptr);
  const Json* markers = nullptr;
  for (const Json& o : (*scene)["objects"])
    if (o.value("name", "") == "SpawnMarkers") markers = &o["children"];
  ASSERT_NE(markers, nullptr);
  for (const auto& [item, tag] : kRandomItems) {
    const dh::GameObject* go = g.world->Find(item);
    ASSERT_NE(go, nullptr) << item;
    for (const Json& m : *markers) {
      if (m.value("tag", "") != tag) continue;
      const std::string name = m["name"].get<std::string>();
      all.insert(name);
      const dh::Vec3 at(m["position"][0].get<float>(), m["position"][1].get<float>(),
                        m["position"][2].get<float>());
      if (dh::Vec3::Distance(at, go->transform().position()) < 0.05f) used.insert(name);
    }
  }
}

// Plays an escape route over seeds until every marker of the five spawn sets was drawn once;
// each run must end in "final2" with the ending, the achievement and the progress saved.
void PlayEscapeOverEveryMarker(const char* path, int final, int32_t& achievement,
                               int32_t& otherAchievement) {
  std::set<std::string> all, used;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u,
                        17u, 18u, 19u, 20u}) {
    if (!all.empty() && used == all) break;
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(seed);
    g.StartRoute(path);
    if (::testing::Test::HasFatalFailure()) return;
    NoteMarkers(g, all, used);
    g.Play(600);
    EXPECT_TRUE(g.route->finished()) << g.route->failure();
    EXPECT_EQ(g.Scene(), "final2");
    EXPECT_EQ(VariblesGlobal::GameMode, 0) << "ghost mode";
    EXPECT_EQ(VariblesGlobal::game2_Final, final);
    EXPECT_EQ(achievement, 1);
    EXPECT_EQ(otherAchievement, 0) << "the other escape's achievement";
    EXPECT_EQ(VariblesGlobal::Level, 2);
    EXPECT_EQ(VariblesGlobal::Achievement1, 0) << "no car escape in chapter 2";
  }
  EXPECT_EQ(all.size(), 16u);
  for (const std::string& m : all) EXPECT_TRUE(used.count(m)) << m << " never drawn";
}

TEST(Chapter2Routes, TheCanoeEscapeWorksFromEveryMarkerAndSavesTheProgress) {
  PlayEscapeOverEveryMarker("assets/routes/chapter2_canoe_ghost.json", 0,
                            VariblesGlobal::Achievement3, VariblesGlobal::Achievement2);
}

TEST(Chapter2Routes, TheBridgeEscapeWorksFromEveryMarkerAndSavesTheProgress) {
  PlayEscapeOverEveryMarker("assets/routes/chapter2_bridge_ghost.json", 1,
                            VariblesGlobal::Achievement2, VariblesGlobal::Achievement3);
}

// Classic mode: the player leaves the start towards the back door, where the dog still walks
// at the grandpa's heels; it sees him, runs him down and, with the dark-key gate locked, the
// catch loads the chapter again (the opening plays once more, the run state is clean).
TEST(Chapter2Routes, ADogCatchBeforeTheGateIsOpenStartsTheChapterAgain) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(seed);
    g.StartRoute("assets/routes/chapter2_dog_catch_classic.json");
    if (::testing::Test::HasFatalFailure()) return;
    const int loads = g.world->scenes().loadCount();
    bool attacked = false;
    for (int i = 0; i < 60 * 120 && !g.route->finished() && !g.route->failed(); ++i) {
      g.Step();
      const dh::GameObject* dog = g.world->Find("DogGrandPa");
      const auto* d = dog ? dog->GetComponent<duskhouse::DogGrandpa>() : nullptr;
      if (d && d->State == 3) attacked = true;
    }
    EXPECT_TRUE(g.route->finished()) << g.route->failure();
    EXPECT_TRUE(attacked) << "the dog never caught the player";
    EXPECT_EQ(g.Scene(), "game2");
    EXPECT_EQ(g.world->scenes().loadCount(), loads + 1) << "the chapter was not loaded again";
    EXPECT_EQ(VariblesGlobal::GameMode, 1) << "classic mode";
    EXPECT_EQ(VariblesGlobal::Death, 0) << "the new run starts clean";
    const dh::GameObject* gate = g.world->Find("doorKeyDark");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->GetComponent<duskhouse::Door>()->Lock);
    const dh::GameObject* player = g.world->Find("FPSController");
    ASSERT_NE(player, nullptr);
    const dh::GameObject* spawn = g.world->FindIncludingInactive("SpawnPoint");
    ASSERT_NE(spawn, nullptr);
    EXPECT_LT(dh::Vec3::Distance(player->transform().position(), spawn->transform().position()),
              1.5f);
  }
}

// Classic mode: the player waits in the hedged nook while the grandpa and the dog go down the
// yard (the locked gate keeps the dog out by its yard's fence, beside the nook), takes the knife
// and cuts the meat in the smokehouse, steps out towards the dog and drops the meat in its way;
// the dog stops to eat, and the player walks past it down the lane to the gate and back, well
// inside the 12 m all round in which a dog that is not eating sees anyone, and is not caught.
TEST(Chapter2Routes, TheDogLuredWithTheMeatLetsThePlayerPassWhileItEats) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(seed);
    g.StartRoute("assets/routes/chapter2_meat_classic.json");
    if (::testing::Test::HasFatalFailure()) return;
    bool eating = false, caught = false;
    float closest = 1e9f;
    int state = -1;
    for (int i = 0; i < 60 * 300 && !g.route->finished() && !g.route->failed(); ++i) {
      g.Step();
      const dh::GameObject* dog = g.world->Find("DogGrandPa");
      const dh::GameObject* player = g.world->Find("FPSController");
      ASSERT_TRUE(dog && player);
      state = dog->GetComponent<duskhouse::DogGrandpa>()->State;
      if (state == 5) eating = true;
      if (state == 3 || VariblesGlobal::Death > 0) caught = true;
      if (state == 5) {
        dh::Vec3 d = dog->transform().position() - player->transform().position();
        d.y = 0;
        closest = std::min(closest, d.magnitude());
      }
    }
    EXPECT_TRUE(g.route->finished()) << g.route->failure();
    EXPECT_EQ(VariblesGlobal::GameMode, 1) << "classic mode";
    EXPECT_TRUE(eating) << "the dog never ate the meat";
    EXPECT_EQ(state, 5) << "the dog stopped eating before the player was back";
    EXPECT_FALSE(caught);
    EXPECT_LT(closest, 4.0f) << "the player never passed close by the eating dog";
  }
}

}  // namespace
