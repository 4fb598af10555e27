// Every reader of a file from outside the code, against the files a damaged disk, a careless
// player or a hostile one leaves: a folder, a FIFO, a file it may not read, an empty one, one cut
// short and one past the reader's cap. Each read comes back within 2 s with one error line, and
// nothing is lost: a damaged store file is set aside whole, anything else stays as it was, even
// after the game has saved.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "audio/ClipLibrary.h"
#include "core/FileReader.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/SceneManager.h"
#include "core/Settings.h"
#include "core/World.h"
#include "host/ScriptedHost.h"
#include "nav/NavBake.h"
#include "platform/core/SpecialFiles.h"
#include "platform/storage/TempDir.h"
#include "storage/JsonFile.h"
#include "storage/PlayerPrefs.h"
#include "storage/SaveStore.h"
#include "ui/InputScript.h"

namespace dh {
namespace {

using test::FileExists;
using test::ReadText;
using test::TempDir;
using test::WriteText;

enum class Attack { Folder, Fifo, Unreadable, Empty, Truncated, Huge };
const char* Name(Attack a) {
  static const char* names[] = {"folder", "FIFO", "unreadable", "empty", "truncated", "huge"};
  return names[static_cast<int>(a)];
}
bool Damaged(Attack a) { return a == Attack::Empty || a == Attack::Truncated || a == Attack::Huge; }

struct Reader {
  const char* name;
  const char* file;  // under the test's folder
  std::string good;  // what the file holds when it is fine
  size_t cap;        // the reader's cap in bytes
  bool store;        // a store that sets a damaged file aside and writes its own later
  size_t damagedLines;  // lines for a damaged file (the record names its copy when it saves)
  // Reads as the game does; true when the read succeeded. `saved` (stores only) then writes.
  std::function<bool(const std::string& root, std::function<void()>& save)> read;
};

std::vector<Reader> Readers() {
  return {
      {"preferences", "data/prefs.json", R"({"Coin": 120, "TiLi": 7})", JsonFile::kMaxBytes, true, 1,
       [](const std::string& root, std::function<void()>& save) {
         auto prefs = std::make_shared<PlayerPrefs>(root + "/data");
         save = [prefs] { prefs->SetInt("Coin", 5); };
         return prefs->HasKey("Coin");
       }},
      {"save record", "data/saves/save.txt.json", R"({"Sensitivity": 0.9, "Level": 2})", JsonFile::kMaxBytes,
       true, 2,
       [](const std::string& root, std::function<void()>& save) {
         auto store = std::make_shared<SaveStore>(root + "/data");
         save = [store] {
           store->OpenWrite("save.txt");
           store->SetInt("Level", 3);
           store->Commit();
         };
         return store->Exists("save.txt") && store->OpenRead("save.txt");
       }},
      {"settings", "settings.json", R"({"windowWidth": 1920, "seed": 7})", size_t{1} << 20, false, 1,
       [](const std::string& root, std::function<void()>&) { return Settings().LoadFile(root + "/settings.json"); }},
      {"scene list", "scenes/build.json", R"(["start", "main", "game"])", FileReader::kDefaultMaxBytes, false, 1,
       [](const std::string& root, std::function<void()>&) {
         SceneManager scenes;
         scenes.SetRoot(root + "/scenes");
         return !scenes.buildList().empty();
       }},
      {"scene", "scenes/main.json", R"({"objects": [{"name": "Canvas"}, {"name": "Main"}]})",
       FileReader::kDefaultMaxBytes, false, 1,
       [](const std::string& root, std::function<void()>&) {
         SceneManager scenes;
         scenes.SetRoot(root + "/scenes");
         return scenes.SceneData("main") != nullptr;
       }},
      {"prefab", "resources/UI/infobox.json", R"({"name": "infobox", "components": []})",
       FileReader::kDefaultMaxBytes, false, 1,
       [](const std::string& root, std::function<void()>&) {
         Resources resources;
         resources.SetRoot(root + "/resources");
         return resources.Load("UI/infobox") != nullptr;
       }},
      {"sound catalogue", "audio/sfx.json", R"({"sampleRate": 22050, "clips": {"beep": {}}})",
       FileReader::kDefaultMaxBytes, false, 1,
       [](const std::string& root, std::function<void()>&) {
         return !ClipLibrary(root + "/audio/sfx.json", ClipSharing::Private).Names().empty();
       }},
      {"navmesh bake", "navmesh/game.bin", std::string("DHNAVMSH") + std::string(60, '\1'), (size_t{64} << 20) + 36,
       false, 1,
       [](const std::string& root, std::function<void()>&) {
         std::vector<unsigned char> tile;
         std::string why;
         const std::string path = root + "/navmesh/game.bin";
         const NavBakeStatus s = NavBakeRead(path, 1, tile, &why);
         if (s != NavBakeStatus::Loaded) Log::Error("navmesh bake " + path + " " + why);  // as the navigation does
         return s == NavBakeStatus::Loaded;
       }},
      {"input script", "script.json", R"({"steps": [{"at": 0, "key": "W"}]})", FileReader::kDefaultMaxBytes, false, 1,
       [](const std::string& root, std::function<void()>&) {
         World world;
         return InputScript(world).LoadFile(root + "/script.json");
       }},
      {"host script", "host.json", R"({"answers": {"ShowAD": []}})", size_t{1} << 20, false, 1,
       [](const std::string& root, std::function<void()>&) {
         World world;
         return ScriptedHost(world).LoadScript(root + "/host.json");
       }},
  };
}

// Puts the attack at `path`; the bytes that are there afterwards, for the "nothing lost" check.
std::string Plant(Attack a, const Reader& r, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  switch (a) {
    case Attack::Folder:
      EXPECT_TRUE(test::MakeFolder(path));
      WriteText(path + "/keep.txt", "inside");
      return {};
    case Attack::Fifo:
      EXPECT_TRUE(test::MakeFifo(path));
      return {};
    case Attack::Unreadable:
      WriteText(path, r.good);
      // The system's refusal as a test seam: root reads any file whatever its mode (the real
      // mode is tried as nobody below).
      FileReader::FailOpenForTests(path, EACCES);
      return r.good;
    case Attack::Empty:
      WriteText(path, "");
      return "";
    case Attack::Truncated:
      WriteText(path, r.good.substr(0, r.good.size() / 2));
      return r.good.substr(0, r.good.size() / 2);
    case Attack::Huge:
      WriteText(path, r.good);
      EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(r.cap + 1)), 0);  // sparse: no disk
      return {};
  }
  return {};
}

