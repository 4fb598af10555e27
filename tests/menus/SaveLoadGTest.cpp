/*
 * Checks how the six progress values travel between the statics in VariblesGlobal and the JSON
 * record on disk. A test prepares a file or sets the statics, then enters the start scene or calls
 * SaveData and LoadData itself, and compares memory, file and log. The statics are shared by the
 * whole process, so they have to be reset before a load, or values left from earlier would pass
 * for loaded ones. A complete load writes the record back, while a partial or failed one leaves
 * the file untouched until the next save.
 */
#include <gtest/gtest.h>

#include <functional>

#include "menus/MenuTestWorld.h"
#include "menus/SaveLoadG.h"
#include "state/VariblesGlobal.h"
#include "storage/SaveStore.h"

using namespace duskhouse;
using dh::Json;

namespace {

// The test framework builds a new fixture for every test, and with it comes an empty data folder
// and freshly reset statics.
struct SaveLoadGTest : ::testing::Test {
  dhtest::MenuTestWorld t;
  dh::World& world() { return *t.world; }
};

// A record as the game writes it.
Json Record(double sensitivity, int level, int a1, int a2, int a3, int a4) {
  return Json{{"Sensitivity", sensitivity}, {"Level", level},     {"Achievement1", a1},
              {"Achievement2", a2},         {"Achievement3", a3}, {"Achievement4", a4}};
}

// These must equal the start values that ResetToStartValues gives. The 0.4 is a double, so
// comparing a record with it also demands that the file says 0.4 and not a widened float.
const Json kDefaults = Record(0.4, 0, 0, 0, 0, 0);

TEST_F(SaveLoadGTest, FirstStartWithNoRecordCreatesItFromTheStartValues) {
  ASSERT_FALSE(dh::test::FileExists(t.RecordPath()));
  t.Enter("start");
  EXPECT_EQ(t.RecordOnDisk(), kDefaults);
  // Plain decimal numbers, as the loader reads them back.
  EXPECT_NE(t.RecordText().find("\"Sensitivity\":0.4"), std::string::npos) << t.RecordText();
  // A float 0.4 widened to double prints as 0.4000000059604645, which this search would find.
  EXPECT_EQ(t.RecordText().find("0.4000"), std::string::npos) << t.RecordText();
  dh::SaveStore fresh(t.dir.path());
  std::string text;
  ASSERT_TRUE(fresh.OpenRead(SaveLoadG::kRecord));
  for (const char* key : SaveLoadG::kKeys) EXPECT_TRUE(fresh.ReadValueText(key, text)) << key;
}

TEST_F(SaveLoadGTest, EveryValueRoundTripsThroughTheRecord) {
  // The rows include both ends of the sensitivity range, 0.05 and 3, and the levels 0 to 3, so
  // none of these values is altered by the range limits on loading.
  const struct {
    float sensitivity;
    int level, a1, a2, a3, a4;
  } cases[] = {{0.4f, 0, 0, 0, 0, 0}, {0.05f, 1, 1, 0, 0, 0},  {1.25f, 2, 1, 1, 1, 1},
               {3.0f, 3, 0, 1, 0, 1}, {0.55f, 1, 1, 0, 1, 0}, {2.0f, 3, 0, 0, 0, 1}};
  for (const auto& c : cases) {
    VariblesGlobal::Sensitivity = c.sensitivity;
    VariblesGlobal::Level = c.level;
    VariblesGlobal::Achievement1 = c.a1;
    VariblesGlobal::Achievement2 = c.a2;
    VariblesGlobal::Achievement3 = c.a3;
    VariblesGlobal::Achievement4 = c.a4;
    ASSERT_TRUE(SaveLoadG::SaveData(world()));

    // A new process on the same folder.
    dh::World next(dh::WorldConfig{t.dir / "assets", true, 2});
    next.Install<dh::SaveStore>(std::make_unique<dh::SaveStore>(t.dir.path()));
    // Stands for the new process. Without it the values just saved would still be in memory, and a
    // load that did nothing would pass.
    VariblesGlobal::ResetToStartValues();
    ASSERT_TRUE(SaveLoadG::LoadData(next));
    // Compared exactly, so the decimal text in the file has to give back the very same float.
    EXPECT_EQ(VariblesGlobal::Sensitivity, c.sensitivity);
    EXPECT_EQ(VariblesGlobal::Level, c.level);
    EXPECT_EQ(VariblesGlobal::Achievement1, c.a1);
    EXPECT_EQ(VariblesGlobal::Achievement2, c.a2);
    EXPECT_EQ(VariblesGlobal::Achievement3, c.a3);
    EXPECT_EQ(VariblesGlobal::Achievement4, c.a4);
  }
  // The message is evaluated just when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
}

// The escapes set their fields and save as the vehicles do: the car raises the level and saves,
// then sets its flag and saves again; a chapter-2 escape raises the level, sets its flag, saves.
void CarEscape(dh::World& w) {
  // A level of 2 or 3 is not lowered: the first save is skipped and only the flag is written. From
  // level 0 the record is saved twice, first with level 1 and then with the flag.
  if (VariblesGlobal::Level <= 1) {
    VariblesGlobal::Level = 1;
    SaveLoadG::SaveData(w);
  }
  VariblesGlobal::Achievement1 = 1;
  SaveLoadG::SaveData(w);
}
// The flag is passed by reference so that one function serves both the bridge, Achievement2, and
// the canoe, Achievement3. Level 0 becomes 2, and a stored 3 stays 3.
void Chapter2Escape(dh::World& w, int32_t& flag) {
  if (VariblesGlobal::Level <= 2) VariblesGlobal::Level = 2;
  flag = 1;
  SaveLoadG::SaveData(w);
}
// A second call returns before it saves, so repeating it leaves the record as it is.
void Radio(dh::World& w) {
  if (VariblesGlobal::Achievement4 != 0) return;
  VariblesGlobal::Achievement4 = 1;
  SaveLoadG::SaveData(w);
}

TEST_F(SaveLoadGTest, EscapesAndTheRadioLeaveTheirMarksInTheRecord) {
  const struct {
    const char* name;
    Json before;  // the record when the process starts (null for none)
    std::function<void(dh::World&)> play;
    Json after;
  } cases[] = {
      {"car in a fresh game", nullptr, CarEscape, Record(0.4, 1, 1, 0, 0, 0)},
      {"canoe without the car", nullptr,
       [](dh::World& w) { Chapter2Escape(w, VariblesGlobal::Achievement3); },
       Record(0.4, 2, 0, 0, 1, 0)},
      {"bridge with level 3 stored", Record(0.7, 3, 1, 0, 0, 0),
       [](dh::World& w) { Chapter2Escape(w, VariblesGlobal::Achievement2); },
       Record(0.7, 3, 1, 1, 0, 0)},
      {"car with level 2 stored", Record(0.4, 2, 0, 0, 1, 0), CarEscape,
       Record(0.4, 2, 1, 0, 1, 0)},
      {"radio twice", nullptr,
       [](dh::World& w) {
         Radio(w);
         Radio(w);
       },
       Record(0.4, 0, 0, 0, 0, 1)},
  };
  for (const auto& c : cases) {
    // Its constructor resets the statics and brings a new folder, so the level reached in one row
    // does not reach the next.
    dhtest::MenuTestWorld run;
    // A null row has to leave the file out altogether, since dumping it would write the word null
    // as the record.
    if (!c.before.is_null()) run.WriteRecord(c.before.dump());
    run.Enter("start");  // the progress loader of the first scene
    c.play(*run.world);
    EXPECT_EQ(run.RecordOnDisk(), c.after) << c.name;
  }
}

TEST_F(SaveLoadGTest, ADamagedKeyCostsOnlyItselfAndPlayLaterRepairsIt) {
  t.WriteRecord(R"({"Sensitivity": 1.25, "Level": "garbage", "Achievement1": 1, "Achievement2": 0,
                    "Achievement3": 1, "Achievement4": 1})");
  const std::string stored = t.RecordText();
  t.Enter("start");
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 1.25f);
  EXPECT_EQ(VariblesGlobal::Level, 0);  // kept
  EXPECT_EQ(VariblesGlobal::Achievement1, 1);
  EXPECT_EQ(VariblesGlobal::Achievement3, 1);
  EXPECT_EQ(VariblesGlobal::Achievement4, 1);
  EXPECT_EQ(t.RecordText(), stored) << "a partial load must not rewrite the record";
  ASSERT_TRUE(t.log.HasError("\"Level\" holds \"garbage\""))
      << (t.log.errors.empty() ? "" : t.log.errors[0]);

  // The consent screen loads again: the same damage is not reported twice.
  const size_t errors = t.log.errors.size();
  // The result is ignored here, because only the number of logged errors is of interest.
  SaveLoadG::LoadData(world());
  EXPECT_EQ(t.log.errors.size(), errors);

  // The next save from play writes the values in memory, achievements included.
  SaveLoadG::SaveData(world());
  // The unreadable level has been replaced by the 0 that was in memory, and the loaded
  // achievements are still there.
  EXPECT_EQ(t.RecordOnDisk(), Json::parse(R"({"Sensitivity": 1.25, "Level": 0, "Achievement1": 1,
    "Achievement2": 0, "Achievement3": 1, "Achievement4": 1})"));
}

