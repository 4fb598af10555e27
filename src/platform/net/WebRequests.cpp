#include "net/WebRequests.h"

#ifdef __EMSCRIPTEN__
// In the browser the transfers are the browser's own (emscripten_fetch over XMLHttpRequest):
// the same rules, the same results, delivered in the same phase.
#include <emscripten/fetch.h>

#include <cstring>
#else
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>

#include "core/Component.h"
#include "core/GameObject.h"

namespace dh {

struct WebRequests::Transfer {
  uint32_t id = 0;
  Ref<Component> requester;
  ObjectId requesterId;
  Callback done;
#ifdef __EMSCRIPTEN__
  emscripten_fetch_t* fetch = nullptr;  // set while the browser works on it
  WebRequests* owner = nullptr;
#else
  CURL* easy = nullptr;   // set while curl works on it
#endif
  bool finished = false;  // `response` is final and waits for delivery
  bool overCap = false;   // the write callback refused the body
  size_t cap = 0;
  WebResponse response;
#ifndef __EMSCRIPTEN__
  char errorBuffer[CURL_ERROR_SIZE] = {};
#endif
};

namespace {

#ifndef __EMSCRIPTEN__
// curl's process-wide set-up, done once before the first handle and never undone (handles of
// other worlds may outlive any one of them).
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}
#endif

bool StartsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
  if (s.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != lowerPrefix[i]) return false;
  return true;
}

std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

}  // namespace

WebRequests::WebRequests(WebRequestConfig config) : config_(std::move(config)) {
  config_.connectTimeoutMs = std::max(1L, config_.connectTimeoutMs);
  config_.totalTimeoutMs = std::max(1L, config_.totalTimeoutMs);
  config_.maxBodyBytes = std::max<size_t>(1, config_.maxBodyBytes);
  config_.maxRedirects = std::clamp(config_.maxRedirects, 0L, 20L);
  config_.maxActive = std::max<size_t>(1, config_.maxActive);
#ifdef __EMSCRIPTEN__
  multi_ = this;  // no multi handle: marks the backend as ready
#else
  if (CurlReady()) multi_ = curl_multi_init();
#endif
  transfers_.reserve(config_.maxActive * 2);
  delivering_.reserve(config_.maxActive * 2);
}

WebRequests::~WebRequests() {
  for (auto& t : transfers_) Release(*t);
#ifndef __EMSCRIPTEN__
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
#endif
}

uint32_t WebRequests::Get(Component& requester, std::string_view url, Callback done) {
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  t->requester = &requester;
  t->requesterId = requester.id();
  t->done = std::move(done);
  t->cap = config_.maxBodyBytes;
  t->response.url = std::string(url);

  // Queue and address checks fail the request in the next delivery, like any other failure,
  // so that callers have one path for every outcome.
  size_t inFlight = 0;
  for (const auto& other : transfers_) inFlight += other->finished ? 0 : 1;
  const bool https = StartsWithNoCase(url, "https://");
  const bool http = config_.allowHttp && StartsWithNoCase(url, "http://");
  if (!multi_) {
    Fail(*t, "web requests are unavailable: the network library did not start");
  } else if (inFlight >= config_.maxActive) {
    Fail(*t, "too many web requests at once (at most " + std::to_string(config_.maxActive) + ")");
  } else if (!https && !http) {
    Fail(*t, "only https addresses are fetched, not \"" + std::string(url) + "\"");
  } else {
    Start(*t, url);
  }
  const uint32_t id = t->id;
  transfers_.push_back(std::move(t));
  return id;
}

#ifdef __EMSCRIPTEN__
// The browser's callback: the transfer, or null once it was cancelled, in userData. A fetch is
// never closed while in flight (emscripten would free it while the browser still writes into
// it); a cancelled one ends within its timeout and is closed here.
void WebRequests::FetchDone(emscripten_fetch_t* fetch) {
  if (auto* t = static_cast<Transfer*>(fetch->userData)) {
    t->fetch = nullptr;
    const uint64_t bytes = fetch->numBytes;
    t->overCap = bytes > t->cap;
    if (!t->overCap && fetch->data) t->response.body.assign(fetch->data, static_cast<size_t>(bytes));
    // 0: no answer (refused, unreachable, blocked, timed out); 0xffff: aborted.
    const int status = fetch->status == 0xffff ? 0 : fetch->status;
    if (status == 0 && fetch->statusText[0]) t->response.error = fetch->statusText;
    t->owner->Finish(*t, status);
  }
  emscripten_fetch_close(fetch);
}

void WebRequests::Start(Transfer& t, std::string_view url) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // The browser has no connect phase of its own to time; the whole request has the total.
  attr.timeoutMSecs = static_cast<unsigned long>(config_.totalTimeoutMs);
  attr.onsuccess = &WebRequests::FetchDone;
  attr.onerror = &WebRequests::FetchDone;
  attr.userData = &t;
  t.owner = this;
  const std::string urlText(url);
  t.fetch = emscripten_fetch(&attr, urlText.c_str());
  if (!t.fetch) Fail(t, "web request could not be created");
}