// What a read left at `path`: the attack itself, whole.
void ExpectUntouched(Attack a, const std::string& path, const std::string& bytes, size_t cap) {
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0) << path << " is gone";
  switch (a) {
    case Attack::Folder:
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(ReadText(path + "/keep.txt"), "inside");
      break;
    case Attack::Fifo:
      EXPECT_TRUE(S_ISFIFO(st.st_mode));
      break;
    case Attack::Huge:
      EXPECT_EQ(static_cast<size_t>(st.st_size), cap + 1);
      break;
    default:
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(ReadText(path), bytes);
  }
}

TEST(FileAttacks, EveryReaderComesBackInTimeWithOneLineAndLosesNothing) {
  const Attack attacks[] = {Attack::Folder, Attack::Empty, Attack::Fifo,
                            Attack::Unreadable, Attack::Truncated, Attack::Huge};
  for (const Reader& reader : Readers()) {
    for (Attack attack : attacks) {
      SCOPED_TRACE(std::string(reader.name) + ", " + Name(attack));
      TempDir dir;
      const std::string path = dir / reader.file;
      const std::string bytes = Plant(attack, reader, path);

      // The reader runs on a thread of its own: a read that blocks fails here, after 2 s.
      struct Outcome {
        bool ok = true;
        std::vector<std::string> lines;
        std::function<void()> save;
      };
      auto out = std::make_shared<Outcome>();
      const std::string root = dir.path();
      const auto read = reader.read;
      const bool ended = test::EndsWithin(std::chrono::seconds(2), [out, root, read] {
        LogCapture log;
        out->ok = read(root, out->save);
        if (out->save) out->save();
        out->lines = log.errors;
      });
      FileReader::ClearFailuresForTests();
      ASSERT_TRUE(ended) << "the read blocked";
      EXPECT_FALSE(out->ok);
      // One line for the read; a store that set a damaged file aside names the copy in a second.
      const size_t expected = Damaged(attack) ? reader.damagedLines : 1;
      ASSERT_EQ(out->lines.size(), expected) << ::testing::PrintToString(out->lines);
      EXPECT_NE(out->lines[0].find(reader.file), std::string::npos) << out->lines[0];
      EXPECT_EQ(Log::Printable(out->lines[0]), out->lines[0]);

      if (reader.store && Damaged(attack)) {
        // Set aside whole, and the game's own file written in its place.
        ExpectUntouched(attack, path + ".corrupt.1", bytes, reader.cap);
        std::string error;
        Json doc;
        EXPECT_EQ(JsonFile::Read(path, doc, error), JsonFile::Status::Ok) << error;
      } else {
        ExpectUntouched(attack, path, bytes, reader.cap);
        EXPECT_FALSE(FileExists(path + ".corrupt.1"));
      }
    }
  }
}