TEST_F(SaveLoadGTest, EachKeyLoadsOnItsOwn) {
  const Json all = Record(0.9, 2, 1, 1, 1, 1);
  // The bad values fail for different reasons: a missing key, text, a fraction, a boolean, an
  // array, a digit followed by a letter, and 3000000000, which is above the largest 32-bit
  // integer, 2147483647.
  const struct {
    const char* key;
    Json bad;  // absent when null
  } cases[] = {{"Sensitivity", nullptr},
               {"Sensitivity", "fast"},
               {"Sensitivity", "nan"},
               {"Level", nullptr},
               {"Level", 2.5},
               {"Level", "3000000000"},
               {"Achievement1", true},
               {"Achievement2", nullptr},
               {"Achievement3", Json::array({1})},
               {"Achievement4", "1x"}};
  for (const auto& c : cases) {
    dhtest::MenuTestWorld run;
    Json record = all;
    if (c.bad.is_null())
      record.erase(c.key);
    else
      record[c.key] = c.bad;
    run.WriteRecord(record.dump());
    const std::string stored = run.RecordText();
    VariblesGlobal::ResetToStartValues();
    // One bad key is enough for false, although the other five have been loaded, so false does not
    // mean that nothing changed.
    EXPECT_FALSE(SaveLoadG::LoadData(*run.world)) << c.key << " " << c.bad;

    const std::string key = c.key;
    // Just the damaged key shows its start value. With Level 2.5, for example, Level is 0 while
    // Sensitivity is 0.9 and the achievements are 1.
    EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, key == "Sensitivity" ? 0.4f : 0.9f)
        << key << " " << c.bad;
    EXPECT_EQ(VariblesGlobal::Level, key == "Level" ? 0 : 2) << key << " " << c.bad;
    EXPECT_EQ(VariblesGlobal::Achievement1, key == "Achievement1" ? 0 : 1) << key;
    EXPECT_EQ(VariblesGlobal::Achievement2, key == "Achievement2" ? 0 : 1) << key;
    EXPECT_EQ(VariblesGlobal::Achievement3, key == "Achievement3" ? 0 : 1) << key;
    EXPECT_EQ(VariblesGlobal::Achievement4, key == "Achievement4" ? 0 : 1) << key;
    EXPECT_EQ(run.RecordText(), stored) << key << " " << c.bad;
    EXPECT_FALSE(run.log.errors.empty()) << key << " " << c.bad;
  }
}

