// Components that stand in for the game's host hooks in the bridge tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/World.h"

namespace dhtest {

// Records every host callback it receives, with the frame it arrived in.
class HostReceiver : public dh::Component {
  DH_COMPONENT(HostReceiver, dh::Component)
 public:
  struct Got {
    std::string op;
    std::string text;
    int frame;
  };
  std::vector<Got> got;
  // Run inside a callback (for hooks that call the host again from their answer).
  std::function<void(HostReceiver&, const std::string& op)> onReceive;

  void RVCallBack(const std::string& text) { Receive("RVCallBack", text); }
  void setEmail(const std::string& text) { Receive("setEmail", text); }
  void setMoreGame(const std::string& text) { Receive("setMoreGame", text); }
  void Pong(const std::string& text) { Receive("Pong", text); }

 private:
  void Receive(const char* op, const std::string& text);
};

// Calls the host in Start or in its first Update and notes what had arrived by then.
class HostCaller : public dh::Component {
  DH_COMPONENT(HostCaller, dh::Component)
 public:
  bool inStart = false;
  std::string method = "ShowAD_JL";
  int calledInFrame = -1;
  bool took = false;
  size_t receivedDuringCall = 0;
  dh::Ref<dh::GameObject> watch;  // the receiver whose callbacks are counted

  void Start() override {
    if (inStart) CallOnce();
  }
  void Update() override {
    if (!inStart) CallOnce();
  }

 private:
  void CallOnce();
};

}  // namespace dhtest