// The real refusal: a preferences file and a save record the player may not read, as nobody.
TEST(FileAttacks, FilesThePlayerMayNotReadStayAndAreNotWrittenOver) {
  TempDir dir;
  const std::string data = dir / "data";
  WriteText(data + "/prefs.json", R"({"Coin": 120})");
  WriteText(data + "/saves/save.txt.json", R"({"Level": 2})");
  for (const std::string& p : {dir.path(), data, data + "/saves"}) ASSERT_EQ(::chmod(p.c_str(), 0777), 0);
  ASSERT_EQ(::chmod((data + "/prefs.json").c_str(), 0), 0);
  ASSERT_EQ(::chmod((data + "/saves/save.txt.json").c_str(), 0), 0);
  EXPECT_EXIT(
      {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        int failures = 0;
        auto check = [&](bool ok) { failures += ok ? 0 : 1; };
        LogCapture log;
        PlayerPrefs prefs(data);
        check(!prefs.SetInt("Coin", 5));
        check(prefs.GetInt("Coin") == 5);  // kept in memory for the session
        SaveStore store(data);
        check(store.OpenWrite("save.txt"));
        check(store.SetInt("Level", 3));
        check(!store.Commit());
        check(log.errors.size() == 2);
        check(log.HasError("permission denied"));
        ::_exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod((data + "/prefs.json").c_str(), 0644);
  ::chmod((data + "/saves/save.txt.json").c_str(), 0644);
  EXPECT_EQ(ReadText(data + "/prefs.json"), R"({"Coin": 120})");
  EXPECT_EQ(ReadText(data + "/saves/save.txt.json"), R"({"Level": 2})");
  EXPECT_FALSE(FileExists(data + "/prefs.json.corrupt.1"));
  EXPECT_FALSE(FileExists(data + "/saves/save.txt.json.corrupt.1"));
}

// A file the player may read but not write is not replaced behind its back either.
TEST(FileAttacks, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  const std::string data = dir / "data";
  WriteText(data + "/prefs.json", R"({"Coin": 120})");
  for (const std::string& p : {dir.path(), data}) ASSERT_EQ(::chmod(p.c_str(), 0777), 0);
  ASSERT_EQ(::chmod((data + "/prefs.json").c_str(), 0444), 0);
  EXPECT_EXIT(
      {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        LogCapture log;
        PlayerPrefs prefs(data);
        const bool loaded = prefs.GetInt("Coin") == 120;
        const bool refused = !prefs.SetInt("Coin", 5) && prefs.GetInt("Coin") == 5;
        ::_exit(loaded && refused && log.errors.size() == 1 && log.HasError("may not be written") ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadText(data + "/prefs.json"), R"({"Coin": 120})");
}

}  // namespace
}  // namespace dh
