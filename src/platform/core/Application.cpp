/*
 * Returns the version text fixed at build time and passes addresses to the installed opener,
 * remembering each one even when no opener exists.
 */
#include "core/Application.h"

#include "core/Log.h"

#ifndef DH_VERSION
#define DH_VERSION "0.0.0"
#endif

namespace dh {

const char* Application::version() { return DH_VERSION; }

bool Application::OpenURL(std::string_view url) {
  lastUrl_ = std::string(url);
  if (!opener_) {
    Log::Error("OpenURL: no system opener in this build; not opened: " + lastUrl_);
    return false;
  }
  return opener_(url);
}

}  // namespace dh
