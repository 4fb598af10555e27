/*
 * Keeps the whole preferences document in memory: the constructor loads it once, the getters
 * answer from values_ without touching the disk, and the setters change values_ and then have
 * Persist write the full document. Load and Persist share writable_, which Load clears when the
 * file on the disk must not be replaced; from then on changes reach memory only.
 */
#include "storage/PlayerPrefs.h"

#include <limits>
#include <vector>

#include "core/Log.h"
#include "storage/DataDirectory.h"

namespace dh {

PlayerPrefs::PlayerPrefs(std::string dataDir)
    : dataDir_(std::move(dataDir)), path_(DataDirectory::Join(dataDir_, kFileName)), values_(Json::object()) {
  Load();
}

void PlayerPrefs::Load() {
  // Runs before the read, while this object has no write in progress, since the call also removes
  // a temporary file bearing this process's own id.
  AtomicFile::RemoveStaleTemporaries(path_);
  std::string error;
  std::vector<std::string> dropped;
  switch (JsonFile::Read(path_, values_, error, &dropped)) {
    case JsonFile::Status::Ok:
      for (const std::string& line : dropped) Log::Error("PlayerPrefs: " + line + "; that key reads as its default");
      return;
    case JsonFile::Status::Missing:
      return;
    case JsonFile::Status::Unreadable:
      // Not evidence of damage (permissions, an I/O error, a FIFO or folder in its place): the
      // file stays as it is, and writing over it would lose what it holds.
      writable_ = false;
      Log::Error("PlayerPrefs: cannot read " + Log::Printable(path_) + " (" + error +
                 "); it is left as it is, the game runs on defaults and does not write it this session");
      return;
    case JsonFile::Status::Corrupt:
      break;
  }
  // Keep the bad file for whoever wants to look at it; the next write starts a fresh one.
  std::string copy, moveError;
  // Once the move succeeds the path is free and writable_ stays true, so the next setter creates a
  // new file there; values_ is already the empty object that Read leaves on failure.
  const bool moved = AtomicFile::SetAside(path_, copy, moveError);
  if (!moved) writable_ = false;  // writing would destroy the only copy
  Log::Error("PlayerPrefs: " + Log::Printable(path_) + " is corrupt (" + error + "); " +
             (moved ? "moved to " + Log::Printable(copy) + ", starting from defaults"
                    : "could not move it aside (" + moveError + "): running on defaults without writing it"));
}

bool PlayerPrefs::Persist() {
  if (!writable_) return false;  // said once, when the file was read
  std::string error;
  // Write needs an existing folder, so Ensure goes first; error holds the reason of whichever of
  // the two failed.
  if (DataDirectory::Ensure(dataDir_, error) && JsonFile::Write(path_, values_, error, hook_)) return true;
  Log::Error("PlayerPrefs: could not write " + Log::Printable(path_) + " (" + error + "); the change is kept for this session only");
  return false;
}

void PlayerPrefs::ReportWrongType(std::string_view key, const char* wanted) const {
  if (reportedKeys_.count(key)) return;
  reportedKeys_.emplace(key);
  Log::Error("PlayerPrefs: \"" + Log::Printable(Log::Quote(key)) + "\" in " + Log::Printable(path_) + " is not " + wanted +
             "; reading the default until it is set again");
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // The unsigned test goes first because is_number_integer is also true for unsigned values, and
  // 18446744073709551615 fetched as int64_t would become -1 and pass the range check. A stored
  // 3000000000 exceeds 2147483647, so it falls through to the report and the default.
  if (it->is_number_unsigned()) {
    uint64_t v = it->get<uint64_t>();
    if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
  } else if (it->is_number_integer()) {
    int64_t v = it->get<int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  }
  ReportWrongType(key, "a 32-bit integer");
  return defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (!it->is_string()) {
    ReportWrongType(key, "a text");
    return std::string(defaultValue);
  }
  return it->get<std::string>();
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.contains(key); }

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  return Persist();
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  return Persist();
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // An absent key needs no write, so this succeeds even when writable_ is false.
  if (it == values_.end()) return true;
  values_.erase(it);
  return Persist();
}

bool PlayerPrefs::DeleteAll() {
  values_ = Json::object();
  return Persist();
}

}  // namespace dh
