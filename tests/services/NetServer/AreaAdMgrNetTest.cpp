/*
 * Runs AreaAdMgr's city check against local web servers and judges it by the 是禁区 flag and by what
 * reaches the log. A test registers an answer on a server, builds a GateWorld pointed at it,
 * starts the request on the gate and steps frames until WebRequests has nothing pending. Servers
 * and LogCapture are declared ahead of the GateWorld, so they outlive it. AreaAdMgr keeps static
 * state too, which the fixture clears around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "core/Settings.h"
#include "core/World.h"
#include "net/WebRequests.h"
#include "platform/net/support/TestPki.h"
#include "platform/net/support/TestWebServer.h"
#include "services/AreaAdMgr.h"

using namespace dh;
using namespace duskhouse;
using dhtest::TestPki;
using dhtest::TestRoute;
using dhtest::TestWebServer;

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr long kTimeoutMs = 1000;
constexpr size_t kCap = 16 * 1024;

// `city` is pasted in without JSON escaping. That lets a case pass a raw backslash and n, which
// the JSON parser turns into a line break; a bare quote would break the document.
std::string Answer(const std::string& city) {
  return R"({"code":0,"data":{"country":"中国","province":"某省","city":")" + city +
         R"(","ip":"203.0.113.7","server_time":1728266400}})";
}

// One world with the gate's services: settings pointing at `host`, and web requests that trust
// the test authority.
struct GateWorld {
  explicit GateWorld(const std::string& host) {
    auto settings = std::make_unique<Settings>();
    settings->geolocationHost = host;
    world.Install<Settings>(std::move(settings));
    WebRequestConfig config;
    config.connectTimeoutMs = kTimeoutMs;
    config.totalTimeoutMs = kTimeoutMs;
    config.maxBodyBytes = kCap;
    config.caFile = TestPki::Get().caFile;
    web = &world.Install<WebRequests>(std::make_unique<WebRequests>(config));
    gate = AreaAdMgr::Ins(world);
  }
  // Steps frames until no request is open (at most 5 s); returns the seconds it took.
  double Settle() {
    const auto start = SteadyClock::now();
    // The 5 s limit ends the wait for a request that never closes, so the caller's checks fail
    // instead of the test hanging.
    while (web->pendingCount() > 0 && SteadyClock::now() - start < std::chrono::seconds(5)) {
      world.step(1.0f / 60);
      // Stepping moves game time only; the server answers in real time, so the loop has to let
      // some pass.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
  }
  World world{WorldConfig{"", true, 1}};
  WebRequests* web = nullptr;
  AreaAdMgr* gate = nullptr;
};

struct AreaAdMgrNetTest : ::testing::Test {
  AreaAdMgrNetTest() { AreaAdMgr::ResetStatics(); }
  ~AreaAdMgrNetTest() override { AreaAdMgr::ResetStatics(); }
};

TEST_F(AreaAdMgrNetTest, VerdictFromTheGeolocationAnswer) {
  TestWebServer server;
  // Both of these serve a restricted city, so a fetch that wrongly got through would set the flag
  // as well as the request count.
  TestWebServer plain(TestWebServer::Tls::None);
  TestWebServer rogue(TestWebServer::Tls::Untrusted);
  plain.Route("/getIp", {200, Answer("成都市"), {}});
  rogue.Route("/getIp", {200, Answer("成都市"), {}});
  const std::string refusedHost =
      "https://127.0.0.1:" + std::to_string(TestWebServer::ClosedPort());

  struct Case {
    const char* what;
    std::string host;  // the geolocation-host setting
    TestRoute route;   // what the server answers at <host>/getIp (when on `server`)
    bool restricted;
    const char* logged;  // the city on the game log; nullptr: a failed answer, one error line
  };
  TestRoute stall;
  stall.stall = true;
  TestRoute huge;
  // 8 * 16384 = 131072 bytes, well past the 16384 that maxBodyBytes allows.
  huge.fillerBytes = 8 * kCap;
  const std::string fullDataCityFive =
      R"({"code":0,"data":{"country":"中国","province":"某省","city":5,"ip":"203.0.113.7","server_time":1}})";
  const std::string fullDataNoCity =
      R"({"code":0,"data":{"country":"中国","province":"某省","ip":"203.0.113.7","server_time":1}})";
  const std::string extraMembers =
      R"({"data":{"isp":"x","server_time":1728266400,"ip":"203.0.113.7","city":"南京市","province":"江苏省",)"
      R"("country":"中国"},"code":7,"msg":"ok"})";
  // The name must match whole: 成都市 is restricted, 成都 and 成都市郊 are not. Each entry on `server` has
  // its own path, as routes stay registered from one pass to the next. The redirect to https
  // relies on that: it lands on /a/getIp, which the first entry registered, so that entry has to
  // stay ahead of it.
  const std::vector<Case> cases = {
      {"成都市", server.Url("/a"), {200, Answer("成都市"), {}}, true, "成都市"},
      {"深圳市", server.Url("/b"), {200, Answer("深圳市"), {}}, true, "深圳市"},
      {"南京市", server.Url("/c"), {200, Answer("南京市"), {}}, true, "南京市"},
      {"成都 without 市", server.Url("/d"), {200, Answer("成都"), {}}, false, "成都"},
      {"another city", server.Url("/e"), {200, Answer("北京市"), {}}, false, "北京市"},
      {"restricted name inside a longer one",
       server.Url("/e2"),
       {200, Answer("成都市郊"), {}},
       false,
       "成都市郊"},
      {"host with a trailing slash",
       server.Url("/f/"),
       {200, Answer("成都市"), {}},
       true,
       "成都市"},
      {"members in another order, extra ones, code not 0",
       server.Url("/f2"),
       {200, extraMembers, {}},
       true,
       "南京市"},
      {"redirect to https",
       server.Url("/f3"),
       {302, "", {"Location: " + server.Url("/a/getIp")}},
       true,
       "成都市"},
      {"only the city", server.Url("/f5"), {200, R"({"data":{"city":"深圳市"}})", {}}, true, "深圳市"},
      {"server_time in milliseconds",
       server.Url("/f6"),
       {200, R"({"code":0,"data":{"city":"成都市","ip":"203.0.113.7","server_time":1728266400000}})", {}},
       true,
       "成都市"},
      {"the other members of other types",
       server.Url("/f7"),
       {200, R"({"code":"ok","data":{"country":5,"province":null,"city":"南京市","ip":[1],"server_time":"now"}})", {}},
       true,
       "南京市"},
      {"city with a line break is logged on one line",
       server.Url("/f4"),
       {200, Answer(R"(成都\n市)"), {}},
       false,
       "成都 市"},
      {"no data", server.Url("/g"), {200, R"({"code":0})", {}}, false, nullptr},
      {"data null", server.Url("/g2"), {200, R"({"code":0,"data":null})", {}}, false, nullptr},
      {"data of the wrong type",
       server.Url("/h"),
       {200, R"({"code":0,"data":"成都市"})", {}},
       false,
       nullptr},
      {"city of the wrong type", server.Url("/i"), {200, fullDataCityFive, {}}, false, nullptr},
      {"no city", server.Url("/i2"), {200, fullDataNoCity, {}}, false, nullptr},
      {"malformed JSON",
       server.Url("/j"),
       {200, R"({"code":0,"data":{"city":"成都市")", {}},
       false,
       nullptr},
      {"a list, not an object",
       server.Url("/j2"),
       {200, "[" + Answer("成都市") + "]", {}},
       false,
       nullptr},
      {"error status", server.Url("/k"), {500, Answer("成都市"), {}}, false, nullptr},
      {"oversized body", server.Url("/l"), huge, false, nullptr},
      {"stalled server", server.Url("/m"), stall, false, nullptr},
      {"redirect to plain http",
       server.Url("/n"),
       {302, "", {"Location: " + plain.Url("/getIp")}},
       false,
       nullptr},
      {"plain http host", plain.Url(""), {}, false, nullptr},
      {"untrusted certificate", rogue.Url(""), {}, false, nullptr},
      {"refused connection", refusedHost, {}, false, nullptr},
  };
  const std::string prefix = "Failed to get city address: ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.host.rfind(server.Url(""), 0) == 0) {
      // Trailing slashes are cut before the route is made: host path /f/ registers /f/getIp, so
      // that case expects the gate to join host and path with a single slash.
      std::string path = c.host.substr(server.Url("").size());
      while (!path.empty() && path.back() == '/') path.pop_back();
      server.Route(path + "/getIp", c.route);
    }

    LogCapture log;
    GateWorld g(c.host);
    g.gate->CreateInstance();
    EXPECT_FALSE(g.gate->是禁区) << "never before the answer arrives";
    const double seconds = g.Settle();
    EXPECT_EQ(g.web->pendingCount(), 0u);
    EXPECT_EQ(g.gate->是禁区, c.restricted);
    // 1000 / 1000.0 + 1.0 = 2 s: the request's own timeout plus slack. It is below Settle's 5 s
    // limit, so a request that outruns its timeout fails here.
    EXPECT_LT(seconds, kTimeoutMs / 1000.0 + 1.0);
    if (!c.logged) {
      // ASSERT, because the lines below index errors[0]. A failure here leaves the whole test, so
      // later cases do not run.
      ASSERT_EQ(log.errors.size(), 1u);
      EXPECT_EQ(log.errors[0].rfind(prefix, 0), 0u) << log.errors[0];
      // The prefix is 28 characters long, so the line needs at least 34 to pass.
      EXPECT_GT(log.errors[0].size(), prefix.size() + 5) << "the line says what went wrong";
      EXPECT_TRUE(log.game.empty());
    } else {
      EXPECT_TRUE(log.errors.empty()) << log.errors[0];
      EXPECT_EQ(log.game, std::vector<std::string>{c.logged});
    }
  }
  EXPECT_EQ(plain.RequestCount("/getIp"), 0)
      << "plain http is never fetched, not even through a redirect";
  EXPECT_EQ(rogue.RequestCount("/getIp"), 0);
}

TEST_F(AreaAdMgrNetTest, SecondCreateInstanceNeitherRequestsNorParsesAgain) {
  TestWebServer server;
  server.Route("/getIp", {200, Answer("成都市"), {}});
  LogCapture log;
  GateWorld g(server.Url(""));
  g.gate->CreateInstance();
  EXPECT_EQ(g.web->pendingCount(), 1u);
  // ASSERT keeps pop_back off an empty list. The 37 expected at the end means neither the repeated
  // CreateInstance nor RequestSpecialDay filled the list again.
  ASSERT_EQ(AreaAdMgr::specialDayList.specialDays.size(), 38u);
  // Mark the parsed list: a second parse would rebuild it.
  AreaAdMgr::specialDayList.specialDays.pop_back();

  // These three calls come while the first request is still open, so a repeat would show at once
  // as a second pending one.
  g.gate->CreateInstance();
  g.gate->RequestAdress();
  g.gate->RequestSpecialDay();
  EXPECT_EQ(g.web->pendingCount(), 1u);
  g.Settle();
  // Extra frames give a late request or a repeated log line the chance to show before the counts
  // are read.
  for (int i = 0; i < 5; ++i) g.world.step(1.0f / 60);
  EXPECT_TRUE(g.gate->是禁区);
  EXPECT_EQ(server.RequestCount("/getIp"), 1);
  EXPECT_EQ(AreaAdMgr::specialDayList.specialDays.size(), 37u);
  EXPECT_EQ(log.game, std::vector<std::string>{"成都市"}) << "one answer, logged once";
  EXPECT_TRUE(log.errors.empty());
  g.gate->CreateInstance();
  EXPECT_EQ(g.web->pendingCount(), 0u) << "the gate never resets";
}

TEST_F(AreaAdMgrNetTest, GateDestroyedBeforeTheAnswerGetsNothingAndLogsNothing) {
  TestWebServer server;
  server.Route("/getIp", {200, Answer("成都市"), {}});
  LogCapture log;
  GateWorld g(server.Url(""));
  g.gate->RequestAdress();
  // From here on `g.gate` must not be used, as its object is being destroyed. The next step has to
  // take the open request with it, leaving nothing pending.
  g.world.Destroy(&g.gate->gameObject());
  g.world.step(1.0f / 60);
  EXPECT_EQ(g.web->pendingCount(), 0u);
  // At least 20 * 2 = 40 ms of real time, so an answer already under way could still arrive and be
  // logged if the request had outlived its gate.
  for (int i = 0; i < 20; ++i) {
    g.world.step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(log.errors.empty());
  EXPECT_TRUE(log.game.empty());
}

}  // namespace
