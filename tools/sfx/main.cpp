// Writes the game's sound catalogue out as WAV files, to listen to while tuning recipes:
//   sfx [--catalog assets/audio/sfx.json] OUTDIR [NAME...]
// With no names, every sound. Prints each file with its length and peak; exits 1 when a
// recipe has errors.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/ClipLibrary.h"
#include "audio/WavFile.h"
#include "core/Log.h"

int main(int argc, char** argv) {
  std::string catalog = "assets/audio/sfx.json";
  std::string outDir;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--catalog" && i + 1 < argc) catalog = argv[++i];
    else if (a == "--help" || a == "-h") {
      std::printf("usage: sfx [--catalog FILE] OUTDIR [NAME...]\n");
      return 0;
    } else if (outDir.empty()) outDir = a;
    else names.push_back(a);
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: sfx [--catalog FILE] OUTDIR [NAME...]\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  int errors = 0;
  dh::Log::SetSink([&errors](dh::LogChannel, std::string_view line) {
    ++errors;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  dh::ClipLibrary lib(catalog);
  if (names.empty()) names = lib.Names();
  for (const std::string& n : names) {
    auto clip = lib.Get(n);
    if (!clip) continue;
    const std::string path = outDir + "/" + clip->name + ".wav";
    if (!dh::WriteWav(path, *clip)) continue;
    int peak = 0;
    for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    std::printf("%-28s %6.2f s  peak %5.3f\n", path.c_str(), clip->length(), peak / 32767.0);
  }
  return errors == 0 ? 0 : 1;
}
