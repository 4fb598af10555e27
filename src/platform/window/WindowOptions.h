// How the game window opens and runs (see RunWindowed.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dh {

class World;

struct WindowScreenshot {
  std::string file;  // PNG path
  float at = -1;     // seconds of game time; < 0: after the run's last frame
};

// The render scale chosen on software GL: on two cores llvmpipe spends 59 ms of CPU per
// 1280x720 house frame at 1, 41 at 0.75 and 27 at 0.5 (bench_render, docs/performance.md).
constexpr float kSoftwareRenderScale = 0.5f;

struct WindowOptions {
  int width = 1280;  // window size in screen points, > 0
  int height = 720;
  bool fullscreen = false;  // desktop-sized borderless window
  bool vsync = true;        // swap with the display refresh (and cap the loop at it)
  // Developer frame-rate mode: the game's own frame-rate policy (sync count and target rate,
  // Application) is honoured instead of the display refresh.
  bool uncapped = false;
  // Print the frame times (median, 95th percentile) when the run ends.
  bool reportFrameTimes = false;
  // The world's resolution as a fraction of the window's (the UI is always sharp): 1 full,
  // 0.25..1 fewer pixels to shade; 0 chooses: the environment's DUSKHOUSE_RENDER_SCALE if
  // set, else kSoftwareRenderScale on a software rasteriser (where shading every pixel is CPU
  // time), else 1. See docs/performance.md.
  float renderScale = 0;
  std::string title = "Duskhouse";
  // The UI object that takes look drags (the game's touch field); the arrow keys drag it.
  // Empty: the arrow keys are plain keys.
  std::string lookArea;
  // Said over the frozen picture while the window is away (focus lost, minimised); empty:
  // nothing is said.
  std::string pausedText;

  // The run ends after this many frames or this much game time (-1: no limit), when every
  // screenshot is written, or when the game quits or the window closes.
  int frames = -1;
  float seconds = -1;
  std::vector<WindowScreenshot> screenshots;

  // Called once when the window is up, before the first frame (the SDL_mixer backend).
  std::function<void(World&)> installAudio;
  // In the browser, where RunWindowed never returns: called with the exit code when the run
  // ends (the window is closed by then).
  std::function<void(int)> finished;
};

}  // namespace dh
