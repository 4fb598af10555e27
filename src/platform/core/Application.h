// Process-level services: quitting, the build's version, the identifier, the screen, the
// frame-rate policy and opening addresses with the system.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dh {

class Application {
 public:
  static constexpr const char* kIdentifier = "com.Moonquill.Duskhouse";

  // Version text from the build ("0.1.0").
  static const char* version();
  const char* identifier() const { return kIdentifier; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Screen size in pixels (headless: 1280x720 unless set).
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int w, int h) { screenWidth_ = w > 0 ? w : 1; screenHeight_ = h > 0 ? h : 1; }

  // Frame-rate policy as the game requests it; the window build decides what to honour.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int n) { vSyncCount_ = n; }

  // Opens an address with the system (host browser on a phone, xdg-open on the desktop).
  // Returns false when nothing could take it. The opener is installed by the platform layer.
  using UrlOpener = std::function<bool(std::string_view)>;
  bool OpenURL(std::string_view url);
  void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
  const std::string& lastOpenedUrl() const { return lastUrl_; }

  // The player's picture brightness, 0 (darkest) .. 1 (brightest); 0.5 leaves the picture as
  // it is drawn. The renderer's last step turns it into an exposure and gamma change.
  float brightness() const { return brightness_; }
  void SetBrightness(float b) { brightness_ = b < 0 ? 0 : (b > 1 ? 1 : (b == b ? b : 0.5f)); }

  // Whether the app has focus (a phone app in the background has none); the window build
  // pauses the game clock without it.
  bool focused() const { return focused_; }
  void SetFocused(bool f) { focused_ = f; }

 private:
  float brightness_ = 0.5f;
  bool quitRequested_ = false;
  bool focused_ = true;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
  UrlOpener opener_;
  std::string lastUrl_;
};

}  // namespace dh
