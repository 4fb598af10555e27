// The game as the executable runs it, for route tests: every class and engine system on the
// shipped assets, a data folder of its own, a fixed seed, and an AutoplayRoute installed.
// The game's shared statics are reset on the way in and out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/AutoplayRoute.h"
#include "core/Log.h"
#include "core/World.h"
#include "platform/storage/TempDir.h"

namespace dhtest {

class RouteGame {
 public:
  explicit RouteGame(uint64_t seed = 11);
  ~RouteGame();

  void Step() { world->step(1 / 60.0f); }
  // Steps until the route has passed or failed, or `maxSeconds` of game time.
  void Play(float maxSeconds);
  std::string Scene() const { return world->scenes().activeSceneName(); }

  dh::test::TempDir dir;
  dh::LogCapture log;
  std::unique_ptr<dh::World> world;
  duskhouse::AutoplayRoute* route = nullptr;
};

}  // namespace dhtest
