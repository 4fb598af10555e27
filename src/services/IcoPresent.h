// The gift icon: it stays only while the device is online. When it starts it fetches the
// connectivity-probe address (Settings::connectivityProbeUrl); if that fails for want of a
// network (no connection, host not found, an untrusted certificate, a timeout) the icon's object
// is destroyed. Any answer from a server, even an error status or a body too large to take,
// keeps it. The frame never waits for the probe. With no web layer, or a probe address that is
// not https, there is no probe: one error line, and the icon stays.
#pragma once

#include "core/Component.h"

namespace dh {
struct WebResponse;
}  // namespace dh

namespace duskhouse {

class IcoPresent : public dh::Component {
  DH_COMPONENT(IcoPresent, dh::Component)
 public:
  void Start() override;
  // The icon's button: raises VariblesGlobal::ShowADrewad, which no component reads yet.
  void ShowRewad();

 private:
  void OnProbe(const dh::WebResponse& response);
};

}  // namespace duskhouse
