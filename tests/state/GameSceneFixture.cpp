/*
 * Builds the test scene's JSON from a run of fixed objects, two optional ones and five spawn sets.
 * A nested loop adds each set's item and then its markers, and marker positions come from a
 * formula that tests can call as well to predict where an item should land.
 */
#include "GameSceneFixture.h"

namespace dhtest {

const SpawnSetInfo kSpawnSets[5] = {
    {"GreenKey", "gm_KeyGreen"},
    {"RedKey", "gm_KeyRed"},
    {"SpawnScrewdriver", "gm_screwdriver"},
    {"Kusachki", "gm_kusachki"},
    {"SpawnWheel", "gm_wheel1"},
};

// Set 2, marker 1 stands at 20 + 2 + 1 = 23. Positions are distinct up to five markers a set;
// marker 5 of set 0 would share x = 11 with marker 0 of set 1.
float MarkerX(int set, int marker) { return 10.0f * set + 2.0f * marker + 1.0f; }

nlohmann::json GameScene(const GameSceneOptions& o) {
  using nlohmann::json;
  json objects = json::array();
  objects.push_back(
      {{"name", "FPSController"},
       {"children", json::array({{{"name", "CameraFPS"},
                                  {"components", json::array({{{"type", "Camera"}}})}}})}});
  objects.push_back({{"name", "textcode"},
                     {"components", json::array({{{"type", "TextMesh"}, {"text", "0000"}}})}});
  objects.push_back({{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}});
  objects.push_back({{"name", "PanelBlock"}});
  if (o.withMeat) objects.push_back({{"name", "gm_meat"}, {"position", {3, 0.5, -4}}});
  if (o.withDog) objects.push_back({{"name", "DogGrandPa"}, {"position", {-6, 0, 8}}});
  // The bound must match the length of kSpawnSets.
  for (int s = 0; s < 5; ++s) {
    objects.push_back(
        {{"name", kSpawnSets[s].item}, {"position", {0, -50, 0}}, {"rotation", {0, 30, 0}}});
    for (int m = 0; m < o.markersPerSet; ++m)
      objects.push_back(
          {{"name", std::string(kSpawnSets[s].markerTag) + "Spot" + std::to_string(m)},
           {"tag", kSpawnSets[s].markerTag},
           {"position", {MarkerX(s, m), 1, 0}}});
  }
  objects.push_back(
      {{"name", "LevelStart"}, {"components", json::array({{{"type", "GameLoad"}}})}});
  return {{"objects", objects}};
}

}  // namespace dhtest
