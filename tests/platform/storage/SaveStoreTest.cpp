/*
 * Checks a store that keeps each named record as its own JSON file under saves/ in the data
 * folder. A caller opens one record, for reading or writing, and the later value calls act on that
 * open record; changes reach the disk only with Commit, which writes a temporary and renames it
 * over the old file. Values come back as text, leaving it to the caller to judge their type. Many
 * tests build a new SaveStore on the same folder to see what a restart would find, and the crash
 * and full-disk tests do their damage in a child process while the parent inspects what is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "core/Log.h"
#include "platform/storage/TempDir.h"
#include "storage/SaveStore.h"

using namespace dh;
using dh::test::FileExists;
using dh::test::ReadText;
using dh::test::TempDir;
using dh::test::WriteText;

namespace {

std::string ValueText(SaveStore& store, const char* record, const char* key) {
  std::string out;
  if (!store.OpenRead(record) || !store.ReadValueText(key, out)) return "<none>";
  return out;
}

// Runs a whole open, set and commit cycle. A failed ASSERT leaves only this helper, not the
// calling test, so the checks after it still run.
void SaveProgress(SaveStore& store, float sensitivity, int level) {
  ASSERT_TRUE(store.OpenWrite("save.txt"));
  ASSERT_TRUE(store.SetFloat("Sensitivity", sensitivity));
  ASSERT_TRUE(store.SetInt("Level", level));
  ASSERT_TRUE(store.SetInt("Achievement1", 0));
  ASSERT_TRUE(store.Commit());
}

// Directory iteration has no fixed order, so the names are sorted to let tests compare the whole
// list.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(SaveStore, RecordRoundTripsThroughItsOwnFile) {
  TempDir dir;
  {
    SaveStore store(dir.path());
    EXPECT_FALSE(store.Exists("save.txt"));
    SaveProgress(store, 0.4f, 2);
  }
  // ".json" is added to the record name even though that name already has an extension.
  EXPECT_TRUE(FileExists(dir / "saves/save.txt.json"));
  SaveStore store(dir.path());
  EXPECT_TRUE(store.Exists("save.txt"));
  EXPECT_EQ(ValueText(store, "save.txt", "Sensitivity"), "0.4");
  EXPECT_EQ(ValueText(store, "save.txt", "Level"), "2");
  EXPECT_EQ(ValueText(store, "save.txt", "Achievement1"), "0");
  // One unencrypted JSON object, numbers as JSON numbers.
  Json doc = Json::parse(ReadText(dir / "saves/save.txt.json"));
  EXPECT_TRUE(doc["Sensitivity"].is_number_float());
  EXPECT_TRUE(doc["Level"].is_number_integer());
}

TEST(SaveStore, FloatsAreStoredInTheirShortestForm) {
  // Whole numbers lose their fraction (1.0f becomes "1"), small ones are written without an
  // exponent, and every text must lead back to exactly the same float.
  struct Case {
    float value;
    const char* text;
  };
  // The settings panel's steps make sums such as 0.4f + 0.05f, a float of its own that is not
  // 0.45f: it keeps the digits that tell the two apart.
  const Case cases[] = {
      {0.4f, "0.4"},          {0.45f, "0.45"},        {0.4f + 0.05f, "0.45000002"},
      {1.0f, "1"},            {-2.5f, "-2.5"},        {0.00001f, "0.00001"},
      {16777216.0f, "16777216"}, {0.1f, "0.1"},       {123456.79f, "123456.79"},
  };
  TempDir dir;
  {
    SaveStore store(dir.path());
    ASSERT_TRUE(store.OpenWrite("floats"));
    // The nine keys run from k0 to k8. Single digits sort in table order, which the check for the
    // last member relies on; a tenth row is the most this naming can take.
    for (size_t i = 0; i < std::size(cases); ++i) store.SetFloat("k" + std::to_string(i), cases[i].value);
    ASSERT_TRUE(store.Commit());
  }
  const std::string raw = ReadText(dir / "saves/floats.json");
  // 0.4f widened to a double prints as 0.4000000059604645, so this catches a float that was stored
  // by way of its double value.
  EXPECT_EQ(raw.find("0.4000000"), std::string::npos) << raw;
  SaveStore store(dir.path());
  ASSERT_TRUE(store.OpenRead("floats"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string text;
    ASSERT_TRUE(store.ReadValueText("k" + std::to_string(i), text));
    EXPECT_EQ(text, cases[i].text);
    // Including the colon and the character after the number makes the match exact: ":0.4," is not
    // found inside ":0.45,". Only the last member is followed by the closing brace and newline.
    EXPECT_NE(raw.find(std::string(":") + cases[i].text + (i + 1 < std::size(cases) ? "," : "}\n")),
              std::string::npos)
        << cases[i].text << " in " << raw;
    // Exact equality is intended here, since the shortest form is useful only if no bit is lost on
    // reading it back.
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), cases[i].value) << text;
  }
}

TEST(SaveStore, WritingOneKeyKeepsTheOtherMembers) {
  TempDir dir;
  {
    SaveStore store(dir.path());
    SaveProgress(store, 0.55f, 1);
  }
  {
    SaveStore store(dir.path());
    // OpenWrite on an existing record starts from its stored members, not from an empty object, so
    // setting two keys cannot drop the rest.
    ASSERT_TRUE(store.OpenWrite("save.txt"));
    store.SetInt("Achievement4", 1);
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Commit());
  }
  SaveStore store(dir.path());
  EXPECT_EQ(ValueText(store, "save.txt", "Sensitivity"), "0.55");  // kept, still in shortest form
  EXPECT_EQ(ValueText(store, "save.txt", "Level"), "3");            // replaced
  EXPECT_EQ(ValueText(store, "save.txt", "Achievement1"), "0");     // kept
  EXPECT_EQ(ValueText(store, "save.txt", "Achievement4"), "1");     // added
}

TEST(SaveStore, MembersUnknownToTheGameSurviveARewrite) {
  TempDir dir;
  // Text and nested lists have no setter used in these tests, yet they have to pass through a load
  // and commit unchanged.
  WriteText(dir / "saves/save.txt.json", R"({"Level": 1, "Note": "written by hand", "Mix": [1, 2.5]})");
  SaveStore store(dir.path());
  ASSERT_TRUE(store.OpenWrite("save.txt"));
  store.SetInt("Level", 2);
  ASSERT_TRUE(store.Commit());
  Json doc = Json::parse(ReadText(dir / "saves/save.txt.json"));
  EXPECT_EQ(doc["Note"], "written by hand");
  EXPECT_EQ(doc["Mix"], Json::parse("[1, 2.5]"));
  EXPECT_EQ(doc["Level"], 2);
}

TEST(SaveStore, ReadingAnAbsentKeyOrRecordFails) {
  TempDir dir;
  SaveStore store(dir.path());
  // The starting text shows that a failed read leaves the caller's variable as it was.
  std::string text = "unchanged";
  EXPECT_FALSE(store.ReadValueText("Level", text));  // nothing open
  EXPECT_FALSE(store.OpenRead("save.txt"));
  EXPECT_FALSE(store.ReadValueText("Level", text));
  ASSERT_TRUE(store.OpenWrite("save.txt"));
  store.SetFloat("Sensitivity", 0.4f);
  ASSERT_TRUE(store.Commit());
  ASSERT_TRUE(store.OpenRead("save.txt"));
  LogCapture log;
  EXPECT_FALSE(store.ReadValueText("Level", text));
  EXPECT_EQ(text, "unchanged");
  EXPECT_TRUE(log.HasError("Level"));
  // A failed OpenRead closes the record that was open before.
  EXPECT_FALSE(store.OpenRead("other"));
  EXPECT_FALSE(store.ReadValueText("Sensitivity", text));
}

TEST(SaveStore, StoredTextIsHandedOverSoThatTheLoaderRejectsIt) {
  TempDir dir;
  WriteText(dir / "saves/save.txt.json", R"({"Sensitivity": 0.4, "Level": "three", "Achievement1": true})");
  SaveStore store(dir.path());
  // A string comes back without its quotes and a boolean as the word true. The store does not
  // object to either, although the game writes Level as a number.
  EXPECT_EQ(ValueText(store, "save.txt", "Level"), "three");
  EXPECT_EQ(ValueText(store, "save.txt", "Achievement1"), "true");
}

TEST(SaveStore, CommitInterruptedAfterTheTemporaryWriteLeavesTheOldRecord) {
  TempDir dir;
  {
    SaveStore store(dir.path());
    SaveProgress(store, 0.4f, 1);
  }
  // The child dies inside Commit, after the temporary is complete but before the rename. Status 3
  // proves that this step was reached, because a commit that ran to its end would exit with 0.
  EXPECT_EXIT(
      {
        SaveStore store(dir.path());
        store.SetWriteHookForTests([](AtomicFile::Step s) {
          if (s == AtomicFile::Step::TempWritten) ::_exit(3);
        });
        store.OpenWrite("save.txt");
        store.SetInt("Level", 2);
        store.SetFloat("Sensitivity", 0.9f);
        store.Commit();
        ::_exit(0);
      },
      ::testing::ExitedWithCode(3), "");
  // The crash happened with the new record complete beside the old one...
  bool tempWithNewValues = false;
  // The rest of the temporary's name is not known to the parent, so the file is found by its
  // prefix. It must be looked for before a new store is built on this folder.
  for (const std::string& name : FilesIn(dir / "saves"))
    if (name.rfind("save.txt.json.tmp-", 0) == 0)
      tempWithNewValues = ReadText(dir / ("saves/" + name)).find("\"Level\":2") != std::string::npos;
  EXPECT_TRUE(tempWithNewValues);
  // ...and the next start reads the old one, whole.
  LogCapture log;
  SaveStore store(dir.path());
  // Level is 1, not 2, so the complete temporary beside the record was not taken for the record
  // itself.
  EXPECT_EQ(ValueText(store, "save.txt", "Level"), "1");
  EXPECT_EQ(ValueText(store, "save.txt", "Sensitivity"), "0.4");
  EXPECT_TRUE(log.errors.empty());
  // Saving again works and finds nothing in its way.
  SaveProgress(store, 0.5f, 2);
  EXPECT_EQ(ValueText(store, "save.txt", "Level"), "2");
}

TEST(SaveStore, CommitInterruptedAfterTheRenameHasTheNewRecord) {
  TempDir dir;
  {
    SaveStore store(dir.path());
    SaveProgress(store, 0.4f, 1);
  }
  // The same crash one step later. The different exit status, 4, makes sure that the child stopped
  // after the rename.
  EXPECT_EXIT(
      {
        SaveStore store(dir.path());
        store.SetWriteHookForTests([](AtomicFile::Step s) {
          if (s == AtomicFile::Step::Renamed) ::_exit(4);
        });
        store.OpenWrite("save.txt");
        store.SetInt("Level", 2);
        store.Commit();
        ::_exit(0);
      },
      ::testing::ExitedWithCode(4), "");
  SaveStore store(dir.path());
  // Once the rename is done the new record counts, even though Commit never returned to its
  // caller.
  EXPECT_EQ(ValueText(store, "save.txt", "Level"), "2");
  // The rename turned the temporary into the record, so no second file remains.
  EXPECT_EQ(FilesIn(dir / "saves"), std::vector<std::string>{"save.txt.json"});
}

// The limit is set in a child because it would also hit the parent's own writes. SIGXFSZ is
// ignored there, or the signal would kill the child before write could report an error. A key of
// 2000 characters pushes the record past 512 bytes. The child exits with 0 only if Commit failed,
// the new Level is still readable in memory and exactly one error was logged.
TEST(SaveStore, FullDiskFailsTheCommitAndKeepsTheOldRecord) {
  TempDir dir;
  {
    SaveStore store(dir.path());
    SaveProgress(store, 0.4f, 1);
  }
  // A file-size limit makes write(2) fail with EFBIG past 512 bytes, as a full disk would.
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = 512;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        SaveStore store(dir.path());
        store.OpenWrite("save.txt");
        store.SetInt(std::string(2000, 'x'), 1);
        store.SetInt("Level", 2);
        bool committed = store.Commit();
        std::string level;
        bool kept = store.OpenRead("save.txt") && store.ReadValueText("Level", level) && level == "2";
        ::_exit(!committed && kept && log.errors.size() == 1 && log.HasError("save.txt.json") ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  SaveStore store(dir.path());
  // The child saw Level 2 in its memory, but on disk the value from before the failed commit
  // stands.
  EXPECT_EQ(ValueText(store, "save.txt", "Level"), "1");
  EXPECT_EQ(FilesIn(dir / "saves"), std::vector<std::string>{"save.txt.json"});  // no temporary left
}

TEST(SaveStore, UnwritableFolderFailsTheCommitAndKeepsValuesInMemory) {
  TempDir dir;
  WriteText(dir / "blocker", "a file where the data folder should be");
  LogCapture log;
  SaveStore store(dir / "blocker/duskhouse");
  ASSERT_TRUE(store.OpenWrite("save.txt"));
  store.SetFloat("Sensitivity", 0.45f);
  EXPECT_FALSE(store.Commit());
  EXPECT_EQ(log.errors.size(), 1u) << ::testing::PrintToString(log.errors);
  // No file could be written, so Exists has to count a record that is held only in memory.
  EXPECT_TRUE(store.Exists("save.txt"));
  EXPECT_EQ(ValueText(store, "save.txt", "Sensitivity"), "0.45");
}

TEST(SaveStore, UnreadableRecordIsReportedOnceAndKeptAsideByTheNextSave) {
  TempDir dir;
  const std::string garbage = "{\"Sensitivity\": 0.4, \"Lev";
  WriteText(dir / "saves/save.txt.json", garbage);
  LogCapture log;
  SaveStore store(dir.path());
  // Exists is true for a damaged record, so it does not promise that OpenRead will succeed.
  EXPECT_TRUE(store.Exists("save.txt"));
  EXPECT_FALSE(store.OpenRead("save.txt"));
  EXPECT_FALSE(store.OpenRead("save.txt"));
  // The second attempt fails just as the first did but adds no line, so repeated loading cannot
  // flood the log.
  EXPECT_EQ(log.errors.size(), 1u);
  // Writing is still allowed: the record starts over, and the damaged bytes are moved aside before
  // the new file takes their place.
  SaveProgress(store, 0.4f, 0);
  EXPECT_EQ(ReadText(dir / "saves/save.txt.json.corrupt.1"), garbage);
  EXPECT_EQ(ValueText(store, "save.txt", "Level"), "0");
  // The first check may be answered from the store's memory; a new store on the same folder proves
  // that the value reached the disk.
  EXPECT_EQ(ValueText(*std::make_unique<SaveStore>(dir.path()), "save.txt", "Level"), "0");
  // The save adds one line: where the damaged record went.
  ASSERT_EQ(log.errors.size(), 2u);
  EXPECT_NE(log.errors[1].find("moved to " + dir.path() + "/saves/save.txt.json.corrupt.1"), std::string::npos)
      << log.errors[1];
}

TEST(SaveStore, RecordNamesCannotLeaveTheSavesFolder) {
  TempDir dir;
  SaveStore store(dir / "data");
  // The rows cover an empty name, climbing out of the folder, a subfolder, an absolute path and a
  // control character.
  for (const char* name : {"", "..", "../prefs", "a/b", "/etc/passwd", "line\nbreak"}) {
    LogCapture log;
    EXPECT_FALSE(store.OpenWrite(name)) << name;
    EXPECT_FALSE(store.Exists(name)) << name;
    EXPECT_FALSE(store.SetInt("Level", 1)) << name;  // nothing is open after a refused name
    EXPECT_FALSE(log.errors.empty()) << name;
  }
  // Refused names must not even cause the data folder to be created.
  EXPECT_FALSE(FileExists(dir / "data"));
}

TEST(SaveStore, NonFiniteFloatIsRefused) {
  TempDir dir;
  SaveStore store(dir.path());
  ASSERT_TRUE(store.OpenWrite("save.txt"));
  LogCapture log;
  // JSON has no way to write NaN or infinity, so the value is refused when it is set and does not
  // spoil the later Commit.
  EXPECT_FALSE(store.SetFloat("Sensitivity", std::nanf("")));
  EXPECT_FALSE(store.SetFloat("Sensitivity", INFINITY));
  EXPECT_EQ(log.errors.size(), 2u);
  ASSERT_TRUE(store.Commit());
  std::string text;
  // The record exists without the refused key: a commit with no members still writes one that can
  // be opened.
  ASSERT_TRUE(store.OpenRead("save.txt"));
  EXPECT_FALSE(store.ReadValueText("Sensitivity", text));
}
