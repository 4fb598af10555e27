/*
 * Runs WebRequests against local test servers and checks what its callbacks receive and when. The
 * fixture owns a World; a test installs WebRequests in it, starts requests with Get and then steps
 * frames, since answers are delivered during World::step. Install must come before web is used, as
 * the pointer is null until then. Fetch wraps the whole round trip for one address, while the
 * later tests call Get directly to look at frame order, cancellation and the limit on open
 * requests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/World.h"
#include "net/WebRequests.h"
#include "platform/net/support/TestPki.h"
#include "platform/net/support/TestWebServer.h"

using namespace dh;
using dhtest::TestPki;
using dhtest::TestRoute;
using dhtest::TestWebServer;

namespace {

using SteadyClock = std::chrono::steady_clock;
// Must stay well under the 5 s after which StepUntil gives up; otherwise a request that times out
// could not be told from a lost callback.
constexpr long kTotalTimeoutMs = 1000;
constexpr size_t kCap = 64 * 1024;

// Writes what it sees into a shared list, so a test can tell where in the frame a delivery
// lands.
struct FrameProbe : Component {
  // Must be set before the next world.step, because Update and LateUpdate use it unchecked.
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back("Update"); }
  void LateUpdate() override { log->push_back("LateUpdate"); }
};

// Limits small enough to reach in a test, with the test authority as the CA file so that
// certificates it signed are accepted.
WebRequestConfig TestConfig(bool allowHttp = false) {
  WebRequestConfig c;
  c.connectTimeoutMs = kTotalTimeoutMs;
  c.totalTimeoutMs = kTotalTimeoutMs;
  c.maxBodyBytes = kCap;
  c.allowHttp = allowHttp;
  c.caFile = TestPki::Get().caFile;
  return c;
}

struct Outcome {
  std::optional<WebResponse> response;
  double seconds = 0;
};

struct WebRequestsTest : ::testing::Test {
  World world{WorldConfig{"", true, 1}};
  WebRequests* web = nullptr;

  // The World takes ownership; web is a plain pointer to the installed object and must not outlive
  // it.
  void Install(WebRequestConfig config) { web = &world.Install<WebRequests>(std::make_unique<WebRequests>(config)); }

  // Steps frames until the callback has run (or 5 s of wall time have passed).
  void StepUntil(const std::function<bool()>& done) {
    const auto giveUp = SteadyClock::now() + std::chrono::seconds(5);
    // done is tested between whole frames, so the frame that delivers an answer has also finished
    // its LateUpdate.
    while (!done() && SteadyClock::now() < giveUp) {
      world.step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  Outcome Fetch(const std::string& url) {
    Outcome out;
    Component* requester = world.CreateGameObject("requester")->AddComponent<Component>();
    const auto start = SteadyClock::now();
    web->Get(*requester, url, [&](const WebResponse& r) { out.response = r; });
    StepUntil([&] { return out.response.has_value(); });
    out.seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    // After a give-up the callback still refers to the local out; destroying its requester keeps a
    // late answer from reaching it.
    world.Destroy(&requester->gameObject());
    return out;
  }
};

TEST_F(WebRequestsTest, EveryOutcomeArrivesWithinTheTimeout) {
  Install(TestConfig());
  TestWebServer server(TestWebServer::Tls::Trusted);
  TestWebServer plain(TestWebServer::Tls::None);
  TestWebServer rogue(TestWebServer::Tls::Untrusted);
  plain.Route("/plain", {200, "plain answer", {}});
  rogue.Route("/x", {200, "rogue answer", {}});
  server.Route("/ok", {200, "{\"a\":1}", {}});
  server.Route("/fail", {500, "oops", {}});
  server.Route("/moved", {302, "", {"Location: " + server.Url("/ok")}});
  server.Route("/to-plain", {302, "", {"Location: " + plain.Url("/plain")}});
  TestRoute stall;
  stall.stall = true;
  server.Route("/stall", stall);
  TestRoute huge;
  huge.fillerBytes = 4 * kCap;
  server.Route("/huge", huge);
  // Route took huge by value, so changing it here leaves /huge without a Content-Length. Both send
  // 4 * 65536 = 262144 bytes; this one announces its size in the header, while the other shows it
  // only as the body arrives.
  huge.declareLength = true;
  server.Route("/huge-declared", huge);
  TestRoute atCap;
  atCap.fillerBytes = kCap;
  server.Route("/at-cap", atCap);
  const std::string refused = "https://127.0.0.1:" + std::to_string(TestWebServer::ClosedPort()) + "/x";

  struct Case {
    const char* what;
    std::string url;
    WebResult result;
    long status;
    std::string body;
  };
  // A followed redirect reports the final 200, and one that is refused reports 0 rather than the
  // 302 that led to it. A body over the cap keeps its status but is delivered empty, not cut
  // short.
  const std::vector<Case> cases = {
      {"answer", server.Url("/ok"), WebResult::Success, 200, "{\"a\":1}"},
      {"error status keeps the body", server.Url("/fail"), WebResult::ProtocolError, 500, "oops"},
      {"redirect to https is followed", server.Url("/moved"), WebResult::Success, 200, "{\"a\":1}"},
      {"body exactly at the cap", server.Url("/at-cap"), WebResult::Success, 200, std::string(kCap, 'x')},
      {"body of unknown length over the cap", server.Url("/huge"), WebResult::DataProcessingError, 200, ""},
      {"declared body over the cap", server.Url("/huge-declared"), WebResult::DataProcessingError, 200, ""},
      {"redirect to plain http", server.Url("/to-plain"), WebResult::ConnectionError, 0, ""},
      {"plain http address", plain.Url("/plain"), WebResult::ConnectionError, 0, ""},
      {"other scheme", "file:///etc/hostname", WebResult::ConnectionError, 0, ""},
      {"untrusted certificate", rogue.Url("/x"), WebResult::ConnectionError, 0, ""},
      {"refused connection", refused, WebResult::ConnectionError, 0, ""},
      {"stalled server", server.Url("/stall"), WebResult::ConnectionError, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome out = Fetch(c.url);
    ASSERT_TRUE(out.response.has_value());
    const WebResponse& r = *out.response;
    EXPECT_EQ(r.result, c.result) << r.error;
    EXPECT_EQ(r.status, c.status);
    // EXPECT_TRUE rather than EXPECT_EQ, so a mismatch prints a size and 60 characters and not a
    // 64 KiB body.
    EXPECT_TRUE(r.body == c.body) << r.body.size() << " bytes: " << r.body.substr(0, 60);
    EXPECT_EQ(r.error.empty(), c.result == WebResult::Success) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
    // The address as asked for: after the redirect from /moved this is still /moved, not /ok.
    EXPECT_EQ(r.url, c.url);
    // 1.0 s of timeout plus 1.0 s of slack for frames and scheduling.
    EXPECT_LT(out.seconds, kTotalTimeoutMs / 1000.0 + 1.0);
  }
  // The refused addresses were never fetched, neither directly nor through the redirect.
  EXPECT_EQ(plain.RequestCount("/plain"), 0);
  EXPECT_EQ(rogue.RequestCount("/x"), 0);
  EXPECT_EQ(server.RequestCount("/stall"), 1);
}

TEST_F(WebRequestsTest, PlainHttpOnlyWhenTheConfigAllowsIt) {
  Install(TestConfig(/*allowHttp=*/true));
  TestWebServer server(TestWebServer::Tls::Trusted);
  TestWebServer plain(TestWebServer::Tls::None);
  plain.Route("/plain", {200, "plain answer", {}});
  server.Route("/to-plain", {302, "", {"Location: " + plain.Url("/plain")}});
  // One direct fetch and one reached through an https redirect, which is why /plain is counted
  // twice below.
  for (const std::string& url : {plain.Url("/plain"), server.Url("/to-plain")}) {
    const Outcome out = Fetch(url);
    ASSERT_TRUE(out.response.has_value()) << url;
    EXPECT_EQ(out.response->result, WebResult::Success) << url << ": " << out.response->error;
    EXPECT_EQ(out.response->body, "plain answer");
  }
  EXPECT_EQ(plain.RequestCount("/plain"), 2);
}

