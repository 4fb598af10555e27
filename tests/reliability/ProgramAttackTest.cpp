// The programs themselves against bad files and bad options: a folder or FIFO where a scene, the
// scene list, the sound catalogue, a route, the settings, the preferences or the save should be
// ends a headless run in time with a line naming the file, never with an abort; a number option
// that is not a finite value in its range gets the usage and exit status 2.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/core/SpecialFiles.h"
#include "platform/storage/TempDir.h"

#if defined(DH_GAME_EXE) && defined(DH_SOAK_EXE)

namespace dh {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;

struct Ran {
  bool ended = false;  // within the time allowed
  bool signalled = false;
  int code = -1;
  std::string output;  // stdout and stderr
};

// Runs `exe` with `args`, its output to a file; killed after `limit`.
Ran Start(const std::string& exe, const std::vector<std::string>& args, const std::string& scratch,
          std::chrono::seconds limit = std::chrono::seconds(20)) {
  const std::string log = scratch + "/output.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  Ran r;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      r.ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!r.ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  r.signalled = WIFSIGNALED(status);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.output = ReadText(log);
  return r;
}

// A copy of the shipped assets made of links, with `replaced` (a path inside it) left out for
// the test to fill.
std::string LinkedAssets(const TempDir& dir, const std::string& replaced) {
  const fs::path real = fs::absolute(std::getenv("DH_ASSETS") ? std::getenv("DH_ASSETS") : "assets");
  const fs::path copy = dir / "assets";
  const fs::path skip = copy / replaced;
  // Folders on the way to the replaced file are made, everything else beside them linked.
  std::function<void(const fs::path&, const fs::path&)> link = [&](const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
      const fs::path target = to / e.path().filename();
      if (target == skip) continue;
      if (skip.string().rfind(target.string() + "/", 0) == 0)
        link(e.path(), target);  // the replaced file is inside: copy this folder as links
      else
        fs::create_symlink(e.path(), target);
    }
  };
  link(real, copy);
  return copy.string();
}

const std::string kGame = DH_GAME_EXE;
const std::string kSoak = DH_SOAK_EXE;

TEST(ProgramAttacks, SpecialFilesWhereTheGameReadsEndTheRunInTimeWithALine) {
  struct Case {
    const char* name;
    const char* assetFile;  // replaced inside the assets (or empty)
    const char* dataFile;   // replaced inside the data folder (or empty)
    const char* option;     // an option given the replaced path (or empty)
    int code;
  };
  const Case cases[] = {
      {"scene list", "scenes/build.json", "", "", 1},
      {"first scene", "scenes/start.json", "", "", 0},
      {"sound catalogue", "audio/sfx.json", "", "", 0},
      {"route", "", "", "--autoplay", 1},
      {"settings", "", "", "--settings", 0},
      {"preferences", "", "prefs.json", "", 0},
      {"save record", "", "saves/save.txt.json", "", 0},
  };
  for (bool fifo : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fifo ? ", FIFO" : ", folder"));
      TempDir dir;
      const std::string data = dir / "data";
      fs::create_directories(data + "/saves");
      std::vector<std::string> args{"--headless", "--frames", "30", "--data-dir", data};
      std::string planted;
      if (*c.assetFile) {
        args.push_back("--assets");
        args.push_back(LinkedAssets(dir, c.assetFile));
        planted = dir / (std::string("assets/") + c.assetFile);
      } else if (*c.dataFile) {
        planted = data + "/" + c.dataFile;
      } else {
        planted = dir / "given.json";
        args.push_back(c.option);
        args.push_back(planted);
      }
      ASSERT_TRUE(fifo ? test::MakeFifo(planted) : test::MakeFolder(planted)) << planted;
      const Ran r = Start(kGame, args, dir.path());
      ASSERT_TRUE(r.ended) << "still running after 20 s:\n" << r.output;
      EXPECT_FALSE(r.signalled) << r.output;
      EXPECT_EQ(r.code, c.code) << r.output;
      const size_t named = r.output.find(planted);
      ASSERT_NE(named, std::string::npos) << r.output;
      EXPECT_NE(r.output.find(fifo ? "is a FIFO" : "is a folder", named), std::string::npos) << r.output;
      EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << r.output;
      EXPECT_TRUE(fifo ? fs::is_fifo(planted) : fs::is_directory(planted)) << "left as it was";
    }
  }
}

TEST(ProgramAttacks, NumberOptionsThatAreNotFiniteOrSaneGetTheUsage) {
  const std::vector<std::vector<std::string>> game = {
      {"--headless", "--seconds", "nan"},  {"--headless", "--seconds", "inf"},
      {"--headless", "--seconds", "1e-45"}, {"--headless", "--dt", "1e-45"},
      {"--headless", "--dt", "nan"},       {"--headless", "--dt", "inf"},
      {"--screenshot", "a.png", "--at", "nan"}, {"--screenshot", "a.png", "--at", "inf"},
      {"--render-scale", "nan"}};
  const std::vector<std::vector<std::string>> soak = {
      {"--dt", "nan"}, {"--dt", "inf"}, {"--dt", "1e-45"}, {"--frames", "-1"}, {"--frames", "nan"},
      {"--chapter-frames", "inf"}, {"--seed", "-3"}};
  TempDir dir;
  for (const auto& [exe, table] : {std::make_pair(kGame, game), std::make_pair(kSoak, soak)})
    for (const auto& args : table) {
      SCOPED_TRACE(exe + " " + args[args.size() - 2] + " " + args.back());
      const Ran r = Start(exe, args, dir.path(), std::chrono::seconds(5));
      ASSERT_TRUE(r.ended) << r.output;
      EXPECT_EQ(r.code, 2) << r.output;
      EXPECT_NE(r.output.find("usage: "), std::string::npos) << r.output;
    }
}

TEST(ProgramAttacks, HelpIsAnswered) {
  TempDir dir;
  for (const std::string& exe : {kGame, kSoak}) {
    SCOPED_TRACE(exe);
    const Ran r = Start(exe, {"--help"}, dir.path(), std::chrono::seconds(5));
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.rfind("usage: ", 0), 0u) << r.output;
    EXPECT_EQ(r.output.find("unknown"), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace dh

#endif
