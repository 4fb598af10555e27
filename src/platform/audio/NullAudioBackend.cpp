/*
 * Turns playback calls into records instead of sound: per-slot state, and a ring of started clips
 * that the queries read back. A slot keeps a bare pointer while the ring shares ownership of the
 * clip. Slot numbers index the array unchecked, so they must lie from 0 to kMaxVoices - 1.
 */
#include "audio/NullAudioBackend.h"

#include <algorithm>

#include "audio/AudioClip.h"
#include "audio/ClipLibrary.h"

namespace dh {

namespace {
bool SameName(const AudioClipData* clip, std::string_view name) {
  return clip && ClipLibrary::Key(clip->name) == ClipLibrary::Key(name);
}
}  // namespace

void NullAudioBackend::Start(int slot, const std::shared_ptr<const AudioClipData>& clip, bool loop, float, float pitch) {
  SlotState& s = slots_[static_cast<size_t>(slot)];
  s.clip = clip.get();
  s.loop = loop;
  s.paused = false;
  s.pitch = pitch;
  ++s.starts;
  // started_ counts on without wrapping; start number 256 lands on entry 0 and replaces the oldest
  // clip.
  history_[started_ % kHistory] = clip;
  ++started_;
}

void NullAudioBackend::Stop(int slot) {
  SlotState& s = slots_[static_cast<size_t>(slot)];
  s.clip = nullptr;
  s.paused = false;
  // Start does not touch the gains, so a slot reused after Stop stays at 0 until SetGains.
  s.left = s.right = 0;
}

void NullAudioBackend::SetPaused(int slot, bool paused) { slots_[static_cast<size_t>(slot)].paused = paused; }

void NullAudioBackend::SetGains(int slot, float left, float right) {
  slots_[static_cast<size_t>(slot)].left = left;
  slots_[static_cast<size_t>(slot)].right = right;
}

int NullAudioBackend::soundingCount() const {
  int n = 0;
  for (const SlotState& s : slots_) n += s.clip && !s.paused ? 1 : 0;
  return n;
}

bool NullAudioBackend::IsSounding(std::string_view clipName) const {
  for (const SlotState& s : slots_)
    if (!s.paused && SameName(s.clip, clipName)) return true;
  return false;
}

float NullAudioBackend::GainOf(std::string_view clipName) const {
  float g = 0;
  for (const SlotState& s : slots_)
    if (!s.paused && SameName(s.clip, clipName)) g = std::max({g, s.left, s.right});
  return g;
}

const AudioClipData* NullAudioBackend::started(size_t i) const {
  if (i >= historySize()) return nullptr;
  // After 300 starts this is 44, so index 0 reads entry 44 and index 255 reads start 299 in entry
  // 43.
  const size_t first = started_ - historySize();
  return history_[(first + i) % kHistory].get();
}

int NullAudioBackend::CountStarts(std::string_view clipName) const {
  int n = 0;
  for (size_t i = 0; i < historySize(); ++i) n += SameName(started(i), clipName) ? 1 : 0;
  return n;
}

}  // namespace dh
