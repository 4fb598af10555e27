// Persistent preferences: string keys to 32-bit integers or texts, kept in one JSON object in
// "<data folder>/prefs.json".
//
// Use:
//   PlayerPrefs prefs(DataDirectory::Resolve(settings.dataDir));   // loads the file once
//   int coins = prefs.GetInt("Coin");                 // 0 when absent
//   prefs.SetInt("Coin", coins + 10);                 // written to the disk before it returns
// In a World it is installed as a system and found with world.Get<PlayerPrefs>(); it takes
// part in no phase of the frame and needs no World, so tools and tests use it on its own.
//
// Every change is written through at once and atomically (AtomicFile), so a crash never costs
// more than the change being made. A file that does not parse (truncated, garbage, too large) is
// moved to "prefs.json.corrupt.<n>" (the last few kept) with one error line naming the copy, and
// the game starts from defaults. A file that cannot be read (permission denied, an I/O error, a
// folder or FIFO in its place) stays where it is: one line, defaults, and nothing is written
// this session. A number JSON cannot hold (NaN, 1e400) costs only its own key. A value of the
// wrong type (a text where an integer is asked for) reads as the caller's default, with one
// error line per key and process; the stored value is left alone until it is set. When the
// disk refuses a write (read-only, full, larger than the reader accepts), one error line is
// written, the old file stays, and the values stay in memory for the rest of the process.
//
// Main thread only. Not meant for per-frame use: every setter writes the file.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "core/EngineSystem.h"
#include "storage/AtomicFile.h"
#include "storage/JsonFile.h"

namespace dh {

class PlayerPrefs : public EngineSystem {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // `dataDir` is created on the first write.
  explicit PlayerPrefs(std::string dataDir);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each returns whether the change reached the disk; the change is kept in memory anyway.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  const std::string& path() const { return path_; }

  // Tests only: observe or interrupt the steps of every following write.
  void SetWriteHookForTests(AtomicFile::StepHook hook) { hook_ = std::move(hook); }

 private:
  void Load();
  bool Persist();
  void ReportWrongType(std::string_view key, const char* wanted) const;

  std::string dataDir_;
  std::string path_;
  Json values_;
  AtomicFile::StepHook hook_;
  bool writable_ = true;  // false while the file on the disk could not be read or set aside
  mutable std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace dh
