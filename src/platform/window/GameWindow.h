// The game's window: an SDL2 window with an OpenGL 3.3 core context, SDL's events fed into
// the World's input, focus and size passed to its Application, one World::step per frame with
// the real frame time (none while the window is minimised or without focus: the game clock
// stops as a phone app's does in the background), the frame drawn, screenshots written, the
// frame rate held at the display's refresh.
//
// Use: GameWindow w(world); if (w.Open(options)) while (w.Frame()) {}  (RunWindowed does this.)
// Open needs a display or SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen).
// Forbidden: two open GameWindows at once (SDL has one video subsystem per process).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "window/WindowOptions.h"

namespace dh {

class World;
class GlRenderer;

class GameWindow {
 public:
  explicit GameWindow(World& world);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window and the renderer; false after one log line when there is no display or
  // no OpenGL 3.3.
  bool Open(const WindowOptions& options);
  // One frame. False when the run is over: quit, window closed, or the options' frame, time
  // or screenshot goals met (the screenshots without a time are written then).
  bool Frame();
  // Releases GL and closes the window (the destructor does it too).
  void Close();
  // 0, or 1 when a screenshot could not be written.
  int exitCode() const;

  // ---- pieces of Frame(), for tests and tools ----
  // Handles pending SDL events; false once the window was closed.
  bool PumpEvents();
  // Draws the world as it stands into the back buffer (no step).
  void Draw();
  // The back buffer as RGBA rows, top first.
  void ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  // Whether the game clock stands still (minimised or unfocused).
  bool paused() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // SDL's id of the window (0 when closed), for events sent to it.
  uint32_t windowId() const;
  GlRenderer* renderer();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dh