// Values that parse but that play cannot use are brought to the edge of their range with one
// line, loaded with the rest, and the mended record is written back; values at the edges stay.
TEST_F(SaveLoadGTest, LoadedValuesAreKeptInTheirRange) {
  // The field loaded is the value expected in memory and in the file, and line tells whether a log
  // line is expected. Level 4 becomes 3 with a line, while Level 3 stays without one. 3.4e38 still
  // fits in a float, so it tests the limit and not the parsing.
  const struct {
    const char* key;
    Json stored;
    double loaded;
    bool line;
  } cases[] = {{"Sensitivity", 0.05, 0.05, false}, {"Sensitivity", 3, 3, false},
               {"Sensitivity", 0.04, 0.05, true},  {"Sensitivity", 3.4e38, 3, true},
               {"Sensitivity", -1, 0.05, true},    {"Sensitivity", 0, 0.05, true},
               {"Level", 0, 0, false},             {"Level", 3, 3, false},
               {"Level", 4, 3, true},              {"Level", -1, 0, true},
               {"Level", 2147483647, 3, true},     {"Achievement1", 1, 1, false},
               {"Achievement2", 2, 1, true},       {"Achievement4", -5, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.stored.dump());
    dhtest::MenuTestWorld run;
    SaveLoadG::ResetForTests();
    Json record = Record(0.9, 2, 1, 1, 1, 1);
    record[c.key] = c.stored;
    run.WriteRecord(record.dump());
    VariblesGlobal::ResetToStartValues();
    EXPECT_TRUE(SaveLoadG::LoadData(*run.world));
    const std::string key = c.key;
    // Mixing float and int in this conditional gives a float, which holds the small whole numbers
    // used here exactly. A row for Achievement3 would need a branch of its own, since the last one
    // reads Achievement4.
    const double got = key == "Sensitivity" ? VariblesGlobal::Sensitivity
                       : key == "Level"     ? VariblesGlobal::Level
                       : key == "Achievement1" ? VariblesGlobal::Achievement1
                       : key == "Achievement2" ? VariblesGlobal::Achievement2
                                               : VariblesGlobal::Achievement4;
    EXPECT_FLOAT_EQ(static_cast<float>(got), static_cast<float>(c.loaded));
    EXPECT_EQ(VariblesGlobal::Level, key == "Level" ? static_cast<int>(c.loaded) : 2) << "the others load";
    EXPECT_EQ(run.log.errors.size(), c.line ? 1u : 0u) << ::testing::PrintToString(run.log.errors);
    EXPECT_FLOAT_EQ(run.RecordOnDisk()[c.key].get<float>(), static_cast<float>(c.loaded)) << "written back mended";
  }
}

