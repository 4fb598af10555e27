// Shared by the fuzz targets: a scratch data folder, a quiet log, and a splitter that turns one
// input into a few fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/Log.h"

namespace dh::fuzz {

// Error lines are the expected answer to bad input; printing each would only slow the run.
inline void QuietLog() {
  static bool done = false;
  if (done) return;
  done = true;
  Log::SetSink([](LogChannel, std::string_view) {});
}

// One folder per process, under the system's temporary folder (libFuzzer forks workers).
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "dh-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return made ? std::string(made) : std::string("/tmp");
  }();
  return dir;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Splits the input at its first `count - 1` newlines; missing fields are empty.
inline std::vector<std::string> Fields(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> out;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (out.size() + 1 < count) {
    size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) break;
    out.emplace_back(rest.substr(0, nl));
    rest.remove_prefix(nl + 1);
  }
  out.emplace_back(rest);
  out.resize(count);
  return out;
}

}  // namespace dh::fuzz
