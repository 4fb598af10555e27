// The headless backend: plays nothing, remembers everything, so tests can ask what would be
// heard (which clips started, which slots sound now and at what gains).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "audio/AudioBackend.h"

namespace dh {

class NullAudioBackend : public AudioBackend {
 public:
  struct SlotState {
    const AudioClipData* clip = nullptr;  // null: silent slot
    bool loop = false;
    bool paused = false;
    float pitch = 1;
    float left = 0, right = 0;
    int starts = 0;
  };
  static constexpr size_t kHistory = 256;

  const char* name() const override { return "null"; }
  void Start(int slot, const std::shared_ptr<const AudioClipData>& clip, bool loop, float offset, float pitch) override;
  void Stop(int slot) override;
  void SetPaused(int slot, bool paused) override;
  void SetGains(int slot, float left, float right) override;

  const SlotState& slot(int i) const { return slots_[static_cast<size_t>(i)]; }
  // Slots with a clip that are not paused.
  int soundingCount() const;
  // Whether a clip of that name sounds now (any slot, not paused), and its loudest gain.
  bool IsSounding(std::string_view clipName) const;
  float GainOf(std::string_view clipName) const;
  // Clips started, oldest first (the last kHistory).
  size_t startCount() const { return started_; }
  const AudioClipData* started(size_t i) const;  // 0: the oldest kept
  size_t historySize() const { return started_ < kHistory ? started_ : kHistory; }
  // How many starts of a clip of that name are in the history.
  int CountStarts(std::string_view clipName) const;
  void ClearHistory() { started_ = 0; }

 private:
  std::array<SlotState, kMaxVoices> slots_{};
  std::array<std::shared_ptr<const AudioClipData>, kHistory> history_{};
  size_t started_ = 0;
};

}  // namespace dh
