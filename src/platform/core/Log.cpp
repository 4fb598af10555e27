#include "core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace dh {

namespace {
// Log lines may come from host or network threads; the sink is called under this lock.
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
// Read from host and network threads while the main thread may switch it off.
std::atomic<bool>& GameEnabled() {
  static std::atomic<bool> on{true};
  return on;
}

void Emit(LogChannel ch, std::string_view line) {
  std::lock_guard<std::mutex> lock(LogMutex());
  if (CurrentSink()) {
    CurrentSink()(ch, line);
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", ch == LogChannel::Error ? "error: " : "", static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log::Game(std::string_view line) {
  if (!GameEnabled().load(std::memory_order_relaxed)) return;
  Emit(LogChannel::Game, line);
}

void Log::Error(std::string_view line) { Emit(LogChannel::Error, line); }

std::string Log::Quote(std::string_view value) {
  constexpr size_t kMax = 120;
  if (value.size() <= kMax) return std::string(value);
  // Cut on a character boundary so the line stays valid UTF-8 where the input was.
  size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
  return std::string(value.substr(0, cut)) + "... (" + std::to_string(value.size()) + " bytes)";
}

void Log::SetGameLogEnabled(bool on) { GameEnabled().store(on, std::memory_order_relaxed); }
bool Log::GameLogEnabled() { return GameEnabled().load(std::memory_order_relaxed); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(LogMutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

LogCapture::LogCapture() : previousEnabled_(Log::GameLogEnabled()) {
  previous_ = Log::SetSink([this](LogChannel ch, std::string_view line) {
    (ch == LogChannel::Game ? game : errors).emplace_back(line);
  });
  Log::SetGameLogEnabled(true);
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
  Log::SetGameLogEnabled(previousEnabled_);
}

bool LogCapture::HasError(std::string_view part) const {
  for (const auto& e : errors)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

bool LogCapture::HasGame(std::string_view part) const {
  for (const auto& e : game)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace dh
