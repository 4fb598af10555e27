// The process the crash test kills: it saves the preferences and the progress record over and
// over until it is stopped, and reports each finished round on stdout. Every round i writes
//   prefs: "Coin" = i, then "Name" = "玩家<i>"
//   record "save.txt": "Level" = i, "Achievement1" = i, "Sensitivity" = SensitivityFor(i)
// so the test can tell an old value from a new one and a torn record from a whole one.
//
// Usage: dh_save_loop_helper <data folder>
// It starts by redoing the round of the Coin already stored (a kill may have stopped that round
// before its record was committed), prints "ready" once both stores are loaded, then "<i>"
// after each round.
#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "SaveLoop.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"

namespace {

void Say(const std::string& line) {
  std::string out = line + "\n";
  // The pipe is the only channel to the test; a short write would only cost a report.
  [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, out.data(), out.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  dh::PlayerPrefs prefs(argv[1]);
  dh::SaveStore store(argv[1]);
  Say("ready");
  for (int i = std::max(1, prefs.GetInt("Coin"));; ++i) {
    if (!dh::reliability::SaveRound(prefs, store, i)) return 1;
    Say(std::to_string(i));
  }
}
