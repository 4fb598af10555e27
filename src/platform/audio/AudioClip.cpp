/*
 * Turns a sound name into shared samples through the world's clip library and remembers the answer
 * per world, so a handle used in another world looks its name up again.
 */
#include "audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include "audio/AudioSystem.h"
#include "core/LoadContext.h"
#include "core/World.h"

namespace dh {

AudioClip::AudioClip(std::shared_ptr<const AudioClipData> data) : data_(std::move(data)) {
  if (data_) name_ = data_->name;
}

std::shared_ptr<const AudioClipData> AudioClip::Resolve(World& world) const {
  // Samples given without a name have nothing to look up and are returned as they are in any
  // world.
  if (resolvedIn_ == &world || (name_.empty() && data_)) return data_;
  if (name_.empty()) return nullptr;
  AudioSystem* sys = world.Get<AudioSystem>();
  if (!sys) return nullptr;
  data_ = sys->clips().Get(name_);
  resolvedIn_ = &world;  // also when unknown: one log line, then silence without lookups
  return data_;
}

float AudioClip::length(World& world) const {
  auto d = Resolve(world);
  return d ? d->length() : 0.0f;
}

bool FieldCodec<AudioClip, void>::Read(const Json& j, AudioClip& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = AudioClip();
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expected a sound name");
    return false;
  }
  // Stores just the name; whether such a sound exists is found out at Resolve.
  v = AudioClip(j.get<std::string>());
  return true;
}

}  // namespace dh
