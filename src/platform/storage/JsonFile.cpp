/*
 * Turns JSON text into checked documents and documents back into text. Read takes the bytes from
 * AtomicFile and passes them to Parse, which fills the output only once the whole text has proved
 * to be an object within the depth limit. Write hands Print's text to AtomicFile, and Print walks
 * the document through AppendValue. Floating-point numbers take the same route, DoubleText, in
 * files and in NumberText; FloatValue prepares floats so that DoubleText finds their short form
 * again.
 */
#include "storage/JsonFile.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace dh {

namespace {

struct TooDeep : std::runtime_error {
  TooDeep() : std::runtime_error("nested too deeply") {}
};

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

void AppendIndent(std::string& out, int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

// Depth is bounded by Read's kMaxDepth for anything loaded; documents built in code are flat.
void AppendValue(std::string& out, const Json& v, int depth) {
  switch (v.type()) {
    case Json::value_t::object: {
      // Without this case an empty object would print as two braces with a blank line between
      // them.
      if (v.empty()) {
        out += "{}";
        return;
      }
      out += "{\n";
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        AppendIndent(out, depth + 1);
        AppendQuoted(out, it.key());
        out += ": ";
        AppendValue(out, it.value(), depth + 1);
      }
      out += "\n";
      AppendIndent(out, depth);
      out += "}";
      return;
    }
    case Json::value_t::array: {
      // Arrays stay on one line, as in [1, 2, 3]; an object inside one still breaks over lines,
      // indented from depth + 1.
      out += "[";
      bool first = true;
      for (const Json& e : v) {
        if (!first) out += ", ";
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
      // JSON has no NaN or infinity, so such a value is written as null.
      out += std::isfinite(d) ? DoubleText(d) : "null";
      return;
    }
    default:
      out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
  }
}

}  // namespace

JsonFile::Status JsonFile::Parse(std::string_view text, Json& out, std::string& error) {
  out = Json::object();
  Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    // The outermost object starts at depth 0, so depths 0 to 31 pass and the 33rd level throws.
    // Throwing ends the parse at once, whereas returning false would merely drop that value and
    // carry on.
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxDepth)
      throw TooDeep();
    return true;
  };
  // Parsed into a local first, so that every failure below leaves `out` as the empty object set
  // above.
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end(), limitDepth);
  } catch (const TooDeep& e) {
    error = e.what();
    return Status::Corrupt;
  } catch (const Json::exception& e) {
    error = text.empty() ? std::string("empty file") : std::string(e.what());
    return Status::Corrupt;
  }
  // A bare number, text or array is valid JSON but has no members to look up, so it is refused
  // here.
  if (!doc.is_object()) {
    error = "not a JSON object";
    return Status::Corrupt;
  }
  out = std::move(doc);
  return Status::Ok;
}

JsonFile::Status JsonFile::Read(const std::string& path, Json& out, std::string& error) {
  // Set before the file is touched, because the Missing, TooLarge and Failed cases return without
  // reaching Parse.
  out = Json::object();
  std::string text;
  switch (AtomicFile::Read(path, kMaxBytes, text, error)) {
    case AtomicFile::ReadStatus::Missing:
      return Status::Missing;
    case AtomicFile::ReadStatus::TooLarge:
      error = "larger than " + std::to_string(kMaxBytes) + " bytes";
      return Status::Corrupt;
    case AtomicFile::ReadStatus::Failed:
      return Status::Unreadable;
    case AtomicFile::ReadStatus::Ok:
      break;
  }
  return Parse(text, out, error);
}

std::string JsonFile::Print(const Json& doc) {
  std::string out;
  AppendValue(out, doc, 0);
  out += "\n";
  return out;
}

bool JsonFile::Write(const std::string& path, const Json& doc, std::string& error, const AtomicFile::StepHook& hook) {
  return AtomicFile::Write(path, Print(doc), error, hook);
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
