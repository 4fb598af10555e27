// Two channels of text out of the engine:
//  - the game's diagnostic log (Debug-style lines such as "DEF"), which the splash can switch
//    off for the rest of the process;
//  - the engine's error channel (load errors, corrupt files, failed outside calls), always on.
// Lines go to stderr unless a sink is installed (tests install a capturing sink).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dh {

enum class LogChannel { Game, Error };

class Log {
 public:
  using Sink = std::function<void(LogChannel, std::string_view)>;

  // Game diagnostic line; dropped while the game log is switched off.
  static void Game(std::string_view line);
  // Engine error line: one line that says what is wrong and what to fix. Never muted.
  static void Error(std::string_view line);

  static void SetGameLogEnabled(bool on);
  static bool GameLogEnabled();

  // An outside value as it may appear inside a log line: at most 120 bytes, then
  // "... (N bytes)", so a megabyte from the host does not become a megabyte of log.
  static std::string Quote(std::string_view value);
  // Text from a file or a parser as it may appear in a log line: valid UTF-8 that prints stays
  // as it is; control bytes, DEL and bytes that are not UTF-8 become "\xNN", so one line stays
  // one line and a terminal shows what the file holds.
  static std::string Printable(std::string_view text);

  // Replaces the sink (nullptr restores stderr). Returns the previous one.
  static Sink SetSink(Sink sink);
};

// Captures both channels while alive; restores the previous sink and game switch on exit.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> game;
  std::vector<std::string> errors;
  // True when some error line contains `part`.
  bool HasError(std::string_view part) const;
  bool HasGame(std::string_view part) const;
  void Clear() { game.clear(); errors.clear(); }

 private:
  Log::Sink previous_;
  bool previousEnabled_;
};

}  // namespace dh
