/*
 * Works out which folder holds the player's data and creates it on demand. Resolve only builds a
 * path, from the override, the environment or the user's account entry; Ensure does the disk work
 * and has to succeed before a file can be written there. Join is the string helper behind both the
 * paths built here and the file paths of the stores.
 */
#include "storage/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Log.h"

namespace dh {

namespace {

constexpr const char* kAppFolder = "duskhouse";

// Only absolute paths count: an unset, empty or relative HOME falls through to the passwd entry,
// and an empty result sends Resolve to its last resort.
std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return {};
}

}  // namespace

std::string DataDirectory::Join(std::string_view dir, std::string_view name) {
  std::string out(dir);
  // An empty `dir` gets no slash, so the result stays the relative "name" and does not become
  // "/name".
  if (!out.empty() && out.back() != '/') out += '/';
  out.append(name);
  return out;
}

std::string DataDirectory::Resolve(std::string_view override) {
  if (!override.empty()) return std::string(override);
  // XDG: a relative value is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return Join(xdg, kAppFolder);
  std::string home = HomeDirectory();
  if (!home.empty()) return Join(Join(home, ".local/share"), kAppFolder);
  Log::Error("Data folder: neither XDG_DATA_HOME nor HOME is set; using ./duskhouse-data (set --data-dir)");
  return "duskhouse-data";
}

bool DataDirectory::Ensure(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "empty folder name";
    return false;
  }
  // mkdir -p: one mkdir per path component, so the loop is bounded by the path length.
  std::string partial;
  partial.reserve(path.size());
  // The index runs one past the end so that the last component is created too. For "/a/b" the
  // leading slash is skipped because `partial` is still empty, then "/a" and "/a/b" are made.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') {
      partial += path[i];
      continue;
    }
    if (!partial.empty() && partial != "." && partial != "..") {
      if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "cannot create " + partial + ": " + std::strerror(errno);
        return false;
      }
    }
    if (i < path.size()) partial += '/';
  }
  struct stat st {};
  // EEXIST is also what mkdir reports for a plain file of that name, so only this check proves
  // that the path is a folder.
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = path + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace dh
