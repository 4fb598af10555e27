/*
 * Hands an address to the browser or to a separate program. Open checks length and characters
 * first, then the scheme against a short list, and only then passes the address on: to a new tab
 * in a browser build, elsewhere to a child process that WaitFor reaps, on the calling thread or a
 * detached one as the config says. Each refusal logs one error line and returns false.
 */
#include "host/DesktopUrlOpener.h"

#include <cerrno>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

#include "core/Application.h"
#include "core/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace dh {

namespace {

// An address of exactly 8192 bytes still passes; a longer one is refused before Open makes its
// full copy.
constexpr size_t kMaxUrlBytes = 8192;

// The scheme, lower-cased, or empty when the address has none.
std::string SchemeOf(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return {};
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return scheme;
}

bool HasSpaceOrControl(std::string_view url) {
  // The bytes must be read as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be
  // negative and pass for control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

#ifdef __EMSCRIPTEN__
// In a browser the address opens in a new tab that keeps no handle on the game's page
// (noopener; the browser then says nothing of a pop-up blocker). 0 outside a page.
// clang-format off
EM_JS(int, dh_open_in_browser, (const char* url), {
  if (typeof window === 'undefined') return 0;
  window.open(UTF8ToString(url), '_blank', 'noopener');
  return 1;
});
// clang-format on
#else
// Waits for the child, retrying when a signal interrupts (bounded: a signal storm gives up).
bool WaitFor(pid_t pid, int& status) {
  for (int tries = 0; tries < 1000; ++tries) {
    if (::waitpid(pid, &status, 0) == pid) return true;
    if (errno != EINTR) return false;
  }
  return false;
}
#endif

}  // namespace

bool DesktopUrlOpener::Open(std::string_view url) const {
  // Log lines quote at most the first 200 bytes, so an oversized address cannot fill the log.
  const std::string text(url.substr(0, 200));
  if (url.empty() || url.size() > kMaxUrlBytes || HasSpaceOrControl(url)) {
    Log::Error("OpenURL: not an address (empty, too long, or with spaces or control characters): " + text);
    return false;
  }
  const std::string scheme = SchemeOf(url);
  if (scheme == "market") {
    Log::Error("OpenURL: a store-app address has nothing to open it on the desktop; not opened: " + text);
    return false;
  }
  if (scheme != "http" && scheme != "https" && scheme != "mailto") {
    Log::Error("OpenURL: only http, https and mailto addresses are opened; not opened: " + text);
    return false;
  }

  // A string_view need not end in a null character, which both ways of opening below rely on.
  const std::string address(url);
#ifdef __EMSCRIPTEN__
  if (dh_open_in_browser(address.c_str()) == 0) {
    Log::Error("OpenURL: no page to open a tab from; not opened: " + text);
    return false;
  }
  return true;
#else
  char* argv[] = {const_cast<char*>(config_.program.c_str()), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno, so the message is built from
  // err.
  int err = ::posix_spawnp(&pid, config_.program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::Error("OpenURL: cannot start " + config_.program + " (" + std::strerror(err) + "); not opened: " + text);
    return false;
  }
  if (!config_.waitForExit) {
    // The pid is copied because the thread outlives this call. The exit status is dropped here, so
    // true means only that the program started.
    std::thread([pid] {
      int status = 0;
      WaitFor(pid, status);
    }).detach();
    return true;
  }
  int status = 0;
  if (!WaitFor(pid, status)) {
    Log::Error("OpenURL: lost track of " + config_.program + " for " + text);
    return false;
  }
  // WEXITSTATUS has a meaning only after a normal exit, so a program killed by a signal is caught
  // by the first test and counts as failed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Error("OpenURL: " + config_.program + " failed for " + text);
    return false;
  }
  return true;
#endif
}

DesktopUrlOpener::DesktopUrlOpener() : config_(Config()) {}

void DesktopUrlOpener::Install(Application& app) { Install(app, Config()); }

void DesktopUrlOpener::Install(Application& app, Config config) {
  app.SetUrlOpener([opener = DesktopUrlOpener(std::move(config))](std::string_view url) { return opener.Open(url); });
}

}  // namespace dh
