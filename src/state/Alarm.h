// The grandpa's alarm, as the camera zones and the watch point raise it: they ask whether a
// guard stands at his post and, if so, send him to the player.
//
//   if (Alarm::Armed()) Alarm::Raise();
//
// The guard answers from his own folder, once per process, from his class's registration
// (today the grandpa: HumanPa.CameraPosition and HumanPa.State2), so the zones need not know
// who guards. Without a guard the zones are never armed and an alarm goes unheard.
//
// Guard is a set-up call (the last one wins); Armed and Raise run inside the frame.
#pragma once

namespace duskhouse {

class Alarm {
 public:
  struct Guard {
    bool (*armed)() = nullptr;  // he stands at his post
    void (*raise)() = nullptr;  // send him to the player's current position
  };

  static void SetGuard(Guard guard);
  static Guard guard();
  static bool Armed();
  static void Raise();
};

}  // namespace duskhouse
