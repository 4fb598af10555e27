// Whole-file reads and crash-safe whole-file writes.
//
// A write goes to a temporary file beside the target ("<file>.tmp-<pid>"), is flushed to the
// disk, renamed over the target and the directory is flushed too. Whatever happens on the way
// (full disk, read-only folder, power cut, the process killed), a reader finds either the old
// file or the new one, never a mix. A crashed writer may leave its temporary file behind;
// readers never look at it, and RemoveStaleTemporaries clears those of writers that are gone
// (a phone kills games often: one left per kill would pile up).
//
// Not for concurrent writers of one file inside a process: callers write from the main thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dh {

class AtomicFile {
 public:
  // Points of a write at which tests stop it, to prove what a crash there leaves behind.
  enum class Step {
    TempWritten,  // the temporary file is complete and flushed; the target is untouched
    Renamed,      // the target holds the new text; the folder is not flushed yet
  };
  // Called at each step; a test hook may end the process there (a simulated crash).
  using StepHook = std::function<void(Step)>;

  enum class ReadStatus { Ok, Missing, TooLarge, Failed };

  // Reads the whole file into `out` (at most `maxBytes`). On Failed, `error` says why.
  static ReadStatus Read(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

  // Replaces the file with `data`. Returns false with `error` set (the target unchanged) when
  // any step fails. The folder must exist.
  static bool Write(const std::string& path, std::string_view data, std::string& error,
                    const StepHook& hook = {});

  // Removes "<path>.tmp-<pid>" files whose writer no longer runs (or is this process, which
  // is not writing at the moment of the call). Quiet: a file it cannot remove stays.
  static void RemoveStaleTemporaries(const std::string& path);

  // Moves the file to `path + suffix` (replacing an older one there). False when it failed.
  static bool MoveAside(const std::string& path, std::string_view suffix, std::string& error);
};

}  // namespace dh
