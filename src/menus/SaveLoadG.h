// Saved progress: the look sensitivity, the level marker and the four achievements, kept in
// the save record "save.txt" of the engine's SaveStore and loaded back into VariblesGlobal.
//
// Use:
//   VariblesGlobal::Achievement1 = 1;
//   SaveLoadG::SaveData(world());      // after every change: there is no save at exit
//   SaveLoadG::LoadData(world());      // the consent screen and the first scene do this
// A SaveLoadG component in the first scene the player reaches loads the record when it starts,
// or creates it from the current values when there is none yet.
//
// The record holds "Sensitivity" (a decimal number), then "Level" and "Achievement1" ..
// "Achievement4" (whole numbers). Each key loads on its own: a key that is absent or does not
// parse keeps the value already in memory, the others still load, and the damaged value is
// logged once per process. The record is rewritten after a load only when every key loaded, so
// a damaged key never costs the values that were still good; the next save from play then
// writes the values in memory over the damage.
//
// Failures of the store (no store installed, a failed commit) never stop the game: the values
// in memory stay right for the rest of the process.
#pragma once

#include "core/Component.h"

namespace dh {
class World;
}  // namespace dh

namespace duskhouse {

class SaveLoadG : public dh::Component {
  DH_COMPONENT(SaveLoadG, dh::Component)
 public:
  static constexpr const char* kRecord = "save.txt";
  static constexpr int kKeyCount = 6;
  // The keys in the order they are written and read.
  static const char* const kKeys[kKeyCount];

  // Writes all six values from VariblesGlobal. False when nothing reached the disk.
  static bool SaveData(dh::World& world);
  // Loads every key that is present and parses; rewrites the record when all six did.
  // False when the record could not be opened or some key did not load.
  static bool LoadData(dh::World& world);

  // The same two, as operations scene data can bind.
  void SaveData();
  void LoadData();

  // Loads the record when it exists, else creates it from the current values.
  void Start() override;

  // Tests that need a fresh process forget which damaged values were already logged.
  static void ResetForTests();
};

}  // namespace duskhouse
