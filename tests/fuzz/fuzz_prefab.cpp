// Prefab files: instantiated by path, by a scene object that names the prefab (with overrides),
// and as inline object data; then a few frames run.
#include "FuzzSupport.h"
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dh::fuzz::QuietLog();
  dh::fuzz::RegisterOnce();
  nlohmann::json prefab;
  if (!dh::fuzz::ParseObject(data, size, prefab)) return 0;
  dh::World world;
  world.resources().Add("Fuzz/Thing", prefab);
  world.scenes().AddScene(
      "fuzz", nlohmann::json::parse(R"({"objects":[{"name":"Holder","children":[
                                          {"prefab":"Fuzz/Thing","name":"Copy","active":true}]}]})"));
  world.scenes().LoadScene("fuzz");
  world.step(0.02f);
  world.Instantiate("Fuzz/Thing");
  world.InstantiateData(prefab, "fuzz");
  for (int i = 0; i < 2; ++i) world.step(0.02f);
  return 0;
}
