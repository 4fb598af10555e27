// The host of a desktop build: there is none. Every call is refused at once and nothing ever
// calls back, which is how the game behaves on a phone whose host lacks a method.
#pragma once

#include "host/HostBridge.h"

namespace dh {

class NoHost : public HostBridge {
 public:
  explicit NoHost(World& world) : HostBridge(world) {}

 protected:
  bool CallHost(std::string_view) override { return false; }
  bool CallHost(std::string_view, std::string_view, std::string_view, std::string_view) override { return false; }
};

}  // namespace dh
