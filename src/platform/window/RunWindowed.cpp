#include "window/RunWindowed.h"

#include "window/GameWindow.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#endif

namespace dh {

#ifdef __EMSCRIPTEN__
namespace {

// The browser owns the loop: it calls one frame per animation frame and a blocking loop would
// freeze the page. RunWindowed never returns to its caller and the frames run after main has
// ended, so the run's state is static and the world must not live on the stack either.
struct WebRun {
  std::unique_ptr<GameWindow> window;
  std::function<void(int)> finished;
};

void WebFrame(void* arg) {
  auto& run = *static_cast<WebRun*>(arg);
  if (run.window->Frame()) return;
  emscripten_cancel_main_loop();
  run.window->Close();
  const int code = run.window->exitCode();
  if (run.finished) run.finished(code);
}

}  // namespace
#endif

int RunWindowed(World& world, const WindowOptions& options) {
#ifdef __EMSCRIPTEN__
  static WebRun run;
  run.window = std::make_unique<GameWindow>(world);
  run.finished = options.finished;
  if (!run.window->Open(options)) {
    if (run.finished) run.finished(1);  // the page learns it too, not only the console
    return 1;
  }
  if (options.installAudio) options.installAudio(world);
  emscripten_set_main_loop_arg(&WebFrame, &run, 0, 1);
  return 0;  // not reached: the loop above does not return
#else
  GameWindow window(world);
  if (!window.Open(options)) return 1;
  if (options.installAudio) options.installAudio(world);
  while (window.Frame()) {
  }
  window.Close();
  return window.exitCode();
#endif
}

}  // namespace dh
