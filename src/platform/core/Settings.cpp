/*
 * Reads settings from a JSON object and checks each value before it replaces the current one.
 * LoadFile fetches the bytes and hands them to LoadText, which parses them and matches each key to
 * a field. Reader holds the checks shared by several keys, along with the source name for its
 * error lines. A rejected value leaves its field untouched, so the defaults set in the class
 * survive without being written again here.
 */
#include "core/Settings.h"


#include <nlohmann/json.hpp>

#include "core/FileReader.h"
#include "core/JsonReader.h"
#include "core/Log.h"

namespace dh {

namespace {

using Json = nlohmann::json;

// 1 << 20 is 1,048,576 bytes. The same limit goes to the file read and to the parser, so text
// passed directly to LoadText is bounded too.
constexpr size_t kMaxFileBytes = 1 << 20;

bool IsWebAddress(const std::string& s) {
  auto starts = [&](std::string_view p) { return s.compare(0, p.size(), p) == 0 && s.size() > p.size(); };
  if (!starts("https://") && !starts("http://")) return false;
  // Unsigned, so that bytes of 0x80 and above do not turn negative where char is signed and fail
  // the <= 0x20 test.
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool IsMailDomain(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f || c == '@' || c == '/' || c == '<' || c == '>') return false;
  return true;
}

class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  // Only logs. The field keeps its value because callers reject instead of assigning, so after an
  // earlier successful load that value is the one already loaded.
  void Reject(const std::string& key, std::string_view why) {
    Log::Error("Settings " + Log::Printable(source_) + ": \"" + Log::Printable(key) + "\" " + std::string(why) +
               "; using the default");
  }

  void Address(const std::string& key, const Json& v, std::string& field, bool emptyAllowed) {
    if (!v.is_string()) return Reject(key, "must be a text");
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.empty() && emptyAllowed) || IsWebAddress(s)) {
      field = s;
      return;
    }
    Reject(key, emptyAllowed ? "must be empty or an http:// or https:// address" : "must be an http:// or https:// address");
  }

  void Size(const std::string& key, const Json& v, int& field) {
    if (!v.is_number_integer()) return Reject(key, "must be a whole number");
    int64_t n = v.get<int64_t>();
    // Unsigned values over the limit are pinned to 16385, one past it, so the range test below
    // does not depend on how a number too big for int64_t converts. 20000 becomes 16385 and is
    // rejected.
    if (v.is_number_unsigned() && v.get<uint64_t>() > 16384u) n = 16385;
    if (n < 64 || n > 16384) return Reject(key, "must be between 64 and 16384 pixels");
    field = static_cast<int>(n);
  }

 private:
  std::string source_;
};

}  // namespace

bool Settings::LoadFile(const std::string& path) {
  const FileRead f = FileReader::Read(path, kMaxFileBytes);
  if (!f.ok()) {
    Log::Error("Settings: " + f.Describe() + "; using the built-in settings");
    return false;
  }
  return LoadText(f.bytes, path);
}

// Returns false only when the text as a whole is unusable, in which case no field has changed.
// Once the key loop starts the result is true, whatever individual keys do.
bool Settings::LoadText(std::string_view text, std::string_view source) {
  JsonLimits limits;
  limits.maxBytes = kMaxFileBytes;
  limits.dropBadNumbers = true;  // each key stands on its own: one bad number costs one key
  const JsonRead parsed = JsonReader::Parse(text, source, limits);
  if (!parsed.ok()) {
    Log::Error("Settings: " + parsed.error + "; using the built-in settings");
    return false;
  }
  for (const std::string& line : parsed.dropped) Log::Error("Settings: " + line);
  const Json& doc = parsed.value;
  if (!doc.is_object()) {
    Log::Error("Settings: " + Log::Printable(source) + " is not a JSON object; using the built-in settings");
    return false;
  }
  Reader r(source);
  // Each key writes only its own fields, so the order of the keys does not matter.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key == "geolocationHost") {
      r.Address(key, v, geolocationHost, false);
    } else if (key == "webStoreHost") {
      r.Address(key, v, webStoreHost, false);
    } else if (key == "privacyPolicyUrl") {
      r.Address(key, v, privacyPolicyUrl, true);
    } else if (key == "connectivityProbeUrl") {
      r.Address(key, v, connectivityProbeUrl, false);
    } else if (key == "supportMailDomain") {
      if (v.is_string() && IsMailDomain(v.get_ref<const std::string&>()))
        supportMailDomain = v.get<std::string>();
      else
        r.Reject(key, "must be a mail domain such as \"example.com\"");
    } else if (key == "windowWidth") {
      r.Size(key, v, windowWidth);
    } else if (key == "windowHeight") {
      r.Size(key, v, windowHeight);
    } else if (key == "fullscreen") {
      if (v.is_boolean())
        fullscreen = v.get<bool>();
      else
        r.Reject(key, "must be true or false");
    } else if (key == "seed") {
      // null turns seeding off but leaves the number in `seed`, so readers must check `seeded`
      // first.
      if (v.is_null()) {
        seeded = false;
      } else if (v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0)) {
        seeded = true;
        seed = v.get<uint64_t>();
      } else {
        r.Reject(key, "must be a whole number >= 0, or null for an unpredictable seed");
      }
    } else if (key == "dataDir") {
      if (v.is_string())
        dataDir = v.get<std::string>();
      else
        r.Reject(key, "must be a text (a folder)");
    } else {
      Log::Error("Settings " + Log::Printable(source) + ": unknown key \"" + Log::Printable(key) + "\" ignored");
    }
  }
  return true;
}

}  // namespace dh
