/*
 * Holds a record in records_ once Find has loaded it, so later opens work from memory and not from
 * the file. Writing goes through a separate copy: OpenWrite fills writeMembers_, the setters
 * change it, and Commit puts it into the cached record first and on the disk second. Reading goes
 * through read_, a pointer to the cached record, so it sees new values once they are committed,
 * whether or not the disk took them.
 */
#include "storage/SaveStore.h"

#include <cmath>
#include <vector>

#include "core/Log.h"
#include "storage/DataDirectory.h"

namespace dh {

SaveStore::SaveStore(std::string dataDir)
    : dataDir_(std::move(dataDir)), savesDir_(DataDirectory::Join(dataDir_, kFolder)) {}

bool SaveStore::ValidName(std::string_view record) {
  if (record.empty() || record.size() > 200 || record == "." || record == "..") return false;
  // The cast matters for UTF-8 names: where char is signed, a byte such as 0xC3 is -61 and would
  // count as a control character below 0x20.
  for (char c : record)
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string SaveStore::RecordPath(std::string_view record) const {
  std::string file(record);
  file += ".json";
  return DataDirectory::Join(savesDir_, file);
}

SaveStore::Record* SaveStore::Find(std::string_view record, bool create) {
  if (!ValidName(record)) {
    Log::Error("SaveStore: unusable record name \"" + std::string(record) +
               "\" (a plain file name without '/' is needed)");
    return nullptr;
  }
  if (auto it = records_.find(record); it != records_.end()) return &it->second;
  Record loaded;
  std::string error;
  const std::string path = RecordPath(record);
  AtomicFile::RemoveStaleTemporaries(path);
  std::vector<std::string> dropped;
  switch (JsonFile::Read(path, loaded.members, error, &dropped)) {
    case JsonFile::Status::Ok:
      for (const std::string& line : dropped) Log::Error("SaveStore: " + line + "; that key does not load");
      break;
    case JsonFile::Status::Missing:
      // Nothing is cached here, so a later call looks at the disk again.
      if (!create) return nullptr;
      break;
    case JsonFile::Status::Corrupt:
      Log::Error("SaveStore: record " + Log::Printable(path) + " cannot be read (" + error +
                 "); it is set aside as .corrupt.<n> when the record is next saved");
      loaded.members = Json::object();
      loaded.readable = false;
      loaded.corruptOnDisk = true;
      break;
    case JsonFile::Status::Unreadable:
      // Not damage: the file is left as it is, and this session does not write over it.
      Log::Error("SaveStore: cannot read the record " + Log::Printable(path) + " (" + error +
                 "); it is left as it is, and progress is kept in memory only this session");
      loaded.members = Json::object();
      loaded.readable = false;
      loaded.locked = true;
      break;
  }
  // std::map does not move its nodes and no code here erases one, so the returned pointer, and
  // read_ with it, stays valid as more records load.
  return &records_.emplace(std::string(record), std::move(loaded)).first->second;
}

bool SaveStore::Exists(std::string_view record) { return Find(record, false) != nullptr; }

bool SaveStore::OpenWrite(std::string_view record) {
  // Closed before the lookup, so after an unusable name the setters refuse instead of changing the
  // record opened earlier.
  writeOpen_ = false;
  Record* r = Find(record, true);
  if (!r) return false;
  writeName_ = std::string(record);
  // A copy: opening again before Commit drops the changes made so far.
  writeMembers_ = r->members;
  writeOpen_ = true;
  return true;
}

bool SaveStore::SetFloat(std::string_view key, float value) {
  if (!writeOpen_) {
    Log::Error("SaveStore: SetFloat(\"" + std::string(key) + "\") without an open record; call OpenWrite first");
    return false;
  }
  // JsonFile prints a non-finite number as null, which would come back as no number at all.
  if (!std::isfinite(value)) {
    Log::Error("SaveStore: refusing to store a non-finite number under \"" + std::string(key) + "\"");
    return false;
  }
  writeMembers_[std::string(key)] = JsonFile::FloatValue(value);
  return true;
}

bool SaveStore::SetInt(std::string_view key, int value) {
  if (!writeOpen_) {
    Log::Error("SaveStore: SetInt(\"" + std::string(key) + "\") without an open record; call OpenWrite first");
    return false;
  }
  writeMembers_[std::string(key)] = value;
  return true;
}

bool SaveStore::Commit() {
  if (!writeOpen_) {
    Log::Error("SaveStore: Commit without an open record; call OpenWrite first");
    return false;
  }
  Record* r = Find(writeName_, true);
  if (!r) return false;
  // Whatever the disk says, this process goes on with the values it was asked to keep.
  r->members = writeMembers_;
  // Set even for a locked or damaged record: OpenRead now has committed values to serve from
  // memory.
  r->readable = true;
  if (r->locked) return false;  // said when it was read

  const std::string path = RecordPath(writeName_);
  std::string error;
  if (!DataDirectory::Ensure(savesDir_, error)) {
    Log::Error("SaveStore: could not save " + path + " (" + error + "); values kept for this session only");
    return false;
  }
  // The move waits for a commit, after Ensure has succeeded, so a session that only reads leaves
  // the damaged file under its own name.
  if (r->corruptOnDisk) {
    std::string copy, moveError;
    if (!AtomicFile::SetAside(path, copy, moveError)) {
      // Writing now would destroy the only copy of what the player had.
      Log::Error("SaveStore: could not move the damaged " + Log::Printable(path) + " aside (" + moveError +
                 "); values kept for this session only");
      return false;
    }
    // Cleared before the write: if that fails, the next Commit does not try to move a file that is
    // already gone.
    r->corruptOnDisk = false;
    Log::Error("SaveStore: the damaged record was moved to " + Log::Printable(copy));
  }
  if (!JsonFile::Write(path, writeMembers_, error, hook_)) {
    Log::Error("SaveStore: could not save " + path + " (" + error + "); values kept for this session only");
    return false;
  }
  r->corruptOnDisk = false;
  return true;
}

bool SaveStore::OpenRead(std::string_view record) {
  read_ = nullptr;
  Record* r = Find(record, false);
  if (!r || !r->readable) return false;
  readName_ = std::string(record);
  read_ = r;
  return true;
}

bool SaveStore::ReadValueText(std::string_view key, std::string& out) const {
  if (!read_) return false;
  auto it = read_->members.find(key);
  if (it == read_->members.end()) {
    Log::Error("SaveStore: record \"" + readName_ + "\" has no member \"" + std::string(key) + "\"");
    return false;
  }
  // Numbers come first: 3 gives "3" and 0.4 gives "0.4". NumberText returns false for a text,
  // true, null or an array, and the code below takes those.
  if (JsonFile::NumberText(*it, out)) return true;
  if (it->is_string()) {
    out = it->get<std::string>();
    return true;
  }
  // Anything else (true, null, an array) is handed over as its JSON text: the caller's number
  // parser rejects it, which is how a damaged member is meant to stop a load.
  out = it->dump(-1, ' ', false, Json::error_handler_t::replace);
  return true;
}

}  // namespace dh