TEST_F(WebRequestsTest, CompletionIsDeliveredBetweenUpdateAndLateUpdate) {
  Install(TestConfig());
  TestWebServer server;
  server.Route("/ok", {200, "first", {}});
  server.Route("/next", {200, "second", {}});
  std::vector<std::string> log;
  auto* probe = world.CreateGameObject("probe")->AddComponent<FrameProbe>();
  probe->log = &log;
  world.step(1.0f / 60);  // Start

  std::vector<std::string> bodies;
  web->Get(*probe, server.Url("/ok"), [&](const WebResponse& r) {
    log.push_back("done " + r.body);
    bodies.push_back(r.body);
    // A callback may ask again; the answer comes in a later frame.
    web->Get(*probe, server.Url("/next"), [&](const WebResponse& r2) {
      log.push_back("done " + r2.body);
      bodies.push_back(r2.body);
    });
  });
  EXPECT_TRUE(bodies.empty()) << "never delivered from inside Get";
  log.clear();
  StepUntil([&] { return bodies.size() == 2; });
  ASSERT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
  for (const char* done : {"done first", "done second"}) {
    auto it = std::find(log.begin(), log.end(), done);
    ASSERT_NE(it, log.end());
    ASSERT_NE(it, log.begin());
    // The neighbours in the log show the slot: Update, done first, LateUpdate. The checks against
    // begin and end keep it - 1 and it + 1 valid.
    EXPECT_EQ(*(it - 1), "Update") << done;
    ASSERT_NE(it + 1, log.end());
    EXPECT_EQ(*(it + 1), "LateUpdate") << done;
  }
  EXPECT_EQ(web->pendingCount(), 0u);
}

