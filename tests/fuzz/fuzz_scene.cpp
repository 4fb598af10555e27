// Scene files: any object loads as a scene (bad parts logged and skipped) and runs a few
// frames, with the UI components the menus use available to it.
#include "FuzzSupport.h"
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dh::fuzz::QuietLog();
  dh::fuzz::RegisterOnce();
  nlohmann::json scene;
  if (!dh::fuzz::ParseObject(data, size, scene)) return 0;
  dh::World world;
  world.scenes().AddScene("fuzz", std::move(scene));
  world.scenes().LoadScene("fuzz");
  for (int i = 0; i < 3; ++i) world.step(0.02f);
  world.StateHash();
  return 0;
}
