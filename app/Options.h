// Command-line options of the duskhouse executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dh {
class Settings;
}

namespace duskhouse {

struct Screenshot {
  std::string file;
  float at = -1;  // seconds of game time; < 0 (no --at): when the run ends
};

struct Options {
  bool headless = false;
  bool validate = false;
  bool bakeNavmesh = false;  // write assets/navmesh/<scene>.bin for every scene with a navmesh
  bool listTypes = false;    // print the registered component classes as JSON
  bool fullscreen = false;
  bool fps = false;   // developer frame-rate readout, with the game's own frame-rate policy
  bool vsync = true;  // window: hold the display's refresh
  // Window: the world's resolution as a fraction of the window's (the UI stays sharp);
  // 0.25..1, or 0 to let the window choose for the GL it gets (WindowOptions::renderScale).
  float renderScale = 0;
  int width = 1280;   // window size in screen points
  int height = 720;
  bool sizeGiven = false;  // --size was given: the settings file's window size does not apply
  bool help = false;
  std::string scene;        // empty: the first scene of the build list
  float seconds = -1;       // stop after this much game time (-1: no limit)
  int frames = -1;          // stop after this many frames (-1: no limit)
  float dt = 1.0f / 60.0f;  // headless frame time (the window measures real time)
  bool seeded = false;
  uint64_t seed = 0;
  std::string dataDir;
  std::string settings;
  std::string autoplay;
  std::string assets;
  std::vector<Screenshot> screenshots;
};

// Parses argv. On a bad option returns false and puts a one-line reason in `error`.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* Usage();

// Takes the window size, full screen, seed and data folder of the settings file where the
// command line gave none: the command line wins.
void ApplySettings(const dh::Settings& settings, Options& o);

}  // namespace duskhouse
