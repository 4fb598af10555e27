// Where the mixed voices go. The AudioSystem decides what plays, for how long and how loud
// (so every backend, and every test, sees the same timeline); a backend only makes it heard.
// Voices are numbered slots 0 .. kMaxVoices-1; a slot is reused once its voice ends.
#pragma once

#include <memory>

namespace dh {

struct AudioClipData;

class AudioBackend {
 public:
  static constexpr int kMaxVoices = 48;

  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts `clip` on `slot` (replacing what it played) from `offset` seconds, at `pitch`.
  // The voice is silent until its first SetGains (which comes in the same frame).
  virtual void Start(int slot, const std::shared_ptr<const AudioClipData>& clip, bool loop, float offset, float pitch) = 0;
  virtual void Stop(int slot) = 0;
  virtual void SetPaused(int slot, bool paused) = 0;
  // The gains (0..1) of the left and right channel; sent when they change.
  virtual void SetGains(int slot, float left, float right) = 0;
  // Once per frame after the frame's changes.
  virtual void EndFrame() {}
};

}  // namespace dh
