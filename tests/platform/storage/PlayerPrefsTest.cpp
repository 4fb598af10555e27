/*
 * Exercises a key-value store of ints and strings that keeps everything in one prefs.json inside a
 * data folder. A store reads that file when it starts and writes each change through to disk
 * before the call returns; the tests play a restart by building a second PlayerPrefs on the same
 * folder. Writes go to a temporary that is then renamed over the file, which lets a killed writer
 * leave the old contents whole. Damage is met by moving the file aside, a wrongly typed value by
 * returning the caller's default, and a failed write by keeping the value in memory.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "core/Log.h"
#include "platform/storage/TempDir.h"
#include "storage/PlayerPrefs.h"

using namespace dh;
using dh::test::FileExists;
using dh::test::ReadText;
using dh::test::TempDir;
using dh::test::WriteText;

TEST(PlayerPrefs, ValuesSurviveARestartAndAbsentKeysReadAsDefaults) {
  TempDir dir;
  {
    // The inner scope destroys this store, so the one built after it can know the values only from
    // disk.
    PlayerPrefs prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("Coin"), 0);
    EXPECT_EQ(prefs.GetInt("Coin", 7), 7);
    EXPECT_EQ(prefs.GetString("beforeTime", "0"), "0");
    EXPECT_FALSE(prefs.HasKey("Coin"));
    EXPECT_TRUE(prefs.SetInt("Coin", 45));
    EXPECT_TRUE(prefs.SetInt("TiLi", -3));
    EXPECT_TRUE(prefs.SetString("beforeTime", "1700000000123"));
    EXPECT_TRUE(prefs.SetString("签到", "体力"));
    EXPECT_TRUE(prefs.SetInt("Coin", 55));  // replaces
  }
  PlayerPrefs again(dir.path());
  EXPECT_TRUE(again.HasKey("Coin"));
  EXPECT_EQ(again.GetInt("Coin"), 55);
  // The default of 10 differs from the stored -3, so a negative number mistaken for an absent one
  // would be noticed.
  EXPECT_EQ(again.GetInt("TiLi", 10), -3);
  EXPECT_EQ(again.GetString("beforeTime", "0"), "1700000000123");
  EXPECT_EQ(again.GetString("签到"), "体力");
}

TEST(PlayerPrefs, DeletionsAreWrittenThrough) {
  TempDir dir;
  {
    PlayerPrefs prefs(dir.path());
    prefs.SetInt("DAY", 12);
    prefs.SetInt("WEEK", 3);
    prefs.SetInt("Coin", 40);
    EXPECT_TRUE(prefs.DeleteKey("WEEK"));
    EXPECT_FALSE(prefs.HasKey("WEEK"));
  }
  {
    PlayerPrefs prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("WEEK"));
    // Deleting one key must leave its neighbours on disk, which is checked before DeleteAll
    // removes them too.
    EXPECT_EQ(prefs.GetInt("DAY"), 12);
    EXPECT_TRUE(prefs.DeleteAll());
  }
  PlayerPrefs prefs(dir.path());
  EXPECT_FALSE(prefs.HasKey("DAY"));
  EXPECT_FALSE(prefs.HasKey("Coin"));
}

TEST(PlayerPrefs, EverySetReachesTheDiskBeforeItReturns) {
  TempDir dir;
  PlayerPrefs writer(dir.path());
  writer.SetInt("Total_Cash", 500);
  // A second reader opened while the first is still alive sees the value: no buffering.
  PlayerPrefs reader(dir.path());
  EXPECT_EQ(reader.GetInt("Total_Cash"), 500);
  // The file is written compactly, with no space after the colon; this search depends on that.
  EXPECT_NE(ReadText(dir / "prefs.json").find("\"Total_Cash\":500"), std::string::npos);
}

TEST(PlayerPrefs, DataFolderIsCreatedOnFirstWriteOnly) {
  TempDir dir;
  // Neither "share" nor the folder inside it exists yet, so the first write has to create both
  // levels.
  const std::string data = dir / "share/duskhouse";
  PlayerPrefs prefs(data);
  // Building the store and reading from it must leave the disk untouched.
  EXPECT_EQ(prefs.GetInt("Coin", 3), 3);
  EXPECT_FALSE(FileExists(data));
  EXPECT_TRUE(prefs.SetInt("Coin", 4));
  EXPECT_TRUE(FileExists(data + "/prefs.json"));
}

TEST(PlayerPrefs, BrokenFilesAreSetAsideAndDefaultsUsed) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The garbage row passes its length, 16, because a plain C string would end at the first zero
  // byte. The deeply nested row has balanced brackets, so it is refused though its syntax is
  // valid. In the trailing junk row, the 5 from the first object must not be used either.
  const Case cases[] = {
      {"truncated", "{\n  \"Coin\": 120,\n  \"TiLi\": 7,\n  \"beforeTi"},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"empty", ""},
      {"not an object", "[1, 2, 3]"},
      {"trailing junk", "{\"Coin\": 5} {\"Coin\": 6}"},
      {"nested too deep", std::string(200, '[') + std::string(200, ']')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteText(dir / "prefs.json", c.text);
    LogCapture log;
    PlayerPrefs prefs(dir.path());
    // -1 appears in none of the texts, so getting it back means that nothing was salvaged from the
    // damaged file.
    EXPECT_EQ(prefs.GetInt("Coin", -1), -1);
    EXPECT_FALSE(prefs.HasKey("Coin"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.HasError("prefs.json"));
    // The bad bytes are kept, untouched, for whoever wants to look at them.
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt.1"), c.text);
    // The file is moved, not copied, which leaves the name free for the next write.
    EXPECT_FALSE(FileExists(dir / "prefs.json"));
    // The store works on: the next write starts a fresh, valid file.
    EXPECT_TRUE(prefs.SetInt("Coin", 9));
    // A second store reads the fresh file, and the count on the next line stays at one because
    // that file loads without complaint.
    EXPECT_EQ(PlayerPrefs(dir.path()).GetInt("Coin"), 9);
    EXPECT_EQ(log.errors.size(), 1u);
  }
}

TEST(PlayerPrefs, ValueOfTheWrongTypeReadsAsTheDefault) {
  TempDir dir;
  WriteText(dir / "prefs.json",
            R"({"Coin": "many", "Name": 5, "Big": 5000000000, "Small": -5000000000, "Half": 1.5,
                "List": [1], "Ok": 12, "Text": "abc"})");
  LogCapture log;
  PlayerPrefs prefs(dir.path());
  EXPECT_TRUE(log.errors.empty());  // the file itself is fine
  // GetInt does not convert: 5000000000 and -5000000000 lie outside the 32-bit range and are not
  // clamped, 1.5 is not rounded, and text is not parsed.
  for (const char* key : {"Coin", "Big", "Small", "Half", "List", "Text"}) EXPECT_EQ(prefs.GetInt(key, 42), 42) << key;
  for (const char* key : {"Name", "Ok", "List"}) EXPECT_EQ(prefs.GetString(key, "dflt"), "dflt") << key;
  EXPECT_EQ(prefs.GetInt("Ok"), 12);
  EXPECT_EQ(prefs.GetString("Text"), "abc");
  // HasKey asks only whether the key is present, so a value of the wrong type still counts.
  EXPECT_TRUE(prefs.HasKey("Coin"));
  // One line per bad key, however often it is read.
  size_t lines = log.errors.size();
  // The first loop reports six keys and the second adds only "Name" and "Ok", which makes eight.
  EXPECT_EQ(lines, 8u);  // "List" is reported once, though read as both types
  prefs.GetInt("Coin", 1);
  EXPECT_EQ(log.errors.size(), lines);
  // Setting the key mends it; the other members are kept as they were.
  prefs.SetInt("Coin", 3);
  PlayerPrefs again(dir.path());
  EXPECT_EQ(again.GetInt("Coin"), 3);
  EXPECT_EQ(again.GetString("Text"), "abc");
}

TEST(PlayerPrefs, RefusedWriteKeepsTheValueInMemoryWithOneLine) {
  TempDir dir;
  WriteText(dir / "blocker", "a file where the data folder should be");
  LogCapture log;
  // The path runs through a regular file, so the data folder can never be created and the write
  // must fail.
  PlayerPrefs prefs(dir / "blocker/duskhouse");
  EXPECT_FALSE(prefs.SetInt("Coin", 30));
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(log.HasError("prefs.json"));
  // SetInt returned false, yet the new value is readable for as long as this store lives.
  EXPECT_EQ(prefs.GetInt("Coin"), 30);
}

TEST(PlayerPrefs, WriteInterruptedBeforeTheRenameLeavesTheOldFile) {
  TempDir dir;
  {
    PlayerPrefs prefs(dir.path());
    prefs.SetInt("Coin", 10);
  }
  // EXPECT_EXIT runs the block in a child process. Status 3 can come only from the hook; had the
  // write finished without reaching that step, the child would have left with 0 and failed the
  // test.
  EXPECT_EXIT(
      {
        PlayerPrefs prefs(dir.path());
        prefs.SetWriteHookForTests([](AtomicFile::Step s) {
          // _exit runs no destructors or exit handlers, so nothing gets a chance to tidy up, much
          // as in a real kill.
          if (s == AtomicFile::Step::TempWritten) ::_exit(3);
        });
        prefs.SetInt("Coin", 99);
        ::_exit(0);
      },
      ::testing::ExitedWithCode(3), "");
  LogCapture log;
  PlayerPrefs prefs(dir.path());
  EXPECT_EQ(prefs.GetInt("Coin"), 10);
  EXPECT_TRUE(log.errors.empty());
}

// A writer killed between its temporary and the rename leaves "<file>.tmp-<pid>" behind; the
// next start clears those whose writer is gone and leaves a running writer's alone.
TEST(PlayerPrefs, StartClearsTemporariesOfWritersThatAreGone) {
  TempDir dir;
  // The child leaves at once and is then waited for. Until it is reaped it would still hold its
  // process id, and its temporary could pass for a running writer's.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  int status = 0;
  ::waitpid(dead, &status, 0);
  const std::string gone = dir / ("prefs.json.tmp-" + std::to_string(dead));
  // A file with this process's own id is cleared as well: nothing here is writing while the store
  // starts, so it can only be a leftover.
  const std::string mine = dir / ("prefs.json.tmp-" + std::to_string(::getpid()));
  // The parent process is certainly alive during the test, so it serves as the running writer.
  const std::string running = dir / ("prefs.json.tmp-" + std::to_string(::getppid()));
  // What follows the dash is not a number, so the file cannot be tied to a writer and has to stay.
  const std::string other = dir / "prefs.json.tmp-notapid";
  for (const std::string& f : {gone, mine, running, other}) WriteText(f, "{\"Coin\": 1}");
  PlayerPrefs prefs(dir.path());
  EXPECT_FALSE(FileExists(gone));
  EXPECT_FALSE(FileExists(mine));
  EXPECT_TRUE(FileExists(running));
  EXPECT_TRUE(FileExists(other));
  EXPECT_EQ(prefs.GetInt("Coin"), 0);  // a temporary is never read as the file
}
