// The folder of the player's data (preferences, saves): `$XDG_DATA_HOME/duskhouse`, else
// `~/.local/share/duskhouse`, unless the settings or `--data-dir` name another.
// Nothing is created until something is written there (Ensure).
#pragma once

#include <string>
#include <string_view>

namespace dh {

class DataDirectory {
 public:
  // The folder to use: `override` when not empty, else the platform default. Reads the
  // environment; never touches the disk.
  static std::string Resolve(std::string_view override = {});
  // Creates the folder and its parents if missing. False (with `error`) when it cannot be made.
  static bool Ensure(const std::string& path, std::string& error);
  // `dir` + "/" + `name`, without doubling a trailing slash.
  static std::string Join(std::string_view dir, std::string_view name);
};

}  // namespace dh
