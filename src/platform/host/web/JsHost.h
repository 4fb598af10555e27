// The host of a browser build: the page, reached through the object it puts on
// `window.duskhouseHost`.
//
// A call runs the host object's method of that name, with no arguments or with three
// strings, and is taken when the object has such a method and it did not throw. The host
// answers by calling the function the game puts on that same object, from any event handler
// or timer:
//     duskhouseHost.SendMessage(objectName, operation, text)
// The answer is queued and delivered between frames as World::SendMessage (HostBridge), as
// the phone's host answers through its native SendMessage.
//
// A page without a host object, or a host method that throws, refuses the call (the throw is
// logged to the console by the page's own handler, not here); texts cross as UTF-8 <-> JS
// strings, so every character survives both ways.
//
// Threads: the page has one; construct, call and destroy on it. One JsHost receives answers at
// a time: the latest constructed; answers while none is alive are dropped with an error line.
#pragma once

#include <string_view>

#include "host/HostBridge.h"

namespace dh {

class JsHost : public HostBridge {
 public:
  static constexpr const char* kHostObject = "duskhouseHost";
  static constexpr const char* kCallbackMethod = "SendMessage";

  explicit JsHost(World& world);
  ~JsHost() override;
  JsHost(const JsHost&) = delete;
  JsHost& operator=(const JsHost&) = delete;

  // Whether the page has a host object at all (checked at each call too).
  static bool PageHasHost();

  // The page's answer entry lands here: the latest JsHost, else an error line.
  static void Answer(const char* object, const char* op, const char* text);

 protected:
  bool CallHost(std::string_view method) override;
  bool CallHost(std::string_view method, std::string_view a, std::string_view b,
                std::string_view c) override;
};

}  // namespace dh
