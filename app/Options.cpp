/*
 * Turns the command line into an Options struct and then fills its gaps from a settings file.
 * ParseOptions walks argv once, left to right, storing each value as it is read, so a later option
 * overrides an earlier one and a failure leaves the earlier ones applied. ApplySettings must run
 * after it, as main does, because it relies on the sizeGiven and seeded flags and on an empty
 * dataDir to tell what the command line left open. The number readers accept a value only if its
 * whole text was consumed.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/Settings.h"

namespace duskhouse {

namespace {
// The end-pointer test refuses trailing text: "1.5s" parses as 1.5 but stops at the "s". In that
// case v has already been written although the result is false.
bool ToFloat(std::string_view s, float& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// A number in [lo, hi]: "nan" and "inf" read as floats but never end a run, and neither does a
// frame time of 1e-45 s; no option means a subnormal number.
bool ToFloatIn(std::string_view s, float lo, float hi, float& v) {
  // Parsing into a local keeps v unchanged on every failure. NaN needs the isfinite test because
  // both range comparisons are false for it. Zero is not classed as subnormal, so it passes where
  // lo allows it.
  float x = 0;
  if (!ToFloat(s, x) || !std::isfinite(x) || std::fpclassify(x) == FP_SUBNORMAL || x < lo || x > hi) return false;
  v = x;
  return true;
}
// Game time a run or a screenshot time may ask for: a little over eleven days.
constexpr float kMaxSeconds = 1e6f;
// The shortest headless frame: a tenth of a millisecond.
constexpr float kMinDt = 1e-4f;
// T decides what is accepted: int takes a minus sign, uint64_t (the seed) refuses it. A number too
// large for T fails and leaves v alone.
template <class T>
bool ToInt(std::string_view s, T& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

const char* Usage() {
  return "usage: duskhouse [--headless] [--scene NAME] [--seconds S] [--frames N] [--dt SECONDS]\n"
         "                 [--seed N] [--data-dir DIR] [--settings FILE] [--assets DIR]\n"
         "                 [--autoplay ROUTE] [--screenshot FILE.png [--at SECONDS]]... [--fps]\n"
         "                 [--size WxH] [--render-scale S] [--fullscreen] [--no-vsync]\n"
         "                 [--validate] [--bake-navmesh] [--list-types] [--help]\n"
         "The game opens in a window unless --headless is given. --screenshot writes what the "
         "window\n"
         "shows at --at seconds of game time, or when the run ends (after --frames/--seconds, "
         "else\n"
         "after 60 frames). --fps shows the frame-rate readout, lets it set the frame rate\n"
         "and prints the frame times at the end.\n"
         "--render-scale draws the world at S (0.25..1) of the window's resolution, the\n"
         "interface at full size; without it: 0.5 on software GL, else 1.\n"
         "--autoplay plays a route (assets/routes/*.json: walk, look, tap, wait, expect) or a\n"
         "plain input script (taps, joystick, keys), headless or not; a failed expectation\n"
         "exits with 1 and names the step.\n"
         "--bake-navmesh writes assets/navmesh/<scene>.bin for every scene with a navmesh\n"
         "(run it after any change to a scene's static geometry, doors or navmesh settings).\n"
         "--list-types prints every component class data may name, with its fields and\n"
         "operations, as JSON (the scene generators read it).\n"
         "Keys in the window: WASD walk, arrows look, Escape as the game binds it.\n";
}

void ApplySettings(const dh::Settings& settings, Options& o) {
  // The flag is needed because width and height always hold something: a given 1280x720 looks just
  // like the default.
  if (!o.sizeGiven) {
    o.width = settings.windowWidth;
    o.height = settings.windowHeight;
  }
  o.fullscreen = o.fullscreen || settings.fullscreen;  // there is no option that asks for a window
  // Seed 0 is a valid choice, so a flag, not the value, says whether one was given.
  if (!o.seeded && settings.seeded) {
    o.seeded = true;
    o.seed = settings.seed;
  }
  if (o.dataDir.empty()) o.dataDir = settings.dataDir;
}

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it. The next argument is
    // taken as it stands, even if it begins with dashes.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--validate")
      o.validate = true;
    else if (a == "--bake-navmesh")
      o.bakeNavmesh = true;
    else if (a == "--list-types")
      o.listTypes = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--fps")
      o.fps = true;
    else if (a == "--no-vsync")
      o.vsync = false;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--scene") {
      if (!value(v)) return false;
      o.scene = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      o.dataDir = v;
    } else if (a == "--settings") {
      if (!value(v)) return false;
      o.settings = v;
    } else if (a == "--assets") {
      if (!value(v)) return false;
      o.assets = v;
    } else if (a == "--autoplay") {
      if (!value(v)) return false;
      o.autoplay = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      // The -1 stays unless an --at follows. "--screenshot a.png --at 2 --screenshot b.png" gives
      // a.png at 2 s and b.png at the end of the run.
      o.screenshots.push_back({std::string(v), -1});
    } else if (a == "--at") {
      if (!value(v)) return false;
      // Must come before the range check below, which calls back() on the list; that is undefined
      // for an empty vector.
      if (o.screenshots.empty()) {
        error = "--at must follow --screenshot";
        return false;
      }
      if (!ToFloatIn(v, 0, kMaxSeconds, o.screenshots.back().at)) {
        error = "--at takes seconds from 0 to 1000000";
        return false;
      }
    } else if (a == "--size") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      // For "1280x720" x is 4, so the parts are "1280" and "720". The tests run left to right: the
      // limits are compared only once both parts have parsed. "1280x" fails on its empty second
      // part.
      if (x == std::string_view::npos || !ToInt(v.substr(0, x), o.width) ||
          !ToInt(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 || o.width > 16384 ||
          o.height > 16384) {
        error = "--size takes WIDTHxHEIGHT in points, each 64..16384 (1280x720)";
        return false;
      }
      o.sizeGiven = true;
    } else if (a == "--render-scale") {
      if (!value(v)) return false;
      // A typo must not give a quarter-size picture: only 0 (choose) or 0.25..1.
      if (!ToFloatIn(v, 0, 1, o.renderScale) || (o.renderScale != 0 && o.renderScale < 0.25f)) {
        error = "--render-scale takes a fraction 0.25..1 (0: chosen for the GL)";
        return false;
      }
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      // Zero is a real limit, unlike the default of -1: a headless run then ends before its first
      // step.
      if (!ToFloatIn(v, 0, kMaxSeconds, o.seconds)) {
        error = "--seconds takes a number from 0 to 1000000";
        return false;
      }
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // Negative counts are refused, so "no limit" can only come from leaving the option out.
      if (!ToInt(v, o.frames) || o.frames < 0) {
        error = "--frames takes a whole number >= 0";
        return false;
      }
    } else if (a == "--dt") {
      if (!value(v)) return false;
      if (!ToFloatIn(v, kMinDt, 1, o.dt)) {
        error = "--dt takes seconds from 0.0001 to 1";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!ToInt(v, o.seed)) {
        error = "--seed takes a whole number";
        return false;
      }
      o.seeded = true;
    } else {
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  // Combinations are not checked here. main settles them by its own order: help, list-types,
  // validate, bake-navmesh, headless, then the window.
  return true;
}

}  // namespace duskhouse
