// One round of the save loop shared by the helper process and the test that checks its files.
#pragma once

#include <string>

#include "storage/JsonFile.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"

namespace dh::reliability {

inline const char* kRecord = "save.txt";

inline std::string NameFor(int round) { return "玩家" + std::to_string(round); }

// A float with a short decimal form that differs from one round to the next.
inline float SensitivityFor(int round) { return static_cast<float>(round % 1000) / 1000.0f; }

inline bool SaveRound(PlayerPrefs& prefs, SaveStore& store, int round) {
  if (!prefs.SetInt("Coin", round)) return false;
  if (!prefs.SetString("Name", NameFor(round))) return false;
  if (!store.OpenWrite(kRecord)) return false;
  return store.SetInt("Level", round) && store.SetInt("Achievement1", round) &&
         store.SetFloat("Sensitivity", SensitivityFor(round)) && store.Commit();
}

}  // namespace dh::reliability
