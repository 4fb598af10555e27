// The chapter-2 opening in "game2": a flying camera shot of 4 + 6 + 7 = 17 seconds with the
// enemies held (VariblesGlobal::PauseGame). The camera starts 3 m above its place at yaw 90,
// sinks towards 1.8 m, then slows its sideways drift while it climbs and edges along z, and
// last watches "PromoSphere" rise; in the final second its sound fades and the enemies are let
// go. At the end the "Chapter2" title comes up, "PanelBlock" goes and the shot removes itself.
//
// The camera drifts along +x by SpeedX every frame and always looks at the sphere.
#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace dh {
class AudioSource;
}  // namespace dh

namespace duskhouse {

class PromoGame2 : public dh::Component {
  DH_COMPONENT(PromoGame2, Component)
 public:
  static constexpr float kRaise = 3.0f;                   // metres above its scene place at start
  static constexpr float kLowest = 1.8f;                  // it sinks while above this height
  static constexpr float kSink = 0.9f;                    // metres per second, phase 1
  static constexpr float kBrake = 0.9f;                   // SpeedX lost per second, phase 2
  static constexpr float kEdgeZ = 0.9f;                   // metres per second along z, phase 2
  static constexpr float kClimb = 0.2f;                   // metres per second, phase 2
  static constexpr float kSphereRise = 1.5f;              // metres per second, phase 3
  static constexpr float kPhase2 = 6.0f, kPhase3 = 7.0f;  // seconds
  static constexpr float kReleaseTime = 1.0f;  // seconds before the end the enemies go free

  dh::Ref<dh::GameObject> Player;          // "FPSController"
  dh::Ref<dh::GameObject> PromoSphere;     // "PromoSphere", the look target
  float Ypos = 0, Xpos = 0, Zpos = 0;      // the camera position
  float YYpos = 0;                         // the sphere's height
  float Yrot = 0;                          // the camera's yaw at start, degrees
  float SpeedX = 5.0f;                     // metres per second along +x
  float TimeLeft1 = 4.0f;                  // seconds of phase 1
  float TimeLeft2 = 0;                     // seconds of phase 2, from its start
  float TimerLeft3 = 0;                    // seconds of phase 3, from its start
  int State1 = 0, State2 = 0, State3 = 0;  // 1 while phase 2 / 3 runs (State1: phase 1 over)

  void Start() override;
  void Update() override;

 private:
  dh::Ref<dh::AudioSource> sound_;  // its own audio source, faded at the end
};

}  // namespace duskhouse
