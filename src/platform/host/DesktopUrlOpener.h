// Opens web addresses on a Linux desktop with `xdg-open`, for Application::OpenURL.
//
// Use:
//   DesktopUrlOpener::Install(world.app());     // the desktop app, once at start
//   world.app().OpenURL("https://...");
//
// The program is started with posix_spawnp and an argument list, never through a shell, so
// an address is always exactly one argument however many ';', '$(' or quotes it holds. Only
// http, https and mailto addresses are opened; a store-app address ("market://...") has
// nothing to open it on the desktop and is logged instead, as is any other scheme, an
// address with spaces or control characters, and a failure to start the program.
//
// By default Open does not wait for the program (a browser may take seconds to appear); its
// exit is collected on a helper thread so that no zombie process is left behind.
#pragma once

#include <string>
#include <string_view>

namespace dh {

class Application;

class DesktopUrlOpener {
 public:
  struct Config {
    std::string program = "xdg-open";  // looked up on PATH
    bool waitForExit = false;          // true: Open returns whether the program exited with 0
  };

  DesktopUrlOpener();
  explicit DesktopUrlOpener(Config config) : config_(std::move(config)) {}

  // True when the program was started (and, with waitForExit, succeeded).
  bool Open(std::string_view url) const;

  // Makes `app.OpenURL` use a DesktopUrlOpener (with `config`).
  static void Install(Application& app);
  static void Install(Application& app, Config config);

 private:
  Config config_;
};

}  // namespace dh
