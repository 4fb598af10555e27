#include "state/FPS.h"

#include <cmath>
#include <cstdio>

#include "core/Reflect.h"
#include "core/World.h"

namespace duskhouse {

using dh::Color;
using dh::GuiBuffer;
using dh::Rect;

namespace {
constexpr float kWindow = 2;  // seconds per min/max window
constexpr int kTargetFrameRate = 900;
}  // namespace

DH_REFLECT(FPS) {
  t.Field("fpsRect", &FPS::fpsRect)
      .Field("MinFPS", &FPS::MinFPS)
      .Field("MaxFPS", &FPS::MaxFPS)
      .Field("timeLeft", &FPS::timeLeft);
}

void FPS::Start() {
  world().app().SetVSyncCount(0);
  world().app().SetTargetFrameRate(kTargetFrameRate);
  fpsRect = Rect(10, 10, 400, 100);
}

void FPS::OnGUI(GuiBuffer& gui) {
  const float dt = world().time().deltaTime();
  timeLeft -= dt;
  if (timeLeft < 0) {
    timeLeft = kWindow;
    MinFPS = 9999;
    MaxFPS = 0;
  }
  guiStyle.fontSize = 30;
  guiStyle.color = Color::white();
  // A frame of no time (a paused clock) has no rate; it leaves the window as it is.
  if (dt > 0) {
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    const float fps = std::nearbyint(1.0f / dt);
    if (fps < MinFPS) MinFPS = fps;
    if (fps > MaxFPS) MaxFPS = fps;
  }
  char label[64];
  std::snprintf(label, sizeof label, "FPS Min:%.0f Max:%.0f", MinFPS, MaxFPS);
  gui.Label(fpsRect, label, guiStyle);
}

}  // namespace duskhouse
