// A save must survive the process dying at any moment: a helper process saves the preferences
// and the progress record in a loop and is killed with SIGKILL at random moments. After every
// kill the files must read back as the last finished round or the one being written, never as
// a torn record, an unreadable file or defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "SaveLoop.h"
#include "core/Log.h"
#include "platform/storage/TempDir.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"

using namespace dh;
using dh::reliability::kRecord;
using dh::reliability::NameFor;
using dh::reliability::SensitivityFor;
using dh::test::ReadText;
using dh::test::TempDir;

namespace {

struct Saved {
  int coin = -1;
  std::string name;
  int level = -1;
  int achievement = -1;
  std::string sensitivity;
};

int IntOf(const std::string& text);

int RoundOfName(const std::string& name) {
  const std::string prefix = NameFor(0).substr(0, NameFor(0).size() - 1);
  return name.rfind(prefix, 0) == 0 ? IntOf(name.substr(prefix.size())) : -1;
}

int IntOf(const std::string& text) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  return (end && *end == '\0' && !text.empty()) ? static_cast<int>(v) : -1;
}

// Reads what a fresh start of the game would see. Any error line fails the round.
::testing::AssertionResult Reload(const std::string& dir, Saved& out) {
  LogCapture log;
  PlayerPrefs prefs(dir);
  SaveStore store(dir);
  if (!prefs.HasKey("Coin") || !prefs.HasKey("Name"))
    return ::testing::AssertionFailure() << "preferences lost: " << ReadText(prefs.path());
  out.coin = prefs.GetInt("Coin", -1);
  out.name = prefs.GetString("Name");
  if (!store.OpenRead(kRecord)) return ::testing::AssertionFailure() << "record unreadable";
  std::string level, achievement;
  if (!store.ReadValueText("Level", level) || !store.ReadValueText("Achievement1", achievement) ||
      !store.ReadValueText("Sensitivity", out.sensitivity))
    return ::testing::AssertionFailure() << "record incomplete: "
                                         << ReadText(store.RecordPath(kRecord));
  out.level = IntOf(level);
  out.achievement = IntOf(achievement);
  if (!log.errors.empty())
    return ::testing::AssertionFailure() << "reload logged: " << log.errors.front();
  return ::testing::AssertionSuccess();
}

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of its stdout
};

Child Spawn(const std::string& dir) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(DH_SAVE_LOOP_HELPER, DH_SAVE_LOOP_HELPER, dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// Reads the child's lines until `stopAtReady` sees "ready" or the pipe closes; keeps the last
// finished round it reported.
class Reports {
 public:
  explicit Reports(int fd) : fd_(fd) {}
  bool ReadUntilReady() { return Pump(true); }
  bool ReadUntilRound() { return Pump(false, true); }
  void ReadRest() { Pump(false); }
  int lastRound() const { return last_; }

 private:
  bool Pump(bool stopAtReady, bool stopAtRound = false) {
    char buf[4096];
    for (;;) {
      size_t nl;
      while ((nl = pending_.find('\n')) != std::string::npos) {
        std::string line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        if (line == "ready") {
          if (stopAtReady) return true;
        } else {
          last_ = IntOf(line);
          if (stopAtRound) return true;
        }
      }
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      pending_.append(buf, static_cast<size_t>(n));
    }
  }
  int fd_;
  std::string pending_;
  int last_ = -1;
};

}  // namespace

