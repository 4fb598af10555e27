// The one way the engine and the game read a file from the disk: assets (scenes, prefabs, the
// sound catalogue, navmesh bakes, models, images), the settings file, preferences, save records
// and autoplay routes.
//
// Use:
//   FileRead r = FileReader::Read(path, 1 << 20);     // the whole file, at most 1 MiB
//   if (!r.ok()) { Log::Error("sounds: " + r.Describe() + "; ..."); return; }
//   Use(r.bytes);
//
// Only a regular file is ever opened. The path is looked at first (following links), and a
// folder, FIFO, socket or device is refused without being opened, so a FIFO cannot block the
// game and a device is never touched; the open itself does not block either, and what was
// opened is checked again to be that same regular file. A file larger than the cap is refused
// before it is read. Every outcome comes back as a value naming the path and the reason; nothing
// throws and nothing aborts. Safe from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dh {

enum class FileStatus {
  Ok,
  NotFound,    // no such file (or a folder on the way is missing or is a file)
  NotAllowed,  // the system refuses access (permissions, a sandbox)
  NotRegular,  // a folder, FIFO, socket or device where a file should be
  TooLarge,    // larger than the reader's cap
  ReadFailed,  // opening or reading failed otherwise (an I/O error, a link loop, ...)
};

struct FileRead {
  FileStatus status = FileStatus::Ok;
  std::string path;
  std::string reason;  // empty when ok: "not found", "permission denied", "is a FIFO", ...
  std::string bytes;   // the whole file when ok, else empty

  bool ok() const { return status == FileStatus::Ok; }
  // "<path>: <reason>", with every byte that is not printable UTF-8 escaped: ready for a log.
  std::string Describe() const;
};

class FileReader {
 public:
  // Preferences, records, scenes and routes are far below this; it only stops a runaway file.
  static constexpr size_t kDefaultMaxBytes = size_t{4} << 20;

  // Reads the regular file at `path` whole, if it holds at most `maxBytes`.
  static FileRead Read(const std::string& path, size_t maxBytes = kDefaultMaxBytes);

  // What is at `path` when something is there but not a regular file (links followed): "a
  // folder", "a FIFO (named pipe)", "a socket", "a device"; empty for a regular file or nothing.
  // Writers refuse such a path as the reader does.
  static std::string NonRegularKind(const std::string& path);

  // Tests only: reads of `path` fail at the open with the system error `err` (EACCES, EIO, ...)
  // until cleared. File modes do not stop root, so a permission case needs this to be driven.
  static void FailOpenForTests(const std::string& path, int err);
  static void ClearFailuresForTests();
};

}  // namespace dh
