/*
 * Builds the whole game around one seed and drives it at a fixed 60 steps a second. The
 * constructor clears the process-wide state before the world exists, and `Play` then steps until
 * the route or the time ends.
 */
#include "autoplay/RouteGame.h"

#include "engine/Engine.h"
#include "game/GameComponents.h"

namespace dhtest {

RouteGame::RouteGame(uint64_t seed) {
  duskhouse::ResetProcessState();
  duskhouse::RegisterAllComponents();
  dh::WorldConfig config;  // assets: $DH_ASSETS, else ./assets (the tests run in the repo)
  config.seeded = true;
  config.seed = seed;
  world = std::make_unique<dh::World>(config);
  dh::EngineOptions options;
  options.dataDir = dir.path();
  dh::InstallEngineSystems(*world, options);
  route = &world->Install<duskhouse::AutoplayRoute>(
      std::make_unique<duskhouse::AutoplayRoute>(*world));
}

RouteGame::~RouteGame() {
  // Destroyed by hand, since as a member it would outlive this body and be torn down after the
  // reset.
  world.reset();
  duskhouse::ResetProcessState();
}

void RouteGame::Play(float maxSeconds) {
  for (float t = 0; t < maxSeconds && !route->finished() && !route->failed(); t += 1 / 60.0f)
    Step();
}

}  // namespace dhtest
