// duskhouse_soak: the monkey soak. Plays the game headless with random input for a number of
// frames per seed and checks the invariants after every frame (tests/soak/SoakMonkey.h).
//
//   duskhouse_soak [--seed N]... [--seeds A-B] [--frames N] [--dt S] [--chapter-frames N]
//                  [--assets DIR] [--no-hitches] [--verbose] [--help]
//
// Exit code 0 when every seed ran its frames with no invariant broken; 1 with one line
// "soak: FAILED seed S, frame F, scene 'X': what broke" per failed seed; 2 for bad arguments.
// One summary line per seed, and a total line, go to stdout.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SoakMonkey.h"
#include "game/GameComponents.h"

namespace {

using duskhouse::soak::SoakMonkey;
using duskhouse::soak::SoakOptions;
using duskhouse::soak::SoakStats;

// Print looks these up with the second index of SoakStats::chapterFrames, so their order has to
// stay that of the game mode numbers 0 to 3.
constexpr const char* kModes[4] = {"ghost", "classic", "hard", "easy"};

constexpr const char* kUsage =
    "usage: duskhouse_soak [--seed N]... [--seeds A-B] [--frames N] [--dt S] "
    "[--chapter-frames N] [--assets DIR] [--no-hitches] [--verbose] [--help]\n";

// Returns the exit code for bad arguments, so main can report and leave in one statement. The text
// goes to stderr, which keeps stdout for the summary lines; --help prints the same usage to stdout
// and counts as success.
int Usage(const char* why) {
  std::fprintf(stderr, "duskhouse_soak: %s\n%s", why, kUsage);
  return 2;
}

// Digits only: strtoull alone would take "-1" as the largest number and skip leading blanks.
bool ParseU64(const char* s, unsigned long long& out) {
  // The null test covers an option that stands last on the command line: main then passes a null
  // value.
  if (!s || *s < '0' || *s > '9') return false;
  char* end = nullptr;
  // strtoull reports overflow only by setting errno and does not clear it on success, so an old
  // error would otherwise refuse a good number.
  errno = 0;
  out = std::strtoull(s, &end, 10);
  // The whole string has to be used up: "12x" stops at the x and is refused. out has been written
  // even then, so a caller may use it only after true.
  return end && *end == '\0' && errno == 0;
}

// The casts are needed because int64_t is plain long on some platforms, while %lld takes long
// long. The state hash is padded to 16 hex digits, so two runs of a seed compare at a glance.
void Print(unsigned long long seed, const SoakStats& s, double seconds) {
  std::printf(
      "soak: seed %llu: %lld frames, %lld taps (%lld UI, %lld objects, %lld anywhere), %lld "
      "stick moves, %lld looks, %lld walks, %lld invariant checks, %lld scene loads, %lld "
      "relaunches, %lld error lines, state %016llx, %.1f s\n",
      seed, static_cast<long long>(s.frames), static_cast<long long>(s.taps()),
      static_cast<long long>(s.uiTaps), static_cast<long long>(s.objectTaps),
      static_cast<long long>(s.screenTaps), static_cast<long long>(s.sticks),
      static_cast<long long>(s.looks), static_cast<long long>(s.walks),
      static_cast<long long>(s.checks), static_cast<long long>(s.sceneLoads),
      static_cast<long long>(s.relaunches), static_cast<long long>(s.errorLines),
      static_cast<unsigned long long>(s.stateHash), seconds);
  std::printf(
      "soak: seed %llu: %lld taps with the mouse, %lld long presses, %lld key presses, %lld "
      "long frames; %lld returns from a chapter to the main menu\n",
      seed, static_cast<long long>(s.mouseTaps), static_cast<long long>(s.holds),
      static_cast<long long>(s.keys), static_cast<long long>(s.hitches),
      static_cast<long long>(s.menuReturns));
  std::printf(
      "soak: seed %llu: frames with an item in hand %lld, with a notice %lld, with the player "
      "hidden %lld; enemies on the mesh %lld; addresses opened %lld\n",
      seed, static_cast<long long>(s.heldFrames), static_cast<long long>(s.noticeFrames),
      static_cast<long long>(s.hiddenFrames), static_cast<long long>(s.enemiesOnMesh),
      static_cast<long long>(s.urls));
  std::printf("soak: seed %llu: chapter frames", seed);
  for (int c = 0; c < 2; ++c)
    for (int m = 0; m < 4; ++m)
      std::printf(" %s/%s %lld", c == 0 ? "game" : "game2", kModes[m],
                  static_cast<long long>(s.chapterFrames[c][m]));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  SoakOptions base;
  std::vector<unsigned long long> seeds;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // Null when the option is the last argument. Each branch that takes a value checks v and then
    // steps i past it.
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    unsigned long long n = 0;
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!std::strcmp(a, "--verbose")) {
      base.verbose = true;
    } else if (!std::strcmp(a, "--no-hitches")) {
      base.hitches = false;
    } else if (!std::strcmp(a, "--seed")) {
      if (!ParseU64(v, n)) return Usage("--seed takes a whole number");
      seeds.push_back(n);
      ++i;
    } else if (!std::strcmp(a, "--seeds")) {
      // "3-7" splits at the first dash into "3" and "7"; in "1-2-3" the second part is "2-3",
      // which ParseU64 refuses.
      const char* dash = v ? std::strchr(v, '-') : nullptr;
      unsigned long long lo = 0, hi = 0;
      if (!dash || !ParseU64(std::string(v, dash).c_str(), lo) || !ParseU64(dash + 1, hi) ||
          hi < lo || hi - lo > 10000)
        return Usage("--seeds takes A-B");
      for (unsigned long long s = lo; s <= hi; ++s) seeds.push_back(s);
      ++i;
    } else if (!std::strcmp(a, "--frames")) {
      if (!ParseU64(v, n) || n > (1ull << 40)) return Usage("--frames takes a whole number");
      base.frames = static_cast<int64_t>(n);
      ++i;
    } else if (!std::strcmp(a, "--chapter-frames")) {
      // The upper bound also keeps the cast to int below in range.
      if (!ParseU64(v, n) || n < 2 || n > 100000000) return Usage("--chapter-frames takes a number from 2 to 100000000");
      base.chapterFrames = static_cast<int>(n);
      ++i;
    } else if (!std::strcmp(a, "--dt")) {
      // Stays null without a value; the test below looks at v first, so it is not read then.
      char* end = nullptr;
      const float dt = v ? std::strtof(v, &end) : 0;
      // The test is written so that nan fails it too.
      if (!v || !*v || *end || !(dt > 0.001f && dt <= 0.1f)) return Usage("--dt takes 0.001 .. 0.1");
      base.dt = dt;
      ++i;
    } else if (!std::strcmp(a, "--assets")) {
      if (!v) return Usage("--assets takes a folder");
      base.assetsDir = v;
      ++i;
    } else {
      // The joined string is a temporary that lives until the end of this statement, long enough
      // for Usage to print it.
      return Usage((std::string("unknown argument ") + a).c_str());
    }
  }
  if (seeds.empty()) seeds.push_back(1);
  duskhouse::RegisterAllComponents();

  int failed = 0;
  long long frames = 0, taps = 0, checks = 0;
  for (unsigned long long seed : seeds) {
    // Every seed gets its own copy of the options and a new monkey, so a seed given twice is
    // played twice from the start.
    SoakOptions o = base;
    o.seed = seed;
    SoakMonkey monkey(o);
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = monkey.Run();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Print(seed, monkey.stats(), took);
    // A failed seed lists its error lines even without --verbose, each text once with its count.
    if (base.verbose || !ok) {
      for (const auto& [line, count] : monkey.stats().errors)
        std::printf("soak: seed %llu: %lld x %s\n", seed, static_cast<long long>(count),
                    line.c_str());
    }
    frames += monkey.stats().frames;
    taps += monkey.stats().taps();
    checks += monkey.stats().checks;
    // A failure does not stop the loop: the remaining seeds still run, and the frames played
    // before the break are in the totals.
    if (!ok) {
      ++failed;
      std::printf("soak: FAILED %s\n", monkey.failure().c_str());
      // Flushed at once, so the line is not lost in the buffer if a later seed brings the process
      // down.
      std::fflush(stdout);
    }
  }
  std::printf("soak: %zu seeds, %lld frames, %lld taps, %lld invariant checks, %d failed\n",
              seeds.size(), frames, taps, checks, failed);
  // The count itself would not do as exit code: POSIX systems keep only its low 8 bits, so 256
  // failures would read as success.
  return failed ? 1 : 0;
}
