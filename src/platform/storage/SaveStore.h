// Named save records, each one JSON object in "<data folder>/saves/<record>.json" (the record
// "save.txt" is the file saves/save.txt.json), one member per key, numbers as JSON numbers.
//
// Use:
//   SaveStore store(dataDir);
//   store.OpenWrite("save.txt");          // starts from the members already stored
//   store.SetFloat("Sensitivity", 0.4f);  // written as 0.4
//   store.SetInt("Level", 1);
//   store.Commit();                       // atomic: the old record or the new one, never a mix
//   if (store.OpenRead("save.txt") && store.ReadValueText("Level", text)) ...
// In a World it is installed as a system and found with world.Get<SaveStore>(); it needs no
// World itself.
//
// Values are read back as plain decimal text ("0.4", "3"), which is what the game parses.
// A record that does not parse is reported once and moved aside to "<record>.json.corrupt.<n>"
// (the last few kept, the copy named in a line) when it is next committed, so that the new
// commit does not lose it silently. A record that cannot be read (permission denied, an I/O
// error, a folder or FIFO in its place) is reported once and never written over in this
// process. A number JSON cannot hold (NaN, 1e400) costs only its own member. A failed commit
// (read-only or full disk, a record larger than the reader accepts) writes one error line and
// returns false, leaving the old file; the values stay in this store's memory, so reads in the
// same process still see them.
//
// One record is open for writing and one for reading at a time. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/EngineSystem.h"
#include "storage/AtomicFile.h"
#include "storage/JsonFile.h"

namespace dh {

class SaveStore : public EngineSystem {
 public:
  static constexpr const char* kFolder = "saves";

  // `dataDir` and its "saves" folder are created on the first commit.
  explicit SaveStore(std::string dataDir);

  bool Exists(std::string_view record);

  // Opens `record` for writing with the members it already holds (none if it is new).
  // False only for an unusable record name.
  bool OpenWrite(std::string_view record);
  // Sets a member of the record open for writing; replaces a value already there.
  // False when no record is open for writing, or for a NaN or infinite float.
  bool SetFloat(std::string_view key, float value);
  bool SetInt(std::string_view key, int value);
  // Writes the record open for writing to the disk, atomically. The record stays open.
  bool Commit();

  // Opens `record` for reading. False when it does not exist or cannot be read.
  bool OpenRead(std::string_view record);
  // The value of `key` in the record open for reading, as plain decimal text for numbers and
  // as the text itself for a stored text. False (with a log line) when the key is absent;
  // false when no record is open for reading.
  bool ReadValueText(std::string_view key, std::string& out) const;

  // "<data>/saves/<record>.json"
  std::string RecordPath(std::string_view record) const;

  // Tests only: observe or interrupt the steps of every following commit.
  void SetWriteHookForTests(AtomicFile::StepHook hook) { hook_ = std::move(hook); }

 private:
  struct Record {
    Json members = Json::object();
    bool readable = true;        // false while the only copy is a file that did not parse
    bool corruptOnDisk = false;  // that file; moved aside before the next commit replaces it
    bool locked = false;         // the file could not be read at all; it is never written over
  };

  // The record as this process knows it: loaded from the disk once, then kept in memory.
  // Null when it is neither in memory nor on the disk (or the name is unusable).
  Record* Find(std::string_view record, bool create);
  static bool ValidName(std::string_view record);

  std::string dataDir_;
  std::string savesDir_;
  std::map<std::string, Record, std::less<>> records_;
  std::string writeName_;
  Json writeMembers_;
  bool writeOpen_ = false;
  std::string readName_;
  const Record* read_ = nullptr;
  AtomicFile::StepHook hook_;
};

}  // namespace dh
