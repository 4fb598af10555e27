// Each writer keeps within what its reader accepts: a file printed at exactly the reader's cap is
// written and reads back; one byte more is refused with one line, the old file stays and the
// value stays in memory. And a damaged file set aside again keeps the earlier copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Log.h"
#include "platform/core/SpecialFiles.h"
#include "platform/storage/TempDir.h"
#include "storage/AtomicFile.h"
#include "storage/JsonFile.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"

namespace dh {
namespace {

using test::FileExists;
using test::ReadText;
using test::TempDir;
using test::WriteText;

struct Writer {
  const char* name;
  const char* file;
  size_t overhead;  // bytes the printed file has beyond the value of `size`
  // Writes one value of `size` bytes; true when it reached the disk. `reread` reads it back
  // from the disk as a new start would and says whether it is there whole.
  std::function<bool(const std::string& dir, size_t size)> write;
  std::function<bool(const std::string& dir, size_t size)> reread;
};

TEST(WriterCaps, EveryWriterWritesUpToItsReadersCapAndNoMore) {
  const Writer writers[] = {
      {"preferences", "prefs.json", std::string(R"({"Name":""})").size() + 1,
       [](const std::string& dir, size_t size) { return PlayerPrefs(dir).SetString("Name", std::string(size, 'n')); },
       [](const std::string& dir, size_t size) { return PlayerPrefs(dir).GetString("Name").size() == size; }},
      {"save record", "saves/save.txt.json", std::string(R"({"":1})").size() + 1,
       [](const std::string& dir, size_t size) {
         SaveStore store(dir);
         return store.OpenWrite("save.txt") && store.SetInt(std::string(size, 'k'), 1) && store.Commit();
       },
       [](const std::string& dir, size_t size) {
         SaveStore store(dir);
         std::string text;
         return store.OpenRead("save.txt") && store.ReadValueText(std::string(size, 'k'), text) && text == "1";
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    TempDir dir;
    const std::string path = dir / w.file;
    const size_t atCap = JsonFile::kMaxBytes - w.overhead;
    {
      LogCapture log;
      ASSERT_TRUE(w.write(dir.path(), atCap));
      EXPECT_TRUE(log.errors.empty()) << ::testing::PrintToString(log.errors);
    }
    EXPECT_EQ(ReadText(path).size(), JsonFile::kMaxBytes);
    EXPECT_TRUE(w.reread(dir.path(), atCap)) << "a file at the cap reads back";
    const std::string before = ReadText(path);
    {
      LogCapture log;
      EXPECT_FALSE(w.write(dir.path(), atCap + 1));
      ASSERT_EQ(log.errors.size(), 1u) << ::testing::PrintToString(log.errors);
      EXPECT_NE(log.errors[0].find("more than the " + std::to_string(JsonFile::kMaxBytes)), std::string::npos)
          << log.errors[0];
    }
    EXPECT_TRUE(ReadText(path) == before) << "the refused write left the old file";
    EXPECT_TRUE(w.reread(dir.path(), atCap));
  }
}

TEST(WriterCaps, ARefusedPreferenceStaysInMemory) {
  TempDir dir;
  PlayerPrefs prefs(dir.path());
  LogCapture log;
  EXPECT_FALSE(prefs.SetString("Name", std::string(JsonFile::kMaxBytes, 'n')));
  EXPECT_EQ(prefs.GetString("Name").size(), JsonFile::kMaxBytes);
  EXPECT_FALSE(FileExists(dir / "prefs.json"));
}

// Nothing a writer opens can block, and it writes over nothing but a regular file.
TEST(AtomicWrite, RefusesWhatIsNotARegularFileAndNeverBlocks) {
  const std::pair<const char*, std::function<bool(const std::string&)>> targets[] = {
      {"folder", test::MakeFolder}, {"FIFO", test::MakeFifo}, {"socket", test::MakeSocket}};
  for (const auto& [name, make] : targets) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir / "prefs.json";
    ASSERT_TRUE(make(path));
    auto result = std::make_shared<std::pair<bool, std::string>>();
    ASSERT_TRUE(test::EndsWithin(std::chrono::seconds(2), [result, path] {
      result->first = AtomicFile::Write(path, "{}", result->second);
    }));
    EXPECT_FALSE(result->first);
    EXPECT_NE(result->second.find(std::string("is a ") + (std::string(name) == "FIFO" ? "FIFO" : name)),
              std::string::npos)
        << result->second;
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_FALSE(S_ISREG(st.st_mode)) << "left as it was";
  }
  // A FIFO or a link planted under the temporary name is replaced, neither followed nor waited on.
  TempDir dir;
  const std::string path = dir / "prefs.json";
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  WriteText(dir / "elsewhere", "untouched");
  for (bool fifo : {true, false}) {
    ASSERT_TRUE(fifo ? test::MakeFifo(temp) : test::MakeLink(dir / "elsewhere", temp));
    ASSERT_TRUE(test::EndsWithin(std::chrono::seconds(2), [path] {
      std::string e;
      AtomicFile::Write(path, "{\"a\":1}", e);
    }));
    EXPECT_EQ(ReadText(path), "{\"a\":1}");
    EXPECT_EQ(ReadText(dir / "elsewhere"), "untouched");
    EXPECT_FALSE(FileExists(temp));
  }
}

// A second and later damaged file each get a copy of their own; the last few are kept.
TEST(SetAside, DamagedFilesAreKeptAsNumberedCopiesAndTheLineNamesEach) {
  TempDir dir;
  const std::string path = dir / "prefs.json";
  for (int round = 1; round <= AtomicFile::kKeptCopies + 2; ++round) {
    SCOPED_TRACE(round);
    const std::string garbage = "{\"Coin\": " + std::to_string(round);
    WriteText(path, garbage);
    LogCapture log;
    PlayerPrefs prefs(dir.path());
    const std::string copy = path + ".corrupt." + std::to_string(round);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("moved to " + copy), std::string::npos) << log.errors[0];
    EXPECT_EQ(ReadText(copy), garbage);
  }
  // The oldest copies went; the last kKeptCopies are there, unchanged.
  const int last = AtomicFile::kKeptCopies + 2;
  for (int n = 1; n <= last; ++n) {
    SCOPED_TRACE(n);
    const std::string copy = path + ".corrupt." + std::to_string(n);
    EXPECT_EQ(FileExists(copy), n > last - AtomicFile::kKeptCopies);
  }
  // A copy left by an older version of the game under the plain name is not touched.
  WriteText(path + ".corrupt", "old");
  WriteText(path, "[");
  PlayerPrefs again(dir.path());
  EXPECT_EQ(ReadText(path + ".corrupt"), "old");
  EXPECT_TRUE(FileExists(path + ".corrupt." + std::to_string(last + 1)));
}

// One number JSON cannot hold costs its own key; the rest of the file loads.
TEST(BadNumbers, OneKeyOfThePreferencesIsLostNotTheFile) {
  for (const char* bad : {"NaN", "Infinity", "-Infinity", "1e400"}) {
    SCOPED_TRACE(bad);
    TempDir dir;
    const std::string text = std::string("{\"Coin\": 120, \"TiLi\": ") + bad + ", \"Name\": \"x\"}";
    WriteText(dir / "prefs.json", text);
    LogCapture log;
    PlayerPrefs prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("Coin"), 120);
    EXPECT_EQ(prefs.GetString("Name"), "x");
    EXPECT_EQ(prefs.GetInt("TiLi", -1), -1);
    EXPECT_EQ(ReadText(dir / "prefs.json"), text) << "nothing set aside or written";
    EXPECT_FALSE(FileExists(dir / "prefs.json.corrupt.1"));
    ASSERT_GE(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(std::string("'") + bad + "'"), std::string::npos) << log.errors[0];
    EXPECT_TRUE(prefs.SetInt("TiLi", 3));  // a later set mends the key
    EXPECT_EQ(PlayerPrefs(dir.path()).GetInt("TiLi"), 3);
  }
}

}  // namespace
}  // namespace dh
