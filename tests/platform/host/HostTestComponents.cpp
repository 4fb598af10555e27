/*
 * Gives the receiver's callbacks the operation names that hosts address, and implements the
 * recording and the single timed host call.
 */
#include "HostTestComponents.h"

#include "core/Reflect.h"
#include "host/HostBridge.h"

namespace dhtest {

DH_REFLECT(HostReceiver) {
  t.Op("RVCallBack", &HostReceiver::RVCallBack)
      .Op("setEmail", &HostReceiver::setEmail)
      .Op("setMoreGame", &HostReceiver::setMoreGame)
      .Op("Pong", &HostReceiver::Pong);
}

void HostReceiver::Receive(const char* op, const std::string& text) {
  // Stored before onReceive runs, so the hook already sees this entry.
  got.push_back({op, text, world().time().frameCount()});
  if (onReceive) onReceive(*this, op);
}

DH_REFLECT(HostCaller) {}

void HostCaller::CallOnce() {
  // -1 means not called yet, which limits Update to one call.
  if (calledInFrame >= 0) return;
  calledInFrame = world().time().frameCount();
  took = world().Get<dh::HostBridge>()->Call(method);
  if (auto* r = watch ? watch->GetComponent<HostReceiver>() : nullptr) receivedDuringCall = r->got.size();
}

}  // namespace dhtest
