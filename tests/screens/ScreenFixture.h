// The shipped game drawn through the window renderer into a small window of SDL's offscreen
// driver (llvmpipe GL, no display): a world with the engine installed as the game runs it,
// stepped at a fixed 0.02 s, and the measures the screenshot tests read from its pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/World.h"
#include "math/Vec.h"
#include "window/GameWindow.h"

namespace screentest {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A read of the back buffer, rows top first.
struct Image {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  Rgb At(int x, int y) const;
  // Rec. 601 luma, 0..255.
  int Luma(int x, int y) const;
};

// A rectangle of pixels, top-left origin, half-open.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// What the pixels of one UI text's rectangle show.
struct TextInk {
  int ink = 0;          // pixels within reach of the text's colour
  int pixels = 0;       // pixels of the rectangle on screen
  int rows = 0;         // rows holding ink
  int transitions = 0;  // ink / no-ink changes along the rows (stroke edges)
};

// How much light the world shows.
struct LitStats {
  int levels = 0;         // luma bins of 8 holding at least 0.2% of the pixels
  double litShare = 0;    // pixels brighter than near-black
  double lumaSpread = 0;  // standard deviation of luma
};

class GameScreen {
 public:
  static constexpr int kWidth = 640, kHeight = 360;
  static constexpr float kStep = 0.02f;

  GameScreen();
  ~GameScreen();

  // Loads a shipped scene and runs its first frame; false when the scene does not load.
  bool Load(const std::string& scene);
  void Run(float seconds);
  // Steps until `done` holds (true) or `seconds` of game time pass (false).
  bool RunUntil(const std::function<bool()>& done, float seconds);

  // Draws the world as it stands and reads it.
  const Image& Shoot();
  // The same without the UI: the root "Canvas" is switched off for the draw and on again.
  const Image& ShootWorld();
  // With DH_TEST_SHOTS=<folder> set, writes the last read to <folder>/<name>.png.
  void Keep(const std::string& name) const;

  // The rectangle of a UI element on screen, clipped to the frame (empty when missing).
  PixelBox BoxOf(const std::string& object) const;

  bool opened = false;
  std::unique_ptr<dh::World> world;
  std::unique_ptr<dh::GameWindow> window;
  Image image;

 private:
  std::string dataDir_;
};

// True when `utf8` holds at least `count` characters of the CJK unified block.
bool HasChinese(const std::string& utf8, int count = 1);
// Chinese characters in `utf8`.
int ChineseCount(const std::string& utf8);

TextInk MeasureInk(const Image& img, const PixelBox& box, Rgb colour, int reach = 70);
LitStats MeasureLight(const Image& img, const PixelBox& box);
PixelBox WholeFrame(const Image& img);

}  // namespace screentest
