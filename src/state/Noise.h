// Noise: the one call every noisy action makes (a crate or barrel smashed with its kick flag
// set, the wall broken, a hiding place that gives the player away) to tell the enemies where
// it happened:
//
//   Noise::Make(player->transform().position());
//
// Who hears is not the caller's business: an enemy that comes to noises registers a listener
// once per process from its class's DH_REFLECT block (today only the granny, who walks to the
// spot: HumanMa::PositionGo). A new listener is one more Listen call there; no noise source
// changes. A noise with nobody listening is lost, as a noise in an empty house is.
//
// Listen is a set-up call (repeats are ignored, a full list says so in the log); Make runs
// inside the frame and allocates nothing.
#pragma once

#include "math/Vec.h"

namespace duskhouse {

class Noise {
 public:
  // What a listener does with a noise made at `at` (world position, metres).
  using Listener = void (*)(dh::Vec3 at);
  static constexpr int kMaxListeners = 8;

  // Every listener hears it, in the order they registered.
  static void Make(dh::Vec3 at);
  // Adds `listener` unless it is already there; false (and one log line) when the list is
  // full or `listener` is null.
  static bool Listen(Listener listener);
  static bool Listening(Listener listener);
};

}  // namespace duskhouse
