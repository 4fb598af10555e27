// Every sound the game can play, by name: the recipes of the sound catalogue
// (assets/audio/sfx.json: {"sampleRate": 22050, "clips": {"name": {recipe}, ...}}, format in
// Synth.h), each synthesised the first time it is asked for and kept, plus sounds added from
// code. Names compare without case and without folders ("Sound/doorOpen" is "dooropen").
//
// A synthesised sound depends only on its name, recipe and sample rate, and never changes once
// made, so libraries share what they make for the whole process (ClipSharing::Process): a scene
// loaded a second time, or a second World in the same process, synthesises nothing. The audio
// system makes the whole catalogue when a scene has loaded (MakeAll), so that no frame of play
// waits for a sound the first time something plays it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/AudioClip.h"

namespace dh {

// Private: this library synthesises everything itself (tests that compare two syntheses).
enum class ClipSharing { Process, Private };

class ClipLibrary {
 public:
  // `catalogFile` may be missing (then only added sounds exist; one line is logged on the
  // first lookup).
  explicit ClipLibrary(std::string catalogFile, ClipSharing sharing = ClipSharing::Process);
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // Null after one log line per unknown name.
  std::shared_ptr<const AudioClipData> Get(std::string_view name);
  bool Has(std::string_view name);
  void Add(std::shared_ptr<const AudioClipData> clip);
  // Replaces the catalogue with one given as data (tests, tools).
  void SetCatalog(const Json& catalog);
  // The catalogue's names as written there.
  std::vector<std::string> Names();
  // Synthesises every catalogued sound now; returns how many had recipe errors.
  int SynthesizeAll();
  // Makes every catalogued sound not made yet, unless the background thread is making them
  // (then a sound it has not reached is made on the spot by Get, as before).
  void MakeAll();
  // Starts synthesising every catalogued sound on a thread of its own and returns at once (the
  // window build, so that the first frame does not wait ~0.2 s for sounds). Get() takes what
  // the thread has finished and makes a sound the thread has not reached yet itself; the
  // sounds are the same either way. Recipe errors are logged from the caller's thread.
  void SynthesizeAllInBackground();
  int sampleRate() { Load(); return sampleRate_; }

  static std::string Key(std::string_view name);
  // How many sounds have been synthesised in this process, by every library and thread (how a
  // test or a benchmark tells a lookup from a synthesis).
  static long long SynthesesInProcess();

 private:
  void Load();
  struct Recipe {
    std::string name;   // as written in the catalogue
    Json recipe;
    std::string share;  // the key of the process-wide store: name, rate and recipe
  };
  struct Made {
    std::shared_ptr<const AudioClipData> clip;
    bool ok = true;  // false: the recipe had errors (logged when it was synthesised)
  };
  Made Make(const Recipe& r);

  // What the background thread hands over, under its lock.
  struct Background {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const AudioClipData>> done;
    std::vector<std::string> errors;
    int bad = 0;  // recipes with errors, not yet handed over
    bool stop = false;
  };
  // Moves the thread's finished sounds into clips_ and logs its errors; with `wait`, first
  // lets it finish. Returns how many of the sounds handed over had recipe errors.
  int TakeBackground(bool wait);
  void StopBackground();

  std::string file_;
  bool loaded_ = false;
  int sampleRate_ = 22050;
  ClipSharing sharing_;
  std::map<std::string, Recipe> recipes_;  // by key
  std::map<std::string, std::shared_ptr<const AudioClipData>> clips_;  // synthesised
  std::map<std::string, std::shared_ptr<const AudioClipData>> added_;  // from code, never dropped
  std::vector<std::string> unknown_;  // names already reported
  std::shared_ptr<Background> background_;
  std::thread worker_;
};

}  // namespace dh
