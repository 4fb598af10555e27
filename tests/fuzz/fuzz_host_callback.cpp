// Host callbacks (object, operation, text): whatever a host sends, to objects that exist or not,
// operations that exist or not, with any text, is delivered or logged, never a crash.
// Input: object '\n' operation '\n' text, repeated for up to four callbacks ('\x1e' between).
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "host/ScriptedHost.h"

namespace {

// Objects with operations that take the text: a toggle, a slider, a button, a plain object.
const char* kScene = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Music","components":[{"type":"RectTransform"},{"type":"Toggle"}]},
    {"name":"Volume","components":[{"type":"RectTransform"},{"type":"Slider"}]},
    {"name":"Start","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]},
    {"name":"Label","components":[{"type":"RectTransform"},{"type":"Text"}]}]},
  {"name":"ADSS"}]})";

}  // namespace

// One world for the whole run: building the canvas for every input would cost most of the
// time. Callbacks only change control states, which any later input may change again.
struct HostWorld {
  dh::World world;
  dh::ScriptedHost* host = nullptr;
  HostWorld() {
    auto h = std::make_unique<dh::ScriptedHost>(world);
    host = h.get();
    world.Install<dh::HostBridge>(std::move(h));
    world.scenes().AddScene("fuzz", nlohmann::json::parse(kScene));
    world.scenes().LoadScene("fuzz");
    world.step(0.02f);
  }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dh::fuzz::QuietLog();
  dh::fuzz::RegisterOnce();
  static HostWorld* shared = new HostWorld();  // never destroyed: the process ends with the run
  dh::World& world = shared->world;
  dh::ScriptedHost& scripted = *shared->host;

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (int n = 0; n < 4 && !rest.empty(); ++n) {
    size_t end = rest.find('\x1e');
    std::string_view one = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    auto f = dh::fuzz::Fields(reinterpret_cast<const uint8_t*>(one.data()), one.size(), 3);
    scripted.PostCallback(f[0], f[1], f[2]);
  }
  for (int i = 0; i < 2; ++i) world.step(0.02f);
  return 0;
}
