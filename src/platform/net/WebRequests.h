// Asynchronous HTTPS GET requests for components, on one libcurl multi handle.
//
// Use:
//   world.Install<WebRequests>(std::make_unique<WebRequests>(config));
//   // in a component:
//   if (auto* web = world().Get<WebRequests>())
//     web->Get(*this, "https://host/getIp", [this](const WebResponse& r) { ... });
//
// The transfers run inside curl without blocking the frame: DeliverAsync (phase 5 of the frame)
// gives curl its turn once per frame and hands every finished request to its callback there,
// between Update and LateUpdate, on the main thread. The callback runs only if the requesting
// component still exists; destroying it cancels its requests and nothing is delivered.
//
// Only https addresses are fetched (also when a server redirects), with the server's
// certificate chain and host name verified; plain http only when the config allows it (tests).
// Every request ends within the total timeout. A body larger than the cap ends the request.
//
// Forbidden: calling DeliverAsync yourself; keeping a WebResponse reference after the callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EngineSystem.h"
#include "core/Ref.h"
#include "net/WebResponse.h"

#ifdef __EMSCRIPTEN__
struct emscripten_fetch_t;
#endif

namespace dh {

struct WebRequestConfig {
  long connectTimeoutMs = 10'000;  // ms, > 0: TCP connect plus TLS handshake
  long totalTimeoutMs = 20'000;    // ms, > 0: the whole request, redirects included
  size_t maxBodyBytes = 1 << 20;   // bytes, > 0: a longer body fails the request
  long maxRedirects = 5;           // 0..20
  size_t maxActive = 16;           // requests in flight at once; more fail at once
  // Also fetch plain http addresses and follow redirects to them. Tests only.
  bool allowHttp = false;
  // A PEM file of certificate authorities to trust instead of the system's store (tests).
  std::string caFile;
};

class WebRequests : public EngineSystem {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  explicit WebRequests(WebRequestConfig config = {});
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Starts a GET of `url` for `requester`. `done` runs once, in a later frame's DeliverAsync,
  // unless the requester is destroyed or the request cancelled first. A bad address or a full
  // queue also ends in `done` (a ConnectionError), never at once. Returns the request's id.
  uint32_t Get(Component& requester, std::string_view url, Callback done);
  // Drops a request: its callback will not run. Unknown or finished ids are ignored.
  void Cancel(uint32_t id);
  // Requests started and not yet delivered.
  size_t pendingCount() const { return transfers_.size(); }
  const WebRequestConfig& config() const { return config_; }

  void DeliverAsync(World& world) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  struct Transfer;
  static size_t WriteBody(char* data, size_t size, size_t count, void* transfer);
#ifdef __EMSCRIPTEN__
  static void FetchDone(emscripten_fetch_t* fetch);  // the browser's transfers (fetch API)
#endif
  void Start(Transfer& t, std::string_view url);
  void Finish(Transfer& t, int curlCode);
  void Fail(Transfer& t, std::string error);
  void Settle(Transfer& t, bool overCap);
  void Release(Transfer& t);

  WebRequestConfig config_;
  void* multi_ = nullptr;  // CURLM*
  uint32_t nextId_ = 1;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::unique_ptr<Transfer>> delivering_;  // reused each frame
};

}  // namespace dh