TEST(CrashSafeSave, EveryKillLeavesTheOldOrTheNewValues) {
  constexpr int kKills = 200;
  TempDir dir;
  {
    PlayerPrefs prefs(dir.path());
    SaveStore store(dir.path());
    ASSERT_TRUE(dh::reliability::SaveRound(prefs, store, 1));
  }
  Saved before;
  ASSERT_TRUE(Reload(dir.path(), before));

  std::mt19937 rng(20261222u);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  int killedMidRound = 0;
  int finishedRounds = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    Child child = Spawn(dir.path());
    ASSERT_GT(child.pid, 0);
    Reports reports(child.out);
    ASSERT_TRUE(reports.ReadUntilReady()) << "the helper did not start (kill " << kill << ")";
    // A round is a few fsyncs, so its length depends on the disk and the load: time the first
    // one and kill at a random point of the next, wherever the writes are then.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(reports.ReadUntilRound()) << "the helper stopped (kill " << kill << ")";
    const auto round = std::chrono::steady_clock::now() - t0;
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(
        round * share(rng)));
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    reports.ReadRest();
    ::close(child.out);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the helper stopped by itself (status " << status << ", kill " << kill << ")";

    // The last round known finished: the one the helper reported, else the state before.
    const int done = reports.lastRound() > 0 ? reports.lastRound() : before.coin;
    if (reports.lastRound() > 0) finishedRounds += reports.lastRound() - before.coin + 1;
    Saved now;
    ASSERT_TRUE(Reload(dir.path(), now)) << "kill " << kill;
    SCOPED_TRACE("kill " + std::to_string(kill) + ", last finished round " +
                 std::to_string(done) + ": Coin " + std::to_string(now.coin) + ", Name " +
                 now.name + ", Level " + std::to_string(now.level));
    // Each value is the last finished round's or the next one's: each preference set is its own
    // write (Coin, then Name), and one commit holds the three members of one round, never a
    // mix. Nothing goes back, and a finished round is all there.
    const int nameRound = RoundOfName(now.name);
    const int finished = reports.lastRound();
    EXPECT_TRUE(now.coin == done || now.coin == done + 1);
    EXPECT_TRUE(nameRound == now.coin || nameRound == now.coin - 1);
    EXPECT_TRUE(now.level == now.coin || now.level == now.coin - 1);
    EXPECT_GE(nameRound, std::max(finished, RoundOfName(before.name)));
    EXPECT_GE(now.level, std::max(finished, before.level));
    EXPECT_EQ(now.achievement, now.level);
    EXPECT_EQ(now.sensitivity, JsonFile::FloatText(SensitivityFor(now.level)));
    // The kill stopped a round between its writes.
    if (nameRound != now.coin || now.level != now.coin) ++killedMidRound;
    if (::testing::Test::HasFailure()) {
      std::printf("prefs.json:\n%s\nsave.txt.json:\n%s\n", ReadText(dir / "prefs.json").c_str(),
                  ReadText(dir / "saves/save.txt.json").c_str());
      break;
    }
    before = now;
  }
  // The kills must have hit the loop while it was writing, not only before or between rounds.
  EXPECT_GE(finishedRounds, kKills);
  EXPECT_GT(killedMidRound, kKills / 4);
  // A killed writer leaves its temporary (its pid in the name); the next start clears it.
  int leftovers = 0;
  for (const char* d : {"", "/saves"})
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + d))
      leftovers += e.path().filename().string().find(".tmp-") != std::string::npos;
  std::printf("[ figures  ] %d kills, %d rounds finished, %d kills inside a round, %d temporaries "
              "left\n", kKills, finishedRounds, killedMidRound, leftovers);
  EXPECT_EQ(leftovers, 0);
}

// As the player: the data folder is read-only (a full disk is in the storage tests). The save
// fails with one line and the game goes on with its values in memory; the files stay as they
// were. Run in a child process without root, where the folder's mode is honoured.
TEST(CrashSafeSave, ReadOnlyDataFolderFailsTheSaveWithOneLineAndKeepsValuesInMemory) {
  TempDir dir;
  const std::string data = dir / "data";
  {
    PlayerPrefs prefs(data);
    SaveStore store(data);
    ASSERT_TRUE(dh::reliability::SaveRound(prefs, store, 7));
  }
  const std::string prefsBefore = ReadText(data + "/prefs.json");
  const std::string recordBefore = ReadText(data + "/saves/save.txt.json");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
  ASSERT_EQ(::chmod((data + "/saves").c_str(), 0555), 0);

  EXPECT_EXIT(
      {
        // nobody: root writes into any folder whatever its mode.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        int failures = 0;
        auto check = [&](bool ok) { failures += ok ? 0 : 1; };
        PlayerPrefs prefs(data);
        SaveStore store(data);
        {
          LogCapture log;
          check(!prefs.SetInt("Coin", 8));
          check(log.errors.size() == 1);
        }
        check(prefs.GetInt("Coin") == 8);
        {
          LogCapture log;
          check(store.OpenWrite(kRecord));
          check(store.SetInt("Level", 8));
          check(!store.Commit());
          check(log.errors.size() == 1 && log.HasError("save.txt"));
        }
        std::string level;
        check(store.OpenRead(kRecord) && store.ReadValueText("Level", level) && level == "8");
        ::_exit(failures == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");

  ::chmod(data.c_str(), 0755);
  ::chmod((data + "/saves").c_str(), 0755);
  EXPECT_EQ(ReadText(data + "/prefs.json"), prefsBefore);
  EXPECT_EQ(ReadText(data + "/saves/save.txt.json"), recordBefore);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(data + "/saves")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);  // no temporary left behind
}
