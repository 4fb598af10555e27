/*
 * Turns sound recipes into samples, on demand or ahead of time, and caches the results by a folded
 * name. SetCatalog fills recipes_, from which Get, SynthesizeAll or a worker thread makes clips;
 * sounds added from code sit in their own map and win over recipes. The worker uses copies and a
 * locked hand-over state, and its clips enter clips_ through TakeBackground on the caller's
 * thread. The library's own maps have no lock, so one library must not be used from two threads at
 * once.
 */
#include "audio/ClipLibrary.h"

#include <atomic>
#include <cctype>
#include <unordered_map>

#include "audio/Synth.h"
#include "core/JsonReader.h"
#include "core/Log.h"

namespace dh {

namespace {
// What every library of the process has synthesised, by name, rate and recipe. Entries are
// never removed: the catalogue is a few megabytes of samples and lives as long as the game.
struct SharedClips {
  std::mutex lock;
  // The flag beside the clip tells whether its recipe was free of errors, so a later library gets
  // the same verdict without synthesising.
  std::unordered_map<std::string, std::pair<std::shared_ptr<const AudioClipData>, bool>> clips;
};
std::atomic<long long> gSyntheses{0};

SharedClips& Shared() {
  static SharedClips shared;
  return shared;
}

// Synthesises one recipe; recipe errors go to `error`.
template <class OnError>
std::pair<std::shared_ptr<const AudioClipData>, bool> Synthesize(const std::string& name, const Json& recipe, int rate,
                                                                 OnError&& error) {
  auto data = std::make_shared<AudioClipData>();
  data->name = name;
  data->sampleRate = rate;
  const bool ok = SynthesizeClip(recipe, data->name, rate, data->samples, error);
  gSyntheses.fetch_add(1, std::memory_order_relaxed);
  return {std::move(data), ok};
}

// The process-wide sound for `share`, synthesised here when no library has made it yet.
template <class OnError>
std::pair<std::shared_ptr<const AudioClipData>, bool> MakeShared(const std::string& share, const std::string& name,
                                                                 const Json& recipe, int rate, OnError&& error) {
  SharedClips& shared = Shared();
  {
    std::lock_guard<std::mutex> hold(shared.lock);
    if (auto it = shared.clips.find(share); it != shared.clips.end()) return it->second;
  }
  // Synthesis runs outside the lock so that other threads can look up clips meanwhile. Two threads
  // may then make the same sound; emplace keeps the first, and both return that one object.
  auto made = Synthesize(name, recipe, rate, error);
  std::lock_guard<std::mutex> hold(shared.lock);
  return shared.clips.emplace(share, made).first->second;  // another thread's, if it came first
}
}  // namespace

ClipLibrary::ClipLibrary(std::string catalogFile, ClipSharing sharing) : file_(std::move(catalogFile)), sharing_(sharing) {}

ClipLibrary::~ClipLibrary() { StopBackground(); }

long long ClipLibrary::SynthesesInProcess() { return gSyntheses.load(std::memory_order_relaxed); }

std::string ClipLibrary::Key(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string k(name);
  // The cast matters because tolower is undefined for negative char values, which bytes outside
  // ASCII can be.
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

void ClipLibrary::Load() {
  if (loaded_) return;
  // Set before the read, so a missing or broken catalogue is reported once and not read again at
  // the next lookup.
  loaded_ = true;
  const JsonRead r = JsonReader::ReadFile(file_);
  if (r.file == FileStatus::NotFound) {
    Log::Error("sound catalogue " + Log::Printable(file_) + " is missing: only sounds made in code will play");
    return;
  }
  if (!r.ok()) {
    Log::Error("sound catalogue " + r.error + ": only sounds made in code will play");
    return;
  }
  SetCatalog(r.value);
}

void ClipLibrary::SetCatalog(const Json& catalog) {
  StopBackground();  // its sounds were of the old catalogue
  loaded_ = true;
  recipes_.clear();
  clips_.clear();  // sounds added from code stay (added_)
  unknown_.clear();
  if (!catalog.is_object()) {
    Log::Error("sound catalogue: expected {\"sampleRate\": n, \"clips\": {...}}");
    return;
  }
  if (auto sr = catalog.find("sampleRate"); sr != catalog.end()) {
    if (sr->is_number_integer() && sr->get<int>() >= 8000 && sr->get<int>() <= 96000) sampleRate_ = sr->get<int>();
    else Log::Error("sound catalogue: 'sampleRate' must be a whole number from 8000 to 96000; using 22050");
  }
  auto clips = catalog.find("clips");
  if (clips == catalog.end() || !clips->is_object()) {
    Log::Error("sound catalogue: 'clips' must be an object of recipes by name");
    return;
  }
  for (const auto& item : clips->items()) {
    const std::string key = Key(item.key());
    if (recipes_.count(key)) {
      Log::Error("sound catalogue: '" + item.key() + "' is there twice (names ignore case)");
      continue;
    }
    // The last string joins name, rate and recipe text, so libraries share a sound when all three
    // match; a changed recipe under an old name gets its own entry.
    recipes_[key] = {item.key(), item.value(), item.key() + '\n' + std::to_string(sampleRate_) + '\n' + item.value().dump()};
  }
}

ClipLibrary::Made ClipLibrary::Make(const Recipe& r) {
  auto logError = [](std::string_view e) { Log::Error(e); };
  auto made = sharing_ == ClipSharing::Process ? MakeShared(r.share, r.name, r.recipe, sampleRate_, logError)
                                               : Synthesize(r.name, r.recipe, sampleRate_, logError);
  return {std::move(made.first), made.second};
}

// Tries the cheapest source first: sounds from code, clips already made, clips the worker has
// finished, and last a synthesis on the spot. It does not wait for the worker, so a sound still
// queued there is made here. A clip whose recipe had errors is cached too, which saves the next
// call from trying again.
std::shared_ptr<const AudioClipData> ClipLibrary::Get(std::string_view name) {
  Load();
  std::string key = Key(name);
  if (auto a = added_.find(key); a != added_.end()) return a->second;
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second;
  if (background_) {
    TakeBackground(false);
    it = clips_.find(key);
    if (it != clips_.end()) return it->second;
  }
  auto r = recipes_.find(key);
  if (r == recipes_.end()) {
    for (const std::string& u : unknown_)
      if (u == key) return nullptr;
    unknown_.push_back(key);
    Log::Error("no sound named '" + std::string(name) + "' in " + file_);
    return nullptr;
  }
  return clips_[key] = Make(r->second).clip;
}

bool ClipLibrary::Has(std::string_view name) {
  Load();
  const std::string key = Key(name);
  return added_.count(key) || recipes_.count(key);
}

void ClipLibrary::Add(std::shared_ptr<const AudioClipData> clip) {
  if (!clip) return;
  // std::move is a mere cast, so clip->name is still readable for the key; the pointer moves when
  // the assignment runs. An earlier sound with the same key is replaced.
  added_[Key(clip->name)] = std::move(clip);
}

std::vector<std::string> ClipLibrary::Names() {
  Load();
  std::vector<std::string> names;
  for (const auto& [key, r] : recipes_) names.push_back(r.name);
  return names;
}

int ClipLibrary::SynthesizeAll() {
  Load();
  int bad = background_ ? TakeBackground(true) : 0;
  for (const auto& [key, r] : recipes_) {
    if (clips_.count(key)) continue;
    Made made = Make(r);
    if (!made.ok) ++bad;
    clips_[key] = std::move(made.clip);
  }
  return bad;
}

void ClipLibrary::MakeAll() {
  Load();
  if (background_) {
    // Takes what the worker has finished and returns without waiting; Get picks up or makes the
    // rest.
    TakeBackground(false);
    return;
  }
  SynthesizeAll();
}

void ClipLibrary::SynthesizeAllInBackground() {
  Load();
  if (background_) return;  // already under way (or done)
  struct Job {
    std::string key, name;
    Json recipe;
    std::string share;
  };
  std::vector<Job> jobs;
  for (const auto& [key, r] : recipes_)
    if (!clips_.count(key)) jobs.push_back({key, r.name, r.recipe, sharing_ == ClipSharing::Process ? r.share : std::string()});
  if (jobs.empty()) return;
  background_ = std::make_shared<Background>();
  // The thread owns its copies of the recipes and shares only the hand-over state.
  worker_ = std::thread([state = background_, jobs = std::move(jobs), rate = sampleRate_]() {
    for (const Job& job : jobs) {
      {
        // Tested before each clip, so StopBackground waits for one synthesis at most.
        std::lock_guard<std::mutex> hold(state->lock);
        if (state->stop) return;
      }
      std::vector<std::string> errors;
      // Errors are collected here and logged later by the thread that calls TakeBackground.
      auto keep = [&errors](std::string_view e) { errors.emplace_back(e); };
      // An empty share marks a library that keeps its sounds to itself; a real share string
      // contains newlines and so is not empty.
      auto [data, ok] = job.share.empty() ? Synthesize(job.name, job.recipe, rate, keep)
                                          : MakeShared(job.share, job.name, job.recipe, rate, keep);
      std::lock_guard<std::mutex> hold(state->lock);
      if (!ok) ++state->bad;
      state->done.emplace(job.key, std::move(data));
      for (std::string& e : errors) state->errors.push_back(std::move(e));
    }
  });
}

int ClipLibrary::TakeBackground(bool wait) {
  if (!background_) return 0;
  if (wait && worker_.joinable()) worker_.join();
  std::map<std::string, std::shared_ptr<const AudioClipData>> done;
  std::vector<std::string> errors;
  int bad = 0;
  {
    // Swapping keeps the lock short and leaves the shared state empty, so each clip, error and bad
    // count is taken once.
    std::lock_guard<std::mutex> hold(background_->lock);
    done.swap(background_->done);
    errors.swap(background_->errors);
    std::swap(bad, background_->bad);
  }
  for (auto& [key, clip] : done) clips_.emplace(key, std::move(clip));  // made here first: kept
  for (const std::string& e : errors) Log::Error(e);
  return bad;
}

// Ends the worker and drops results not yet taken. The flag is set first to cut the job list
// short. The join must come before worker_ is assigned again or destroyed, since either ends the
// program while the thread is joinable. The reset lets SynthesizeAllInBackground start anew.
void ClipLibrary::StopBackground() {
  if (!background_) return;
  {
    std::lock_guard<std::mutex> hold(background_->lock);
    background_->stop = true;
  }
  if (worker_.joinable()) worker_.join();
  background_.reset();
}

}  // namespace dh
