// JSON documents kept in files: PlayerPrefs, SaveStore records, settings.
//
// Reading accepts only a JSON object, at most kMaxDepth levels deep and kMaxBytes long;
// anything else is Corrupt (the caller sets the file aside and goes on with defaults).
// Writing goes through AtomicFile and prints floating-point numbers in the shortest fixed
// decimal form that reads back as the same value: a float set from 0.4f is written 0.4, not
// 0.4000000059604645.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
  // Corrupt and Unreadable.
  static Status Read(const std::string& path, Json& out, std::string& error);
  // Parses text as Read does (also the entry point of the fuzz targets).
  static Status Parse(std::string_view text, Json& out, std::string& error);

  // Atomically replaces `path` with the document. False with `error` set when it failed.
  static bool Write(const std::string& path, const Json& doc, std::string& error,
                    const AtomicFile::StepHook& hook = {});
  // The document as Write prints it (two-space indent, UTF-8 kept, bad UTF-8 replaced).
  static std::string Print(const Json& doc);

  // Plain decimal text of a number as Write prints it ("0.4", "-12"); false for non-numbers.
  static bool NumberText(const Json& value, std::string& out);
  // Shortest fixed decimal text of a finite float ("0.4"); the JSON value to store for it.
  static std::string FloatText(float value);
  static Json FloatValue(float value);
};

}  // namespace dh
