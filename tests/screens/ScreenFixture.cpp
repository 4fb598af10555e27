/*
 * Runs the game in a window for screenshot tests and measures the frames it draws. A GameScreen
 * builds a seeded world with its own data folder, then loads a scene and advances it in fixed
 * steps. Shots are read back into one shared image, which the next shot overwrites; Keep and BoxOf
 * work from that image, so a shot must come first. The free functions take a frame and a pixel box
 * and count text strokes or brightness levels, or count Chinese characters in a string.
 */
#include "ScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "state/VariblesGlobal.h"
#include "ui/RectTransform.h"
#include "window/Screenshot.h"

namespace screentest {

namespace {

dh::WorldConfig Config() {
  // Offscreen unless the caller chose a driver (CTest sets it; a direct run may not).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  dh::WorldConfig c;
  c.assetsDir = DH_SCREENS_ASSETS;
  if (const char* a = std::getenv("DH_ASSETS")) c.assetsDir = a;
  // A fixed seed gives the world the same random start in each run, so shots can be compared.
  c.seeded = true;
  c.seed = 7;
  return c;
}

// Decodes one UTF-8 sequence at `i`; advances `i` past it.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte tells how many bytes follow. For 胜, E8 83 9C, two follow: 0x08 becomes 0x203 and
  // then 0x80DC.
  int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  ++i;
  // The size check ends a sequence cut off by the end of the string.
  for (; extra > 0 && i < s.size(); --extra, ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

}  // namespace

Rgb Image::At(int x, int y) const {
  // Rows lie one after another, four bytes to a pixel. The position is not checked, so x and y
  // must be inside the frame.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

int Image::Luma(int x, int y) const {
  const Rgb c = At(x, y);
  // The weights add up to 1000, so the result stays within 0 to 255.
  return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

GameScreen::GameScreen() {
  duskhouse::RegisterAllComponents();
  // These values are global and outlive a world, so each screen resets them before building its
  // own.
  duskhouse::VariblesGlobal::ResetToStartValues();
  world = std::make_unique<dh::World>(Config());
  // Saves and preferences of these runs go to a folder of their own, never the player's.
  std::string tmpl = (std::filesystem::temp_directory_path() / "dh-screens-XXXXXX").string();
  // mkdtemp replaces the X's in place, hence the writable buffer. If it fails, dataDir_ stays
  // empty and the destructor removes nothing.
  if (mkdtemp(tmpl.data())) dataDir_ = tmpl;
  dh::EngineOptions eo;
  eo.dataDir = dataDir_;
  eo.windowed = true;
  dh::InstallEngineSystems(*world, eo);
  window = std::make_unique<dh::GameWindow>(*world);
  dh::WindowOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.vsync = false;
  opened = window->Open(o);
}

GameScreen::~GameScreen() {
  // The window was built on a reference to the world, so it goes first. The folder goes last, when
  // neither can still use it.
  window.reset();
  world.reset();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

bool GameScreen::Load(const std::string& scene) {
  if (!world->scenes().LoadScene(scene)) return false;
  world->step(kStep);
  // Compared after a step, so a scene that did not become active, or has already given way to
  // another, counts as a failure.
  return world->scenes().activeSceneName() == scene;
}

void GameScreen::Run(float seconds) {
  // Rounded, not cut off: a quotient of 24.9999 still gives 25 steps.
  const int steps = static_cast<int>(std::lround(seconds / kStep));
  for (int i = 0; i < steps; ++i) world->step(kStep);
}

// The condition is tested before each step and once more after the last, so one that already holds
// costs no step.
bool GameScreen::RunUntil(const std::function<bool()>& done, float seconds) {
  const int steps = static_cast<int>(std::lround(seconds / kStep));
  for (int i = 0; i < steps; ++i) {
    if (done()) return true;
    world->step(kStep);
  }
  return done();
}

// Returns the shared image by reference; to compare two shots, copy the first before taking the
// second.
const Image& GameScreen::Shoot() {
  window->Draw();
  window->ReadPixels(image.rgba, image.w, image.h);
  return image;
}

const Image& GameScreen::ShootWorld() {
  dh::GameObject* canvas = world->Find("Canvas");
  if (canvas) canvas->SetActive(false);
  Shoot();
  if (canvas) canvas->SetActive(true);
  return image;
}

void GameScreen::Keep(const std::string& name) const {
  const char* dir = std::getenv("DH_TEST_SHOTS");
  if (dir && *dir) dh::WritePng(std::string(dir) + "/" + name + ".png", image.rgba, image.w,
                                image.h);
}

PixelBox GameScreen::BoxOf(const std::string& object) const {
  const dh::GameObject* go = world->Find(object);
  const dh::RectTransform* rt = go ? go->GetComponent<dh::RectTransform>() : nullptr;
  // Without a shot there is no frame height to flip against, so the box is empty.
  if (!rt || image.w == 0) return {};
  const dh::Rect r = rt->screenRect();  // origin bottom-left
  PixelBox b;
  // Edges round outwards to take in partly covered pixels, and y is flipped because image rows run
  // from the top. In a frame 720 high, a rect from y 100 to 150 gives rows 570 up to but not
  // including 620.
  b.x0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, image.w);
  b.x1 = std::clamp(static_cast<int>(std::ceil(r.xMax())), 0, image.w);
  b.y0 = std::clamp(image.h - static_cast<int>(std::ceil(r.yMax())), 0, image.h);
  b.y1 = std::clamp(image.h - static_cast<int>(std::floor(r.y)), 0, image.h);
  return b;
}

int ChineseCount(const std::string& utf8) {
  int n = 0;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = NextCodePoint(utf8, i);
    // Punctuation lies outside this range, so the …… after a sentence adds nothing.
    if (cp >= 0x4E00 && cp <= 0x9FFF) ++n;
  }
  return n;
}

bool HasChinese(const std::string& utf8, int count) { return ChineseCount(utf8) >= count; }

TextInk MeasureInk(const Image& img, const PixelBox& box, Rgb colour, int reach) {
  TextInk t;
  for (int y = box.y0; y < box.y1; ++y) {
    bool last = false, any = false;
    for (int x = box.x0; x < box.x1; ++x) {
      const Rgb c = img.At(x, y);
      const int dr = c.r - colour.r, dg = c.g - colour.g, db = c.b - colour.b;
      // Compares squared distances in RGB, which avoids a root for each pixel.
      const bool ink = dr * dr + dg * dg + db * db <= reach * reach;
      ++t.pixels;
      if (ink) {
        ++t.ink;
        any = true;
      }
      // The first column has no left neighbour, so ink there is not a change. A row crossing three
      // separate strokes inside the box gives six.
      if (x > box.x0 && ink != last) ++t.transitions;
      last = ink;
    }
    if (any) ++t.rows;
  }
  return t;
}

LitStats MeasureLight(const Image& img, const PixelBox& box) {
  LitStats s;
  int bins[32] = {};
  double sum = 0, sum2 = 0;
  int n = 0, lit = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const int l = img.Luma(x, y);
      ++bins[std::min(l / 8, 31)];
      sum += l;
      sum2 += static_cast<double>(l) * l;
      ++n;
      if (l > 20) ++lit;
    }
  if (n == 0) return s;
  // A level counts only when it holds at least one pixel in 500, so a few stray pixels add none.
  // In a 64 by 36 frame, 2304 pixels, that takes 5.
  for (int b : bins)
    if (b * 500 >= n) ++s.levels;
  s.litShare = static_cast<double>(lit) / n;
  const double mean = sum / n;
  // The standard deviation of the brightness. Rounding can push the variance of a flat frame just
  // below zero, and the root would then be NaN.
  s.lumaSpread = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
  return s;
}

PixelBox WholeFrame(const Image& img) { return {0, 0, img.w, img.h}; }

}  // namespace screentest
