// The level start of the game scenes "game" and "game2": one instance per scene. When the
// scene starts it clears the run state of VariblesGlobal, so that a second run in the same
// process starts clean, places five key items at randomly chosen markers, draws the run's door
// code and writes it into the world, and shows the game mode's icon. While the scene runs it
// plays the dog's bark 15 and 38 seconds into every 50-second cycle, in "game2" only.
//
// The scene must hold "CameraFPS", "textcode", the five item objects with at least one marker
// each, "Canvas" and, in "game2", "gm_meat"; a missing one is logged as a content error and
// its step is skipped.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"

namespace dh {
class GameObject;
}  // namespace dh

namespace duskhouse {

class GameLoad : public dh::Component {
  DH_COMPONENT(GameLoad, Component)
 public:
  // The markers of the spawn set being placed; empty outside the level start.
  std::vector<dh::GameObject*> respawns;
  int SelectSpawn = 0;    // index of the marker chosen for that set
  std::string sceneName;  // the active scene at start: "game" or "game2"
  int StateSoundDog = 0;  // 0 no bark yet in this cycle, 1 first bark played, 2 both played
  float TimeAll = 0;      // seconds into the current 50-second bark cycle

  void Start() override;
  void Update() override;

  // One draw from the engine's generator, min inclusive, max exclusive. Seeded by --seed (and
  // in tests), unpredictably otherwise, so every run gets its own door code.
  int RandomNumber(int min, int max);

 private:
  void PlaceSpawnSets();
  void ShowModeIcon();
  void Bark();
};

}  // namespace duskhouse
