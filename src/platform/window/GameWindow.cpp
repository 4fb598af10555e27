/*
 * Runs the world in an SDL window with an OpenGL context. Open brings up SDL, the window, the
 * context and the renderer in that order, and Close undoes them in reverse, also after an Open
 * that failed halfway. Frame drives the rest: it pumps events into the input and the focus flags,
 * times the frame, steps and draws the world, takes due screenshots from the back buffer, swaps
 * and then waits out the frame cap. While paused it redraws at a low rate without stepping. The
 * methods share their state through Impl.
 */
#include "window/GameWindow.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GuiBuffer.h"
#include "core/Log.h"
#include "core/World.h"
#include "render/RenderScene.h"
#include "window/FramePacer.h"
#include "window/GlRenderer.h"
#include "window/KeyboardLook.h"
#include "window/Screenshot.h"
#include "window/SdlInput.h"

namespace dh {

namespace {
constexpr int kPausedFps = 10;  // redraws while the game clock stands still
constexpr int kDefaultRefresh = 60;
constexpr int kPausedFontSize = 48;  // pixels
}  // namespace

struct GameWindow::Impl {
  explicit Impl(World& w) : world(w), input(w.input()), look(w) {}

  World& world;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInited = false;
  bool padsInited = false;
  GlRenderer renderer;
  SdlInput input;
  KeyboardLook look;
  FramePacer pacer;
  // The last drawable size that was not empty; a minimised window keeps it.
  int pixelsW = 0, pixelsH = 0;
  int refresh = kDefaultRefresh;
  int swapInterval = -100;  // as last set; -100: not yet
  bool focused = true, minimized = false;
  // Counts stepped frames; paused redraws do not bring options.frames any closer.
  int frames = 0;
  // Runs parallel to options.screenshots: entry i is true once shot i has been tried, whether or
  // not the file could be written.
  std::vector<bool> shotTaken;
  std::vector<uint8_t> pixels;
  int exitCode = 0;

  void UpdateSize();
  void ApplySwapInterval();
  int FrameCap() const;
  void TakeScreenshot(const std::string& file);
  bool RunOver();
  void WriteUntimedShots();
  void ShowPaused();
};

GameWindow::GameWindow(World& world) : impl_(std::make_unique<Impl>(world)) {}

GameWindow::~GameWindow() { Close(); }

bool GameWindow::Open(const WindowOptions& o) {
  Impl& m = *impl_;
  // A second call while the window is open succeeds without looking at the new options.
  if (m.window) return true;
  m.options = o;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: no display (") + SDL_GetError() +
               "); run under 'xvfb-run', with SDL_VIDEODRIVER=offscreen, or with --headless");
    return false;
  }
  m.videoInited = true;
  // Pads are a convenience: a machine without the subsystem plays on keys and touch.
  m.padsInited = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!m.padsInited)
    Log::Error(std::string("window: no game pads (") + SDL_GetError() + "); keys and touch work");
#ifdef DH_GLES
  // WebGL 2 and phones: GLES 3.0, the shaders' ES dialect (GlShaders.h).
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Width and height fall back separately: 800 by 0 opens as 800 by 720.
  const int w = o.width > 0 ? o.width : 1280, h = o.height > 0 ? o.height : 720;
  m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              flags);
  if (!m.window) {
    Log::Error(std::string("window: cannot open a window (") + SDL_GetError() +
               "); run under 'xvfb-run' or with --headless");
    // Close tests each handle, so it undoes just the steps that were reached.
    Close();
    return false;
  }
  m.context = SDL_GL_CreateContext(m.window);
  if (!m.context) {
    Log::Error(std::string("window: no OpenGL 3.3 core context (") + SDL_GetError() +
               "); run with --headless");
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(m.window, m.context);
  if (!m.renderer.Init()) {
    Log::Error("window: the renderer does not start on this GL; run with --headless");
    Close();
    return false;
  }
  // The option wins, then the environment, then a default that depends on whether GL runs in
  // software. The form !(scale > 0) also sends NaN on to the next source, and text that strtof
  // cannot read gives 0, which does the same.
  float scale = o.renderScale;
  if (!(scale > 0))
    if (const char* env = std::getenv("DUSKHOUSE_RENDER_SCALE")) scale = std::strtof(env, nullptr);
  if (!(scale > 0)) scale = m.renderer.softwareGl() ? kSoftwareRenderScale : 1.0f;
  m.renderer.SetRenderScale(scale);
  // SDL reports a refresh rate of 0 when it does not know it; kDefaultRefresh then stays in force.
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m.window), &mode) == 0 &&
      mode.refresh_rate > 0)
    m.refresh = mode.refresh_rate;
  m.UpdateSize();
  m.ApplySwapInterval();
  RenderScene::Install(m.world);
  m.look.SetLookArea(o.lookArea);
  m.input.SetArrowsTaken(m.look.enabled());
  m.shotTaken.assign(o.screenshots.size(), false);
  m.world.app().SetFocused(true);
  return true;
}

