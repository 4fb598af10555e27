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

namespace {
// Length of the well-formed UTF-8 sequence at the start of `s` (1 to 4), or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
size_t Utf8Length(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
  for (size_t i = 2; i < n; ++i)
    if ((b(i) & 0xC0) != 0x80) return 0;
  return n;
}
}  // namespace

std::string Log::Printable(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const size_t n = c >= 0x80 ? Utf8Length(text.substr(i)) : 0;
    // C1 controls (U+0080..U+009F) are valid UTF-8 but steer terminals as well.
    const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (n > 0 && !c1) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
    ++i;
  }
  return out;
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
