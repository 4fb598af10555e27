/*
 * Decides once, at start, whether the gift icon stays. Start picks the probe address, checks that
 * it may be fetched and sends the request; the response goes to OnProbe, the one place here that
 * removes the object. Both early returns in Start therefore leave the icon in place.
 */
#include "services/IcoPresent.h"

#include <cctype>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/Settings.h"
#include "core/World.h"
#include "net/WebRequests.h"
#include "state/VariblesGlobal.h"

namespace duskhouse {

using dh::Log;
using dh::Settings;
using dh::WebRequests;
using dh::WebResponse;

DH_REFLECT(IcoPresent) { t.Op("ShowRewad", &IcoPresent::ShowRewad); }

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
  if (s.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != lowerPrefix[i]) return false;
  return true;
}

}  // namespace

void IcoPresent::Start() {
  const Settings* settings = world().Get<Settings>();
  // With no Settings in the world, a default-constructed one supplies the address.
  const std::string url =
      settings ? settings->connectivityProbeUrl : Settings().connectivityProbeUrl;
  WebRequests* web = world().Get<WebRequests>();
  // Without a probe nothing says the device is offline, so the icon stays. A probe address the
  // web layer would refuse is a settings mistake, not a sign of being offline.
  if (!web) {
    Log::Error(
        "IcoPresent: this build has no web requests installed; the gift icon cannot probe the "
        "network and stays");
    return;
  }
  const bool fetchable = StartsWithNoCase(url, "https://") ||
                         (web->config().allowHttp && StartsWithNoCase(url, "http://"));
  if (!fetchable) {
    // At most 200 characters of the address reach the log; a shorter one is taken whole.
    Log::Error("IcoPresent: the connectivity-probe setting \"" + url.substr(0, 200) +
               "\" is not an https address; the gift icon stays without a probe");
    return;
  }
  web->Get(*this, url, [this](const WebResponse& r) { OnProbe(r); });
}

void IcoPresent::OnProbe(const WebResponse& response) {
  if (!response.answered()) world().Destroy(&gameObject());
}

void IcoPresent::ShowRewad() { VariblesGlobal::ShowADrewad = true; }

}  // namespace duskhouse