// `status`: the HTTP status, 0 when no server answered.
void WebRequests::Finish(Transfer& t, int status) {
  WebResponse& r = t.response;
  if (status == 0) {
    Fail(t, !r.error.empty() ? r.error : "no answer from " + r.url);
    return;
  }
  r.status = status;
  Settle(t, t.overCap);
}

void WebRequests::Release(Transfer& t) {
  if (!t.fetch) return;
  t.fetch->userData = nullptr;
  t.fetch = nullptr;
}
#else
void WebRequests::Start(Transfer& t, std::string_view url) {
  CURL* e = curl_easy_init();
  if (!e) {
    Fail(t, "web request could not be created (out of memory?)");
    return;
  }
  const char* protocols = config_.allowHttp ? "http,https" : "https";
  const std::string urlText(url);
  curl_easy_setopt(e, CURLOPT_URL, urlText.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, config_.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, config_.maxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!config_.caFile.empty()) {
    curl_easy_setopt(e, CURLOPT_CAINFO, config_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, config_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, config_.totalTimeoutMs);
  // The cap by declared length; the write callback holds it for bodies of unknown length.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Duskhouse");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequests::WriteBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    curl_easy_cleanup(e);
    Fail(t, "web request could not be queued");
    return;
  }
  t.easy = e;
}

size_t WebRequests::WriteBody(char* data, size_t size, size_t count, void* transfer) {
  auto& t = *static_cast<Transfer*>(transfer);
  const size_t n = size * count;
  if (n > t.cap - t.response.body.size()) {
    t.overCap = true;
    return 0;  // anything but n makes curl end the transfer
  }
  t.response.body.append(data, n);
  return n;
}

#endif

void WebRequests::Fail(Transfer& t, std::string error) {
  t.response.result = WebResult::ConnectionError;
  t.response.status = 0;
  t.response.body.clear();
  t.response.error = OneLine(std::move(error));
  t.finished = true;
}

// An answer that arrived, whichever backend fetched it: too large, an HTTP error, or success.
void WebRequests::Settle(Transfer& t, bool overCap) {
  WebResponse& r = t.response;
  t.finished = true;
  if (overCap) {
    r.result = WebResult::DataProcessingError;
    r.error = "the answer's body is larger than " + std::to_string(t.cap) + " bytes";
    r.body.clear();
  } else if (r.status >= 400) {
    r.result = WebResult::ProtocolError;
    r.error = "HTTP " + std::to_string(r.status);
  } else {
    r.result = WebResult::Success;
    r.error.clear();
  }
}

#ifndef __EMSCRIPTEN__
void WebRequests::Finish(Transfer& t, int curlCode) {
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  const bool overCap = t.overCap || curlCode == CURLE_FILESIZE_EXCEEDED;
  if (!overCap && curlCode != CURLE_OK) {
    Fail(t, t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode)));
    return;
  }
  t.response.status = status;
  Settle(t, overCap);
}

void WebRequests::Release(Transfer& t) {
  if (!t.easy) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
}

#endif

void WebRequests::Cancel(uint32_t id) {
  for (size_t i = 0; i < transfers_.size(); ++i) {
    if (transfers_[i]->id != id) continue;
    Release(*transfers_[i]);
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
  // Finished this frame and waiting for its turn in the delivery loop.
  for (auto& t : delivering_)
    if (t->id == id) t->done = nullptr;
}

void WebRequests::OnComponentDestroyed(Component& component) {
  const ObjectId gone = component.id();
  for (size_t i = 0; i < transfers_.size();) {
    if (transfers_[i]->requesterId == gone) {
      Release(*transfers_[i]);
      transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (auto& t : delivering_)
    if (t->requesterId == gone) t->done = nullptr;
}

void WebRequests::DeliverAsync(World&) {
  if (transfers_.empty()) return;

  // curl's turn: non-blocking reads and writes on every connection, then the finished ones.
  // Each message is one finished transfer, so the loop ends after at most one per handle.
#ifndef __EMSCRIPTEN__
  if (multi_) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    for (size_t n = 0; n <= transfers_.size(); ++n) {
      CURLMsg* msg = curl_multi_info_read(multi, &left);
      if (!msg) break;
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (t) Finish(*t, msg->data.result);
    }
  }
#endif

  // Hand over the finished ones in the order they were asked for. The callbacks run after the
  // list is settled, so they may start or cancel requests.
  size_t kept = 0;
  for (size_t i = 0; i < transfers_.size(); ++i) {
    if (transfers_[i]->finished) {
      Release(*transfers_[i]);
      delivering_.push_back(std::move(transfers_[i]));
    } else {
      transfers_[kept++] = std::move(transfers_[i]);
    }
  }
  transfers_.resize(kept);
  for (size_t i = 0; i < delivering_.size(); ++i) {
    Transfer& t = *delivering_[i];
    Component* c = t.requester.get();
    if (!t.done || !c || c->destroying()) continue;
    Callback done = std::move(t.done);
    t.done = nullptr;
    done(t.response);
  }
  delivering_.clear();
}

}  // namespace dh