// A number JSON cannot hold costs its own key only: the others load, and the next save mends it.
TEST_F(SaveLoadGTest, ANumberJsonCannotHoldCostsOnlyItsKey) {
  // The first three are not JSON at all, and 1e400 is beyond the largest double, about 1.8e308. A
  // strict parser would refuse the whole record over them.
  for (const char* bad : {"NaN", "Infinity", "-Infinity", "1e400"}) {
    SCOPED_TRACE(bad);
    dhtest::MenuTestWorld run;
    // Put together as text, because a JSON library cannot write these values as numbers.
    run.WriteRecord(std::string("{\"Sensitivity\": ") + bad +
                    ", \"Level\": 2, \"Achievement1\": 1, \"Achievement2\": 0, \"Achievement3\": 1, "
                    "\"Achievement4\": 0}");
    VariblesGlobal::ResetToStartValues();
    EXPECT_FALSE(SaveLoadG::LoadData(*run.world));
    EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.4f);
    EXPECT_EQ(VariblesGlobal::Level, 2);
    EXPECT_EQ(VariblesGlobal::Achievement3, 1);
    // The log has to quote the bad value as it stands in the file.
    EXPECT_TRUE(run.log.HasError(bad)) << ::testing::PrintToString(run.log.errors);
    EXPECT_TRUE(SaveLoadG::SaveData(*run.world));
    EXPECT_FLOAT_EQ(run.RecordOnDisk()["Sensitivity"].get<float>(), 0.4f);
  }
}

TEST_F(SaveLoadGTest, AnUnreadableRecordKeepsTheDefaultsAndIsSetAsideAtTheNextSave) {
  // Cut off in the middle of a key, as an interrupted write would leave it.
  t.WriteRecord("{\"Sensitivity\": 0.9, \"Lev");
  t.Enter("start");
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.4f);
  EXPECT_EQ(VariblesGlobal::Level, 0);
  EXPECT_TRUE(t.log.HasError("cannot be read"));
  EXPECT_EQ(t.RecordText(), "{\"Sensitivity\": 0.9, \"Lev")
      << "nothing is lost before the player changes something";

  VariblesGlobal::Sensitivity = 0.45f;
  ASSERT_TRUE(SaveLoadG::SaveData(world()));
  // The save moves the old bytes unchanged to a numbered file beside the record before the new one
  // takes its place.
  EXPECT_EQ(dh::test::ReadText(t.RecordPath() + ".corrupt.1"), "{\"Sensitivity\": 0.9, \"Lev");
  EXPECT_FLOAT_EQ(t.RecordOnDisk()["Sensitivity"].get<float>(), 0.45f);
}

TEST_F(SaveLoadGTest, AStoredRecordIsLoadedAtStartAndRewrittenWhole) {
  t.WriteRecord(
      R"({"Sensitivity": 0.75, "Level": 1, "Achievement1": 1, "Achievement2": 0, "Achievement3": 0,
                    "Achievement4": 0, "Extra": "kept"})");
  t.Enter("start");
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.75f);
  EXPECT_EQ(VariblesGlobal::Level, 1);
  EXPECT_EQ(VariblesGlobal::Achievement1, 1);
  // Rewritten after the full load; members the game does not know stay.
  EXPECT_EQ(t.RecordOnDisk()["Extra"], "kept");
  EXPECT_TRUE(t.log.errors.empty());
}

TEST_F(SaveLoadGTest, AFailedCommitKeepsTheValuesInMemory) {
  // A plain file with the folder's name keeps the folder from being made, so the save has nowhere
  // to write.
  dh::test::WriteText(t.dir / "saves", "a file where the saves folder should be");
  VariblesGlobal::Achievement2 = 1;
  EXPECT_FALSE(SaveLoadG::SaveData(world()));
  // A failed save must not roll back what the player has earned, so a later save can still store
  // it.
  EXPECT_EQ(VariblesGlobal::Achievement2, 1);
  EXPECT_TRUE(t.log.HasError("could not save"));
}

TEST(SaveLoadGWithoutStorage, NothingHappensAndNothingBreaks) {
  // Not used directly: it is here to reset the statics before and after, so the 1.5 below does not
  // leak into another test. The bare world has no SaveStore, and both calls must then answer false
  // and leave memory alone.
  dhtest::MenuTestWorld t;
  dh::World bare;
  VariblesGlobal::Sensitivity = 1.5f;
  EXPECT_FALSE(SaveLoadG::SaveData(bare));
  EXPECT_FALSE(SaveLoadG::LoadData(bare));
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 1.5f);
}

}  // namespace
