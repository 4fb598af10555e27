// JSON documents read from files or from text, without exceptions: the document or one line
// that says where and why it does not read.
//
// Use:
//   JsonRead r = JsonReader::ReadFile(path);             // FileReader, then the parser
//   if (!r.ok()) { Log::Error("scenes: " + r.error + "; skipped"); return; }
//   Use(r.value);
//
// `error` is "<path>: <reason>" for a file that cannot be read, "<path>:<line>:<column>: <what>"
// for one that does not parse (line and column count bytes from 1), with every byte that is not
// printable UTF-8 escaped and the parser's quote of the file cut short.
//
// Files whose members stand each on its own (preferences, save records, settings) ask for
// `dropBadNumbers`: a value JSON cannot hold as a number (NaN, Infinity, 1e400, 1.2.3) is read
// as a text of its own letters (which no reader of a number accepts), named in `dropped`, and
// the rest of the document still reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/FileReader.h"

namespace dh {

struct JsonLimits {
  size_t maxBytes = FileReader::kDefaultMaxBytes;
  int maxDepth = 0;             // > 0: a document nested deeper does not read
  bool dropBadNumbers = false;  // see above
};

struct JsonRead {
  FileStatus file = FileStatus::Ok;  // how reading the bytes went (Ok for text)
  bool parsed = false;
  nlohmann::json value;  // the document when parsed, else null
  std::string source;    // the path, or the name given with the text
  std::string error;     // one line when not parsed
  size_t line = 0;       // where the parser stopped (from 1), 0 when it did not run or is fine
  size_t column = 0;
  std::vector<std::string> dropped;  // "<source>:<line>:<column>: 'NaN' ..." per value read as a text

  bool ok() const { return parsed; }
  // The bytes were there but make no document (too large included): a damaged file, which a
  // store may set aside. Any other failure leaves the file as it is.
  bool damaged() const { return !parsed && (file == FileStatus::Ok || file == FileStatus::TooLarge); }
};

class JsonReader {
 public:
  static JsonRead ReadFile(const std::string& path, const JsonLimits& limits = {});
  static JsonRead Parse(std::string_view text, std::string_view source, const JsonLimits& limits = {});
};

}  // namespace dh