// The report comes first, while the window still shows that there was a run. Handles and flags are
// cleared as they are released, so a second call, such as the destructor's after an explicit
// Close, finds nothing left to do.
void GameWindow::Close() {
  Impl& m = *impl_;
  float median = 0, p95 = 0;
  if (m.window && m.options.reportFrameTimes && m.pacer.Summary(median, p95))
    std::printf("frames: %zu, median %.2f ms (%.0f per second), 95th percentile %.2f ms\n",
                m.pacer.frames(), median * 1e3, median > 0 ? 1.0 / median : 0.0, p95 * 1e3);
  if (m.context) {
    // Deleting GL objects needs their context current, so the renderer shuts down before the
    // context goes.
    SDL_GL_MakeCurrent(m.window, m.context);
    m.renderer.Shutdown();
    SDL_GL_DeleteContext(m.context);
    m.context = nullptr;
  }
  if (m.window) SDL_DestroyWindow(m.window);
  m.window = nullptr;
  m.input.ClosePad();
  if (m.padsInited) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  m.padsInited = false;
  // SDL counts initialisations per subsystem, so this takes back just what Open started.
  if (m.videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  m.videoInited = false;
}

int GameWindow::exitCode() const { return impl_->exitCode; }
bool GameWindow::paused() const { return !impl_->focused || impl_->minimized; }
int GameWindow::pixelWidth() const { return impl_->pixelsW; }
int GameWindow::pixelHeight() const { return impl_->pixelsH; }
uint32_t GameWindow::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }
GlRenderer* GameWindow::renderer() { return impl_->window ? &impl_->renderer : nullptr; }

// On a high-DPI display the two sizes differ: a 1280 x 720 window may have 2560 x 1440 pixels. The
// input gets both, the application gets pixels.
void GameWindow::Impl::UpdateSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  SDL_GetWindowSize(window, &ww, &wh);
  if (pw <= 0 || ph <= 0) return;  // minimised to nothing: keep the last size
  pixelsW = pw;
  pixelsH = ph;
  input.SetScreen(ww, wh, pw, ph);
  world.app().SetScreenSize(pw, ph);
}

// Runs in Open and once per stepped frame, since uncapped mode follows a vSyncCount that may
// change during play; the comparison skips the SDL call when nothing changed. swapInterval starts
// at -100, which is neither 0 nor 1, so the first call gets through.
void GameWindow::Impl::ApplySwapInterval() {
  // The developer readout (uncapped) asks for its own sync; otherwise the display's refresh.
  const int wanted =
      options.uncapped ? (world.app().vSyncCount() > 0 ? 1 : 0) : (options.vsync ? 1 : 0);
  if (wanted == swapInterval) return;
  swapInterval = wanted;
#ifndef __EMSCRIPTEN__
  // In the browser every frame is an animation frame, in step with the display already.
  SDL_GL_SetSwapInterval(wanted);
#endif
}

// A result of 0 means no cap: FramePacer::Wait then returns at once.
int GameWindow::Impl::FrameCap() const {
  if (options.uncapped)
    return world.app().targetFrameRate() > 0 ? world.app().targetFrameRate() : 0;
  // Swaps do not always wait for the display (virtual displays, drivers that ignore the
  // interval), so the loop holds the refresh rate itself too.
  return options.vsync ? refresh : 0;
}

bool GameWindow::PumpEvents() {
  Impl& m = *impl_;
  bool open = m.window != nullptr;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
      // The loop goes on, so events queued behind the quit are still handled.
      continue;
    }
    if (e.type == SDL_WINDOWEVENT && m.window && e.window.windowID == SDL_GetWindowID(m.window)) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          m.UpdateSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          m.focused = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          m.focused = false;
          // Keys and fingers let go while away would otherwise stay down.
          m.input.ReleaseAll();
          m.look.Forget();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          m.minimized = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          m.minimized = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          open = false;
          break;
        default:
          break;
      }
      continue;
    }
    // Window events that carry another window's id end up here too.
    m.input.Handle(e);
  }
  // Set once the queue is empty, so focus lost and regained within one pump shows the application
  // just the final state.
  m.world.app().SetFocused(!paused());
  return open;
}

void GameWindow::Draw() {
  Impl& m = *impl_;
  if (!m.window) return;
  m.renderer.Draw(m.world, m.pixelsW, m.pixelsH);
}

