#include "core/JsonReader.h"

#include <cctype>

#include "core/Log.h"

namespace dh {

namespace {

using Json = nlohmann::json;

// The parser's own message is quoted up to this many bytes: an unterminated text would
// otherwise put the rest of the file into the line.
constexpr size_t kMaxQuoted = 160;

// Follows the parse without building anything, to learn where and why it stops.
class ErrorFinder : public nlohmann::json_sax<Json> {
 public:
  size_t position = 0;
  std::string message;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& e) override {
    position = pos;
    message = e.what();
    return false;
  }
};

// "[json.exception.parse_error.101] parse error at line 1, column 6: syntax error ..." ->
// "syntax error ...": the location is given in our own form, from the byte position.
std::string Reason(std::string message) {
  if (message.rfind("[json.exception.", 0) == 0) {
    size_t close = message.find("] ");
    if (close != std::string::npos) message.erase(0, close + 2);
  }
  if (message.rfind("parse error at line ", 0) == 0) {
    size_t colon = message.find(": ");
    if (colon != std::string::npos) message.erase(0, colon + 2);
  }
  if (message.size() > kMaxQuoted) {
    size_t cut = kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    message = message.substr(0, cut) + "...";
  }
  return Log::Printable(message);
}

// Line and column (from 1, in bytes) of the byte at `index`.
void Locate(std::string_view text, size_t index, size_t& line, size_t& column) {
  if (index > text.size()) index = text.size();
  line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < index; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  column = index - lineStart + 1;
}

std::string At(const std::string& source, size_t line, size_t column) {
  return Log::Printable(source) + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Parses strictly; `tooDeep` tells a document cut for its depth from a complete one.
Json ParseStrict(std::string_view text, int maxDepth, bool& tooDeep) {
  tooDeep = false;
  if (maxDepth <= 0) return Json::parse(text.begin(), text.end(), nullptr, false);
  Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxDepth)
      tooDeep = true;
    return !tooDeep;
  };
  return Json::parse(text.begin(), text.end(), limit, false);
}

bool TokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// A word outside texts that is meant as a number (it starts like one, or is NaN or Infinity in
// any spelling) but that JSON cannot hold.
bool BadNumber(std::string_view word) {
  if (word == "true" || word == "false" || word == "null") return false;
  std::string lower;
  for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string_view bare(lower);
  if (!bare.empty() && (bare[0] == '-' || bare[0] == '+')) bare.remove_prefix(1);
  const bool meant = (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' ||
                                        word[0] == '+' || word[0] == '.')) ||
                     bare == "nan" || bare == "inf" || bare == "infinity";
  if (!meant) return false;
  Json alone = Json::parse(word.begin(), word.end(), nullptr, false);
  return alone.is_discarded() || !alone.is_number();
}

// The text with every bad number outside texts quoted as a text; one note per replacement.
std::string DropBadNumbers(std::string_view text, const std::string& source, std::vector<std::string>& dropped) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {  // a text, copied whole with its escapes
      size_t j = i + 1;
      while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
      j = j < text.size() ? j + 1 : text.size();
      out.append(text.substr(i, j - i));
      i = j;
      continue;
    }
    if (!TokenChar(c)) {
      out += c;
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && TokenChar(text[j])) ++j;
    const std::string_view word = text.substr(i, j - i);
    if (BadNumber(word)) {
      size_t line = 0, column = 0;
      Locate(text, i, line, column);
      dropped.push_back(At(source, line, column) + ": '" + Reason(std::string(word)) +
                        "' is not a number JSON can hold; read as a text");
      // As a text, which no reader of a number takes; null would mean "unset" to some.
      out += '"';
      out.append(word);
      out += '"';
    } else {
      out.append(word);
    }
    i = j;
  }
  return out;
}

}  // namespace

JsonRead JsonReader::Parse(std::string_view text, std::string_view source, const JsonLimits& limits) {
  JsonRead r;
  r.source = std::string(source);
  if (text.size() > limits.maxBytes) {
    r.file = FileStatus::TooLarge;
    r.error = Log::Printable(r.source) + ": is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return r;
  }
  bool tooDeep = false;
  Json doc = ParseStrict(text, limits.maxDepth, tooDeep);
  if (doc.is_discarded() && !tooDeep && limits.dropBadNumbers) {
    std::vector<std::string> dropped;
    const std::string mended = DropBadNumbers(text, r.source, dropped);
    if (!dropped.empty()) {
      Json again = ParseStrict(mended, limits.maxDepth, tooDeep);
      if (!again.is_discarded() && !tooDeep) {
        doc = std::move(again);
        r.dropped = std::move(dropped);
      }
    }
  }
  if (tooDeep) {
    r.error = Log::Printable(r.source) + ": nested more than " + std::to_string(limits.maxDepth) + " levels deep";
    return r;
  }
  if (!doc.is_discarded()) {
    r.parsed = true;
    r.value = std::move(doc);
    return r;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    r.error = Log::Printable(r.source) + (text.empty() ? ": is empty" : ": holds only blanks");
    return r;
  }
  ErrorFinder finder;
  Json::sax_parse(text.begin(), text.end(), &finder);
  // The parser counts the bytes it has read: the last one is where it stopped.
  Locate(text, finder.position > 0 ? finder.position - 1 : 0, r.line, r.column);
  r.error = At(r.source, r.line, r.column) + ": " + Reason(finder.message);
  return r;
}

JsonRead JsonReader::ReadFile(const std::string& path, const JsonLimits& limits) {
  FileRead f = FileReader::Read(path, limits.maxBytes);
  if (!f.ok()) {
    JsonRead r;
    r.file = f.status;
    r.source = path;
    r.error = f.Describe();
    return r;
  }
  return Parse(f.bytes, path, limits);
}

}  // namespace dh
