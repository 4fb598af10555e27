// Sounds by name. The game names its sounds ("doorOpen", "Audio/kickSound"); every one is
// synthesised from the recipes in assets/audio/sfx.json the first time it is played (no sound
// files ship). A name resolves case-insensitively and without its folders, so "Sound/doorOpen",
// "Audio/doorOpen" and "dooropen" are one clip.
//
// AudioClip is the handle that components keep in fields (scene data gives the name); it
// caches the sound it resolved to, so playing it again looks nothing up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dh {

class World;
class LoadContext;
using Json = nlohmann::json;

// The samples of one sound: mono, 16-bit.
struct AudioClipData {
  std::string name;
  int sampleRate = 22050;
  std::vector<int16_t> samples;
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name) : name_(std::move(name)) {}  // NOLINT: data gives clips as names
  AudioClip(const char* name) : name_(name) {}            // NOLINT
  explicit AudioClip(std::shared_ptr<const AudioClipData> data);

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty() && !data_; }
  // The sound, synthesised on first use; null (after one log line) when there is no clip of
  // that name or no audio system in the world.
  std::shared_ptr<const AudioClipData> Resolve(World& world) const;
  // Seconds; 0 when it does not resolve.
  float length(World& world) const;

  bool operator==(const AudioClip& o) const { return name_ == o.name_ && (!name_.empty() || data_ == o.data_); }
  bool operator!=(const AudioClip& o) const { return !(*this == o); }

 private:
  std::string name_;
  mutable std::shared_ptr<const AudioClipData> data_;
  mutable const World* resolvedIn_ = nullptr;
};

template <class M, class Enable>
struct FieldCodec;

// Scene data: a clip is its name (or null for none).
template <>
struct FieldCodec<AudioClip, void> {
  static bool Read(const Json& j, AudioClip& v, LoadContext& ctx);
};

}  // namespace dh
