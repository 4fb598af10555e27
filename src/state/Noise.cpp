/*
 * Keeps one process-wide array of plain function pointers and calls them in turn, inside the
 * caller's own call, for each noise. Listen appends at the end, so the first gCount slots are the
 * filled ones.
 */
#include "state/Noise.h"

#include <string>

#include "core/Log.h"

namespace duskhouse {

namespace {

// Fixed storage: the list is filled at registration and only read inside the frame.
Noise::Listener gListeners[Noise::kMaxListeners] = {};
int gCount = 0;

}  // namespace

void Noise::Make(dh::Vec3 at) {
  for (int i = 0; i < gCount; ++i) gListeners[i](at);
}

bool Noise::Listening(Listener listener) {
  for (int i = 0; i < gCount; ++i)
    if (gListeners[i] == listener) return true;
  return false;
}

bool Noise::Listen(Listener listener) {
  if (!listener) {
    dh::Log::Error("Noise::Listen: a null listener; nothing registered");
    return false;
  }
  // Tested before the capacity, so repeating a listener on a full list still returns true.
  if (Listening(listener)) return true;
  if (gCount == kMaxListeners) {
    dh::Log::Error("Noise::Listen: already " + std::to_string(kMaxListeners) +
                   " listeners; raise Noise::kMaxListeners for another");
    return false;
  }
  gListeners[gCount++] = listener;
  return true;
}

}  // namespace duskhouse
