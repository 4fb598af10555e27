/*
 * Plays the host from prepared rules: each call is recorded, then refused, answered with
 * callbacks, or settled by a default. The rules come from AddAnswer and Refuse, called directly or
 * by the JSON loader, and Respond consults them at every call. Answers go through PostCallback, so
 * the game receives them in a later frame and not inside the call.
 */
#include "host/ScriptedHost.h"

#include <cstddef>

#include <nlohmann/json.hpp>

#include "core/FileReader.h"
#include "core/JsonReader.h"
#include "core/Log.h"

namespace dh {

namespace {

using Json = nlohmann::json;

// 1048576 bytes. The limit applies to script files; LoadScriptText checks no size itself.
constexpr size_t kMaxScriptBytes = 1 << 20;

std::string Substitute(const std::string& field, const std::string_view* args) {
  // Only a field that is exactly "$1", "$2" or "$3" is replaced: "$2" becomes args[1], while "$4"
  // and "id $1" stay as written. For a call without arguments args is null and a placeholder
  // becomes empty.
  if (field.size() == 2 && field[0] == '$' && field[1] >= '1' && field[1] <= '3')
    return args ? std::string(args[field[1] - '1']) : std::string();
  return field;
}

}  // namespace

void ScriptedHost::AddAnswer(std::string_view method, Answer answer) {
  // Answers add up: a second one for the same method is appended, and one call posts them all in
  // the order they were added.
  answers_[std::string(method)].push_back(std::move(answer));
}

void ScriptedHost::Refuse(std::string_view method) { refused_.emplace(method); }

size_t ScriptedHost::CallCount(std::string_view method) const {
  size_t n = 0;
  // Refused calls count too, since CallHost records a call before Respond decides on it.
  for (const CallRecord& c : calls_) n += c.method == method;
  return n;
}

bool ScriptedHost::Respond(std::string_view method, const std::string_view* args) {
  // Refusal is tested first, so it wins over any answers scripted for the same method.
  if (refused_.count(method)) return false;
  auto it = answers_.find(std::string(method));
  if (it == answers_.end()) return takesUnscripted_;
  for (const Answer& a : it->second)
    PostCallback(Substitute(a.object, args), Substitute(a.operation, args), Substitute(a.text, args));
  return true;
}

bool ScriptedHost::CallHost(std::string_view method) {
  calls_.push_back({std::string(method), {}});
  return Respond(method, nullptr);
}

bool ScriptedHost::CallHost(std::string_view method, std::string_view a, std::string_view b, std::string_view c) {
  calls_.push_back({std::string(method), {std::string(a), std::string(b), std::string(c)}});
  // These views point at the caller's texts; that is enough because Substitute copies them into
  // strings before the call returns.
  const std::string_view args[3] = {a, b, c};
  return Respond(method, args);
}

bool ScriptedHost::LoadScript(const std::string& path) {
  const FileRead r = FileReader::Read(path, kMaxScriptBytes);
  if (!r.ok()) {
    Log::Error("ScriptedHost: host script " + r.Describe() + "; not loaded");
    return false;
  }
  return LoadScriptText(r.bytes, path);
}

bool ScriptedHost::LoadScriptText(std::string_view text, std::string_view source) {
  const std::string src(source);
  const JsonRead parsed = JsonReader::Parse(text, source);
  if (!parsed.ok()) {
    Log::Error("ScriptedHost: host script " + parsed.error + "; not loaded");
    return false;
  }
  const Json& doc = parsed.value;
  if (!doc.is_object()) {
    Log::Error("ScriptedHost: host script " + Log::Printable(src) + " is not a JSON object; not loaded");
    return false;
  }
  // Entries take effect as they are read, on top of rules already present, so a second script
  // extends the first. A bad entry is logged and skipped without undoing the earlier ones.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key == "answers") {
      if (!v.is_object()) {
        Log::Error("ScriptedHost " + src + ": \"answers\" must map method names to lists of answers");
        continue;
      }
      for (auto m = v.begin(); m != v.end(); ++m) {
        if (!m.value().is_array()) {
          Log::Error("ScriptedHost " + src + ": answers of \"" + m.key() + "\" must be a list; skipped");
          continue;
        }
        for (const Json& a : m.value()) {
          // A text member: false when present with another type, or absent though required.
          auto member = [&a](const char* name, bool required, std::string& out) {
            auto f = a.find(name);
            if (f == a.end()) return !required;
            if (!f->is_string()) return false;
            out = f->get<std::string>();
            return true;
          };
          Answer answer;
          // The object test must come first, as the member lookups rely on it. {"object": "A",
          // "operation": "b"} is accepted without a text, but "text": 5 or an empty "object" drops
          // that one answer and the rest of the list goes on.
          if (!a.is_object() || !member("object", true, answer.object) ||
              !member("operation", true, answer.operation) || !member("text", false, answer.text) ||
              answer.object.empty() || answer.operation.empty()) {
            Log::Error("ScriptedHost " + src + ": an answer of \"" + m.key() +
                       "\" needs texts \"object\" and \"operation\" (and \"text\" if given); skipped");
            continue;
          }
          AddAnswer(m.key(), std::move(answer));
        }
      }
    } else if (key == "refuse") {
      if (!v.is_array()) {
        Log::Error("ScriptedHost " + src + ": \"refuse\" must be a list of method names");
        continue;
      }
      for (const Json& m : v) {
        if (m.is_string())
          Refuse(m.get<std::string>());
        else
          Log::Error("ScriptedHost " + src + ": \"refuse\" holds a non-text entry; skipped");
      }
    } else if (key == "takesUnscriptedCalls") {
      // A value of another type leaves the earlier setting in place.
      if (v.is_boolean())
        takesUnscripted_ = v.get<bool>();
      else
        Log::Error("ScriptedHost " + src + ": \"takesUnscriptedCalls\" must be true or false");
    } else {
      Log::Error("ScriptedHost " + src + ": unknown key \"" + key + "\" ignored");
    }
  }
  // True means the script was a JSON object, even when some of its entries were skipped.
  return true;
}

}  // namespace dh
