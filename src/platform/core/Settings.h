// Values the game reads from outside the code: the addresses of the outside services it
// talks to, and how the desktop build starts (window, seed, data folder).
//
// Use:
//   Settings settings;                        // built-in defaults
//   settings.LoadFile(path);                  // `--settings <file>`: a JSON object, any subset
//   world.Install<Settings>(std::make_unique<Settings>(settings));   // world.Get<Settings>()
// Command-line options are applied on top by the app, after the file.
//
// A key the file does not know, or a value of the wrong type or out of range, writes one
// error line and leaves that value at its default; the other keys still apply. A missing or
// unreadable file leaves every value at its default.
//
// Example file:
//   {"geolocationHost": "https://geo.example.net", "windowWidth": 1920, "seed": 7}
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/EngineSystem.h"

namespace dh {

class Settings : public EngineSystem {
 public:
  // IP-geolocation service: scheme and host, no trailing slash; the game asks "<host>/getIp".
  std::string geolocationHost = "https://geo.moonquill.example";
  // Web store: scheme and host; the game opens "<host>/store/apps/details?id=<identifier>".
  std::string webStoreHost = "https://store.moonquill.example";
  // Privacy-policy page opened from the consent screen. Empty: there is no page to open.
  std::string privacyPolicyUrl;
  // Domain of the support mailbox; the host supplies the mailbox name before the '@'.
  std::string supportMailDomain = "moonquill.example";
  // A well-known public page fetched only to learn whether the device is online.
  std::string connectivityProbeUrl = "https://www.example.com/";

  int windowWidth = 1280;   // pixels, 64..16384
  int windowHeight = 720;   // pixels, 64..16384
  bool fullscreen = false;
  bool seeded = false;      // false: randomness is seeded unpredictably
  uint64_t seed = 0;        // used when `seeded`; the file's "seed" (a whole number >= 0) sets both
  std::string dataDir;      // empty: $XDG_DATA_HOME/duskhouse, else ~/.local/share/duskhouse

  // Applies the file's keys over the current values. False when the file is missing or is not
  // a JSON object (nothing applied); true otherwise, even if some keys were rejected.
  bool LoadFile(const std::string& path);
  // As LoadFile, from text; `source` names it in error lines.
  bool LoadText(std::string_view text, std::string_view source);
};

}  // namespace dh
