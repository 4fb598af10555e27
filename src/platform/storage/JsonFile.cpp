#include "storage/JsonFile.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/JsonReader.h"
#include "core/Log.h"

namespace dh {

namespace {

// Room for the longest fixed form of a double (a subnormal: "0." and 323 zeros and digits).
constexpr size_t kNumberBuffer = 400;

// Without a precision, to_chars picks the fewest digits that read back as the same double, and the
// fixed format rules out exponents: 1e-7 becomes "0.0000001".
std::string FixedText(double v) {
  char buf[kNumberBuffer];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

// A double that came from a float's shortest text prints as that text; any other double as
// its own shortest text. Done so that a record read back and rewritten keeps "0.4".
std::string DoubleText(double d) {
  float f = static_cast<float>(d);
  if (std::isfinite(f)) {
    std::string ft = JsonFile::FloatText(f);
    double back = 0;
    auto r = std::from_chars(ft.data(), ft.data() + ft.size(), back);
    // 0.4 narrows to 0.4f, whose text "0.4" parses back to the very same double, so that text is
    // used. A double with more digits than a float holds, such as 0.123456789012, fails the
    // comparison and keeps its own digits.
    if (r.ec == std::errc() && back == d) return ft;
  }
  return FixedText(d);
}

void AppendQuoted(std::string& out, const std::string& s) {
  // The library does the escaping. The replace handler matters: with the default one, dump throws
  // on invalid UTF-8 and the whole document could not be written.
  out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Depth is bounded by Read's kMaxDepth for anything loaded; documents built in code are flat.
void AppendValue(std::string& out, const Json& v, int depth) {
  switch (v.type()) {
    case Json::value_t::object: {
      if (v.empty()) {
        out += "{}";
        return;
      }
      out += "{";
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ",";
        first = false;
        AppendQuoted(out, it.key());
        out += ":";
        AppendValue(out, it.value(), depth + 1);
      }
      out += "}";
      return;
    }
    case Json::value_t::array: {
      out += "[";
      bool first = true;
      for (const Json& e : v) {
        if (!first) out += ",";
        first = false;
        AppendValue(out, e, depth + 1);
      }
      out += "]";
      return;
    }
    case Json::value_t::string:
      AppendQuoted(out, v.get_ref<const std::string&>());
      return;
    case Json::value_t::number_float: {
      double d = v.get<double>();
      out += std::isfinite(d) ? DoubleText(d) : "null";
      return;
    }
    default:
      out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
  }
}

// The outcome of a read as a status; the reason without the path, which callers name.
JsonFile::Status Take(JsonRead r, Json& out, std::string& error, std::vector<std::string>* dropped) {
  if (!r.ok()) {
    // The callers name the file themselves: "<path>: why" -> "why", "<path>:3:14: why" ->
    // "line 3, column 14: why".
    const std::string source = Log::Printable(r.source);
    error = r.error;
    if (r.error.rfind(source + ": ", 0) == 0) {
      error = r.error.substr(source.size() + 2);
    } else if (r.line > 0) {
      const std::string at = source + ":" + std::to_string(r.line) + ":" + std::to_string(r.column) + ": ";
      if (r.error.rfind(at, 0) == 0)
        error = "line " + std::to_string(r.line) + ", column " + std::to_string(r.column) + ": " +
                r.error.substr(at.size());
    }
    return r.damaged() ? JsonFile::Status::Corrupt : JsonFile::Status::Unreadable;
  }
  if (!r.value.is_object()) {
    error = "not a JSON object";
    return JsonFile::Status::Corrupt;
  }
  out = std::move(r.value);
  if (dropped) *dropped = std::move(r.dropped);
  return JsonFile::Status::Ok;
}

}  // namespace

JsonFile::Status JsonFile::Parse(std::string_view text, Json& out, std::string& error,
                                 std::vector<std::string>* dropped, std::string_view source) {
  out = Json::object();
  JsonLimits limits;
  limits.maxBytes = kMaxBytes;
  limits.maxDepth = kMaxDepth;
  limits.dropBadNumbers = dropped != nullptr;
  JsonRead r = JsonReader::Parse(text, source, limits);
  return Take(std::move(r), out, error, dropped);
}

JsonFile::Status JsonFile::Read(const std::string& path, Json& out, std::string& error,
                                std::vector<std::string>* dropped) {
  out = Json::object();
  JsonLimits limits;
  limits.maxBytes = kMaxBytes;
  limits.maxDepth = kMaxDepth;
  limits.dropBadNumbers = dropped != nullptr;
  JsonRead r = JsonReader::ReadFile(path, limits);
  if (r.file == FileStatus::NotFound) return Status::Missing;
  return Take(std::move(r), out, error, dropped);
}

std::string JsonFile::Print(const Json& doc) {
  std::string out;
  AppendValue(out, doc, 0);
  out += "\n";
  return out;
}

bool JsonFile::Write(const std::string& path, const Json& doc, std::string& error, const AtomicFile::StepHook& hook) {
  const std::string text = Print(doc);
  if (text.size() > kMaxBytes) {
    error = "it would be " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxBytes) +
            " its reader accepts";
    return false;
  }
  return AtomicFile::Write(path, text, error, hook);
}

bool JsonFile::NumberText(const Json& value, std::string& out) {
  // The longest 64-bit integers take 20 characters, so the conversions into this buffer cannot run
  // out of room.
  char buf[32];
  switch (value.type()) {
    case Json::value_t::number_integer: {
      auto r = std::to_chars(buf, buf + sizeof buf, value.get<int64_t>());
      out.assign(buf, r.ptr);
      return true;
    }
    // Kept apart from the signed case so that values above the int64_t maximum keep their digits
    // and do not turn negative.
    case Json::value_t::number_unsigned: {
      auto r = std::to_chars(buf, buf + sizeof buf, value.get<uint64_t>());
      out.assign(buf, r.ptr);
      return true;
    }
    case Json::value_t::number_float: {
      double d = value.get<double>();
      if (!std::isfinite(d)) return false;
      out = DoubleText(d);
      return true;
    }
    default:
      return false;
  }
}

std::string JsonFile::FloatText(float value) {
  char buf[kNumberBuffer];
  // The float overload is the point here: it stops at the digits that identify a float. Widening
  // to double first would bring out the extra digits of the wider type.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

Json JsonFile::FloatValue(float value) {
  // Stored as the double nearest to the float's shortest text, so that the JSON value, its
  // printed form and what a reader parses all agree on "0.4".
  std::string text = FloatText(value);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return Json(d);
}

}  // namespace dh
