// JSON documents kept in files: PlayerPrefs, SaveStore records, settings.
//
// Reading goes through FileReader and accepts only a JSON object, at most kMaxDepth levels deep
// and kMaxBytes long; anything else is Corrupt (the caller sets the file aside and goes on with
// defaults). A file that is there but may not or cannot be read (permissions, an I/O error, a
// folder or FIFO in its place) is Unreadable: it is no evidence of damage, and the caller leaves
// it where it is. Each member stands on its own, so a number JSON cannot hold (NaN, 1e400) costs
// only its own value, read as a text and named in `dropped`.
// Writing goes through AtomicFile, compact, and never writes what Read would refuse: a document
// longer than kMaxBytes is not written and the old file stays. Floating-point numbers are
// printed in the shortest fixed decimal form that reads back as the same value: a float set
// from 0.4f is written 0.4, not 0.4000000059604645.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/AtomicFile.h"

namespace dh {

using Json = nlohmann::json;

class JsonFile {
 public:
  static constexpr size_t kMaxBytes = 4u << 20;  // prefs and records are a few hundred bytes
  static constexpr int kMaxDepth = 32;

  enum class Status { Ok, Missing, Corrupt, Unreadable };

  // Reads an object from `path` into `out` (an empty object unless Ok); `error` says why on
  // Corrupt and Unreadable. `dropped` gets one line per bad number read as a text (may be null).
  static Status Read(const std::string& path, Json& out, std::string& error,
                     std::vector<std::string>* dropped = nullptr);
  // Parses text as Read does (also the entry point of the fuzz targets); `source` names it.
  static Status Parse(std::string_view text, Json& out, std::string& error,
                      std::vector<std::string>* dropped = nullptr, std::string_view source = "text");

  // Atomically replaces `path` with the document. False with `error` set when it failed, the
  // document is longer than kMaxBytes printed, or something other than a regular file is there.
  static bool Write(const std::string& path, const Json& doc, std::string& error,
                    const AtomicFile::StepHook& hook = {});
  // The document as Write prints it (compact, one line, UTF-8 kept, bad UTF-8 replaced).
  static std::string Print(const Json& doc);

  // Plain decimal text of a number as Write prints it ("0.4", "-12"); false for non-numbers.
  static bool NumberText(const Json& value, std::string& out);
  // Shortest fixed decimal text of a finite float ("0.4"); the JSON value to store for it.
  static std::string FloatText(float value);
  static Json FloatValue(float value);
};

}  // namespace dh