TEST_F(WebRequestsTest, DestroyedRequesterOrCancelledRequestGetsNothing) {
  Install(TestConfig());
  TestWebServer server;
  server.Route("/ok", {200, "answer", {}});
  int delivered = 0;

  GameObject* doomed = world.CreateGameObject("doomed");
  web->Get(*doomed->AddComponent<Component>(), server.Url("/ok"), [&](const WebResponse&) { ++delivered; });
  world.Destroy(doomed);

  Component* keeper = world.CreateGameObject("keeper")->AddComponent<Component>();
  const uint32_t cancelled = web->Get(*keeper, server.Url("/ok"), [&](const WebResponse&) { ++delivered; });
  // Cancel takes the entry out at once, while a destroyed requester's entry is still counted until
  // a frame has run.
  web->Cancel(cancelled);
  EXPECT_EQ(web->pendingCount(), 1u);  // the doomed one until its frame ends

  bool control = false;
  // Same route, and asked for after the two dropped requests: once this one has answered, zero
  // deliveries cannot be put down to a server or frame loop that does nothing.
  web->Get(*keeper, server.Url("/ok"), [&](const WebResponse&) { control = true; });
  StepUntil([&] { return control; });
  ASSERT_TRUE(control);
  // Let any stray completion through before looking.
  for (int i = 0; i < 10; ++i) world.step(1.0f / 60);
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(web->pendingCount(), 0u);
}

TEST_F(WebRequestsTest, RequestsBeyondTheLimitFailAndTeardownWithTransfersInFlightIsClean) {
  WebRequestConfig config = TestConfig();
  // Two stalled transfers fill the limit, so the third Get fails with a result while the others
  // stay open.
  config.maxActive = 2;
  Install(config);
  TestWebServer server;
  TestRoute stall;
  stall.stall = true;
  server.Route("/stall", stall);
  Component* requester = world.CreateGameObject("r")->AddComponent<Component>();
  std::vector<WebResponse> got;
  for (int i = 0; i < 3; ++i) web->Get(*requester, server.Url("/stall"), [&](const WebResponse& r) { got.push_back(r); });
  world.step(1.0f / 60);
  // One frame is far shorter than the 1000 ms timeout, so the single outcome here is the refused
  // request and not a stalled one.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].result, WebResult::ConnectionError);
  EXPECT_NE(got[0].error.find("too many"), std::string::npos) << got[0].error;
  EXPECT_EQ(web->pendingCount(), 2u);
  // The fixture's World goes away with two transfers open; the server sees them close.
}

}  // namespace
