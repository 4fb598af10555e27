#include "host/web/JsHost.h"

#include <emscripten.h>

#include <string>

#include "core/Log.h"

namespace dh {

namespace {

JsHost* g_answering = nullptr;  // the host that takes the page's answers

// The host object's method `name` with `argc` (0 or 3) string arguments; 1 when it ran
// without throwing, 0 when there is no such method or it threw.
// clang-format off
EM_JS(int, dh_js_host_call, (const char* name, int argc, const char* a, const char* b, const char* c), {
  var host = (typeof window !== 'undefined') ? window.duskhouseHost : undefined;
  if (!host) return 0;
  var method = host[UTF8ToString(name)];
  if (typeof method !== 'function') return 0;
  try {
    if (argc === 0) method.call(host);
    else method.call(host, UTF8ToString(a), UTF8ToString(b), UTF8ToString(c));
    return 1;
  } catch (e) {
    console.warn('duskhouseHost.' + UTF8ToString(name) + ' threw: ' + e);
    return 0;
  }
});

EM_JS(int, dh_js_host_present, (), {
  return (typeof window !== 'undefined' && window.duskhouseHost) ? 1 : 0;
});

// Puts the answer entry on the host object; ccall copies the strings for the call only.
EM_JS(void, dh_js_host_bind, (), {
  if (typeof window === 'undefined' || !window.duskhouseHost) return;
  window.duskhouseHost.SendMessage = function(object, op, text) {
    ccall('dh_js_host_answer', null, ['string', 'string', 'string'],
          [String(object), String(op), String(text)]);
  };
});
// clang-format on

std::string Text(std::string_view s) { return std::string(s); }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void dh_js_host_answer(const char* object, const char* op,
                                                       const char* text) {
  JsHost::Answer(object, op, text);
}

JsHost::JsHost(World& world) : HostBridge(world) {
  g_answering = this;
  dh_js_host_bind();
}

JsHost::~JsHost() {
  if (g_answering == this) g_answering = nullptr;
}

bool JsHost::PageHasHost() { return dh_js_host_present() != 0; }

void JsHost::Answer(const char* object, const char* op, const char* text) {
  if (!g_answering) {
    Log::Error(std::string("host: an answer to '") + (object ? object : "") +
               "' came with no game to take it; dropped");
    return;
  }
  g_answering->PostCallback(object ? object : "", op ? op : "", text ? text : "");
}

bool JsHost::CallHost(std::string_view method) {
  return dh_js_host_call(Text(method).c_str(), 0, nullptr, nullptr, nullptr) != 0;
}

bool JsHost::CallHost(std::string_view method, std::string_view a, std::string_view b,
                      std::string_view c) {
  return dh_js_host_call(Text(method).c_str(), 3, Text(a).c_str(), Text(b).c_str(),
                         Text(c).c_str()) != 0;
}

}  // namespace dh
