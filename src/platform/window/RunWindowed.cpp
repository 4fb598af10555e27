/*
 * Opens a GameWindow, installs audio only once that has succeeded, then runs Frame() until it
 * returns false.
 */
#include "window/RunWindowed.h"

#include "window/GameWindow.h"

namespace dh {

int RunWindowed(World& world, const WindowOptions& options) {
  GameWindow window(world);
  if (!window.Open(options)) return 1;
  if (options.installAudio) options.installAudio(world);
  while (window.Frame()) {
  }
  window.Close();
  return window.exitCode();
}

}  // namespace dh
