// Every sound the game can play, by name: the recipes of the sound catalogue
// (assets/audio/sfx.json: {"sampleRate": 22050, "clips": {"name": {recipe}, ...}}, format in
// Synth.h), each synthesised the first time it is asked for and kept, plus sounds added from
// code. Names compare without case and without folders ("Sound/doorOpen" is "dooropen").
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

class ClipLibrary {
 public:
  // `catalogFile` may be missing (then only added sounds exist; one line is logged on the
  // first lookup).
  explicit ClipLibrary(std::string catalogFile);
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
  // Starts synthesising every catalogued sound on a thread of its own and returns at once (the
  // window build, so that the first frame does not wait ~0.2 s for sounds). Get() takes what
  // the thread has finished and makes a sound the thread has not reached yet itself; the
  // sounds are the same either way. Recipe errors are logged from the caller's thread.
  void SynthesizeAllInBackground();
  int sampleRate() { Load(); return sampleRate_; }

  static std::string Key(std::string_view name);

 private:
  void Load();
  std::shared_ptr<const AudioClipData> Make(const std::string& key);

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
  std::map<std::string, std::pair<std::string, Json>> recipes_;  // key -> (name, recipe)
  std::map<std::string, std::shared_ptr<const AudioClipData>> clips_;  // synthesised
  std::map<std::string, std::shared_ptr<const AudioClipData>> added_;  // from code, never dropped
  std::vector<std::string> unknown_;  // names already reported
  std::shared_ptr<Background> background_;
  std::thread worker_;
};

}  // namespace dh
