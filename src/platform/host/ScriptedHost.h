// A host that answers named calls with configured callbacks: for tests, and as a desktop demo
// host (a JSON file) so that the game's host hooks can be seen working without a phone.
//
// Every call is recorded. A call of a method with answers posts all of them, in order, each
// time the method is called; they arrive as HostBridge describes (next frame at the
// earliest). In an answer's object, operation or text, the exact texts "$1", "$2" and "$3"
// stand for the call's three arguments (empty for a call without arguments).
//
// Script file:
//   {
//     "answers": {
//       "ShowAD_JL":   [{"object": "ADSS", "operation": "RVCallBack", "text": ""}],
//       "SetMoreGame": [{"object": "$1", "operation": "$2", "text": "-1"}]
//     },
//     "refuse": ["GameExit"],        // calls the host does not take
//     "takesUnscriptedCalls": true   // whether a method without answers is taken (default true)
//   }
// A bad entry writes one error line and is skipped; the rest of the script still applies.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/HostBridge.h"

namespace dh {

class ScriptedHost : public HostBridge {
 public:
  struct Answer {
    std::string object;
    std::string operation;
    std::string text;
  };
  struct CallRecord {
    std::string method;
    std::vector<std::string> args;  // empty, or the three texts
  };

  explicit ScriptedHost(World& world) : HostBridge(world) {}

  // Adds an answer to every later call of `method`.
  void AddAnswer(std::string_view method, Answer answer);
  // Calls of `method` are not taken (Call returns false) and not answered.
  void Refuse(std::string_view method);
  // Whether a method with no answers and not refused is taken. Default true.
  void SetTakesUnscriptedCalls(bool on) { takesUnscripted_ = on; }

  // Adds a script (format above). False when the file is missing or is not a JSON object.
  bool LoadScript(const std::string& path);
  bool LoadScriptText(std::string_view text, std::string_view source);

  const std::vector<CallRecord>& calls() const { return calls_; }
  size_t CallCount(std::string_view method) const;
  void ClearCalls() { calls_.clear(); }

 protected:
  bool CallHost(std::string_view method) override;
  bool CallHost(std::string_view method, std::string_view a, std::string_view b, std::string_view c) override;

 private:
  bool Respond(std::string_view method, const std::string_view* args);

  std::unordered_map<std::string, std::vector<Answer>> answers_;
  std::set<std::string, std::less<>> refused_;
  bool takesUnscripted_ = true;
  std::vector<CallRecord> calls_;
};

}  // namespace dh
