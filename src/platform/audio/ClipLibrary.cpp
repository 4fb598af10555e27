#include "audio/ClipLibrary.h"

#include <cctype>

#include "audio/Synth.h"
#include "core/JsonReader.h"
#include "core/Log.h"

namespace dh {

ClipLibrary::ClipLibrary(std::string catalogFile) : file_(std::move(catalogFile)) {}

ClipLibrary::~ClipLibrary() { StopBackground(); }

std::string ClipLibrary::Key(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string k(name);
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

void ClipLibrary::Load() {
  if (loaded_) return;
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
    recipes_[key] = {item.key(), item.value()};
  }
}

std::shared_ptr<const AudioClipData> ClipLibrary::Make(const std::string& key) {
  auto r = recipes_.find(key);
  if (r == recipes_.end()) return nullptr;
  auto data = std::make_shared<AudioClipData>();
  data->name = r->second.first;
  data->sampleRate = sampleRate_;
  SynthesizeClip(r->second.second, data->name, sampleRate_, data->samples, [](std::string_view e) { Log::Error(e); });
  return data;
}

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
  auto made = Make(key);
  if (!made) {
    for (const std::string& u : unknown_)
      if (u == key) return nullptr;
    unknown_.push_back(key);
    Log::Error("no sound named '" + std::string(name) + "' in " + file_);
    return nullptr;
  }
  clips_[key] = made;
  return made;
}

bool ClipLibrary::Has(std::string_view name) {
  Load();
  const std::string key = Key(name);
  return added_.count(key) || recipes_.count(key);
}

void ClipLibrary::Add(std::shared_ptr<const AudioClipData> clip) {
  if (!clip) return;
  added_[Key(clip->name)] = std::move(clip);
}

std::vector<std::string> ClipLibrary::Names() {
  Load();
  std::vector<std::string> names;
  for (const auto& [key, r] : recipes_) names.push_back(r.first);
  return names;
}

int ClipLibrary::SynthesizeAll() {
  Load();
  int bad = background_ ? TakeBackground(true) : 0;
  for (const auto& [key, r] : recipes_) {
    if (clips_.count(key)) continue;
    auto data = std::make_shared<AudioClipData>();
    data->name = r.first;
    data->sampleRate = sampleRate_;
    if (!SynthesizeClip(r.second, data->name, sampleRate_, data->samples, [](std::string_view e) { Log::Error(e); })) ++bad;
    clips_[key] = std::move(data);
  }
  return bad;
}

void ClipLibrary::SynthesizeAllInBackground() {
  Load();
  if (background_) return;  // already under way (or done)
  struct Job {
    std::string key, name;
    Json recipe;
  };
  std::vector<Job> jobs;
  for (const auto& [key, r] : recipes_)
    if (!clips_.count(key)) jobs.push_back({key, r.first, r.second});
  if (jobs.empty()) return;
  background_ = std::make_shared<Background>();
  // The thread owns its copies of the recipes and shares only the hand-over state.
  worker_ = std::thread([state = background_, jobs = std::move(jobs), rate = sampleRate_]() {
    for (const Job& job : jobs) {
      {
        std::lock_guard<std::mutex> hold(state->lock);
        if (state->stop) return;
      }
      auto data = std::make_shared<AudioClipData>();
      data->name = job.name;
      data->sampleRate = rate;
      std::vector<std::string> errors;
      const bool ok = SynthesizeClip(job.recipe, data->name, rate, data->samples,
                                     [&errors](std::string_view e) { errors.emplace_back(e); });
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
    std::lock_guard<std::mutex> hold(background_->lock);
    done.swap(background_->done);
    errors.swap(background_->errors);
    std::swap(bad, background_->bad);
  }
  for (auto& [key, clip] : done) clips_.emplace(key, std::move(clip));  // made here first: kept
  for (const std::string& e : errors) Log::Error(e);
  return bad;
}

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
