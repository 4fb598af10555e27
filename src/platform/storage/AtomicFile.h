// Crash-safe whole-file writes (reads go through core/FileReader).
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

  // How many copies SetAside keeps of one file.
  static constexpr int kKeptCopies = 5;

  // Replaces the file with `data`. Returns false with `error` set (the target unchanged) when
  // any step fails, when something other than a regular file (a folder, FIFO, socket or
  // device, also through a link) is at `path`, or when that file may not be written. The folder must exist. Nothing it opens can
  // block: the temporary file is created new, never through a link or a FIFO left there.
  static bool Write(const std::string& path, std::string_view data, std::string& error,
                    const StepHook& hook = {});

  // Removes "<path>.tmp-<pid>" files whose writer no longer runs (or is this process, which
  // is not writing at the moment of the call). Quiet: a file it cannot remove stays.
  static void RemoveStaleTemporaries(const std::string& path);

  // Moves a damaged file to "<path>.corrupt.<n>", n one more than the newest copy already
  // there, and removes copies older than the last kKeptCopies; `copy` names the new copy.
  // False (the file left in place) when the move failed.
  static bool SetAside(const std::string& path, std::string& copy, std::string& error);
};

}  // namespace dh