// Without a window the pixels come back empty, while width and height still give the last known
// size.
void GameWindow::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  Impl& m = *impl_;
  width = m.pixelsW;
  height = m.pixelsH;
  if (!m.window) {
    rgba.clear();
    return;
  }
  m.renderer.ReadPixels(width, height, rgba);
}

// A failed write marks the exit code and lets the run go on; later successes do not reset it.
void GameWindow::Impl::TakeScreenshot(const std::string& file) {
  renderer.ReadPixels(pixelsW, pixelsH, pixels);
  if (!WritePng(file, pixels, pixelsW, pixelsH)) exitCode = 1;
}

// Negative limits mean none. A frame limit of 0 still gives one frame, as Frame asks after the
// step. The 1e-6 makes up for rounding in the clock: with a limit of 2 seconds, 1.9999995 ends the
// run.
bool GameWindow::Impl::RunOver() {
  if (world.app().quitRequested()) return true;
  if (options.frames >= 0 && frames >= options.frames) return true;
  if (options.seconds >= 0 && world.time().timeAsDouble() >= options.seconds - 1e-6) return true;
  if (options.screenshots.empty() || options.frames >= 0 || options.seconds >= 0) return false;
  // Only timed screenshots were asked for: the run ends with the last of them.
  for (size_t i = 0; i < options.screenshots.size(); ++i)
    if (options.screenshots[i].at < 0 || !shotTaken[i]) return false;
  // Reached when every shot has a time and has been taken; a single untimed one keeps the run
  // going until something else ends it.
  return true;
}

void GameWindow::Impl::ShowPaused() {
  GuiBuffer& gui = world.gui();
  // Cleared even when there is no text, since no step runs now to drop the labels of the last one.
  gui.Clear();
  if (options.pausedText.empty()) return;
  GuiStyle s;
  s.fontSize = kPausedFontSize;
  s.alignment = TextAnchor::MiddleCenter;
  const float w = static_cast<float>(world.app().screenWidth());
  const float h = static_cast<float>(world.app().screenHeight());
  // The box is two font sizes high around the middle: on a 720 pixel screen it starts at 312 and
  // is 96 high, so it centres on 360.
  gui.Label({0, h * 0.5f - kPausedFontSize, w, 2.0f * kPausedFontSize}, options.pausedText, s);
}

// Takes whatever is still open, including timed shots whose time the run did not reach.
void GameWindow::Impl::WriteUntimedShots() {
  for (size_t i = 0; i < options.screenshots.size(); ++i)
    if (!shotTaken[i]) {
      TakeScreenshot(options.screenshots[i].file);
      shotTaken[i] = true;
    }
}

bool GameWindow::Frame() {
  Impl& m = *impl_;
  if (!m.window) return false;
  if (!PumpEvents()) {
    // The run ends without another step, yet the back buffer must hold an image for the remaining
    // screenshots.
    Draw();
    m.WriteUntimedShots();
    return false;
  }
  // Ticks while paused as well, so the first step after a pause gets the time since the last
  // paused redraw, roughly a tenth of a second, and not the whole pause.
  const float dt = m.pacer.Tick(!paused());
  if (paused()) {
    // The clock stands still: no step, only a redraw now and then (expose, resize), with
    // the paused line over it; the next step clears it with the rest of the labels.
    m.ShowPaused();
    Draw();
    m.renderer.EndFrame();
    SDL_GL_SwapWindow(m.window);
    m.pacer.Wait(kPausedFps);
    return true;
  }
  m.look.Update(m.input.look(), dt);
  m.world.step(dt);
  ++m.frames;
  Draw();
  // Screenshots come between drawing and swapping, because the back buffer's contents are
  // undefined after the swap. A shot at 0 falls on the first stepped frame.
  const double now = m.world.time().timeAsDouble();
  for (size_t i = 0; i < m.options.screenshots.size(); ++i) {
    const WindowScreenshot& s = m.options.screenshots[i];
    if (!m.shotTaken[i] && s.at >= 0 && now >= s.at - 1e-6) {
      m.TakeScreenshot(s.file);
      m.shotTaken[i] = true;
    }
  }
  // Asked after the timed shots, whose shotTaken marks it reads.
  const bool over = m.RunOver();
  if (over) m.WriteUntimedShots();
  m.ApplySwapInterval();
  m.renderer.EndFrame();
  SDL_GL_SwapWindow(m.window);
  // The cap counts from this frame's Tick, so the work already done is part of it: at 60 per
  // second and 10 ms of work, about 6.7 ms are slept.
  m.pacer.Wait(m.FrameCap());
  return !over;
}

}  // namespace dh
