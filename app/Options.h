// Command-line options of the duskhouse executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace duskhouse {

struct Screenshot {
  std::string file;
  float at = 0;  // seconds of game time
};

struct Options {
  bool headless = false;
  bool validate = false;
  bool fullscreen = false;
  bool fps = false;
  bool help = false;
  std::string scene;  // empty: the first scene of the build list
  float seconds = -1;  // headless: stop after this much game time (-1: no limit)
  int frames = -1;     // headless: stop after this many frames (-1: no limit)
  float dt = 1.0f / 60.0f;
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

}  // namespace duskhouse
