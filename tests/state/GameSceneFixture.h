// A small game scene with everything the level start looks for: the hand camera, the code
// text, the canvas, the five item objects with their markers, the meat, the dog, the blocking
// panel and the level start itself.
#pragma once

#include <nlohmann/json.hpp>

namespace dhtest {

struct SpawnSetInfo {
  const char* markerTag;
  const char* item;
};
// In the order the level start places them.
extern const SpawnSetInfo kSpawnSets[5];

struct GameSceneOptions {
  int markersPerSet = 1;
  bool withDog = true;
  bool withMeat = true;
};

// Marker m of set s stands at MarkerPosition(s, m); items start far from every marker, turned
// 30 degrees about y.
nlohmann::json GameScene(const GameSceneOptions& options = {});
float MarkerX(int set, int marker);

}  // namespace dhtest
