/*
 * Checks when the IcoPresent component removes its object after probing the network, and that its
 * button raises a global flag. Each case builds a world with a probe address in the settings; the
 * first frame sends the request and later frames deliver the outcome. A response of whatever
 * status or size keeps the icon, while a connection, timeout or certificate failure removes it. A
 * probe that cannot be sent keeps the icon and logs one error.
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
#include "services/IcoPresent.h"
#include "state/VariblesGlobal.h"

using namespace dh;
using namespace duskhouse;
using dhtest::TestPki;
using dhtest::TestRoute;
using dhtest::TestWebServer;

namespace {

using SteadyClock = std::chrono::steady_clock;

TEST(IcoPresentTest, OnlyANetworkErrorRemovesTheIcon) {
  TestWebServer server;
  TestWebServer rogue(TestWebServer::Tls::Untrusted);
  server.Route("/ok", {200, "<html></html>", {}});
  server.Route("/error", {500, "down", {}});
  server.Route("/missing", {404, "", {}});
  TestRoute huge;
  // 1 << 20 is 1048576 bytes against a cap of 65536. The transfer is broken off, but the server
  // did respond, so the icon stays.
  huge.fillerBytes = 1 << 20;
  server.Route("/huge", huge);
  TestRoute stall;
  stall.stall = true;
  server.Route("/stall", stall);

  struct Case {
    const char* what;
    std::string probe;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"answer", server.Url("/ok"), true},
      {"error status 500", server.Url("/error"), true},
      {"error status 404", server.Url("/missing"), true},
      {"answer too large to take", server.Url("/huge"), true},
      {"refused connection",
       "https://127.0.0.1:" + std::to_string(TestWebServer::ClosedPort()) + "/", false},
      {"no answer in time", server.Url("/stall"), false},
      {"untrusted certificate", rogue.Url("/"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    World world{WorldConfig{"", true, 1}};
    auto settings = std::make_unique<Settings>();
    settings->connectivityProbeUrl = c.probe;
    world.Install<Settings>(std::move(settings));
    WebRequestConfig config;
    config.connectTimeoutMs = 1000;
    // Ends the stalled case after one second, well inside the five seconds the loop below allows.
    config.totalTimeoutMs = 1000;
    config.maxBodyBytes = 64 * 1024;
    config.caFile = TestPki::Get().caFile;
    WebRequests& web = world.Install<WebRequests>(std::make_unique<WebRequests>(config));

    GameObject* icon = world.CreateGameObject("IcoPresent");
    icon->AddComponent<IcoPresent>();
    // A Ref turns false once its object is destroyed; the plain pointer would dangle in the cases
    // that remove the icon.
    Ref<GameObject> ref = icon;
    world.step(1.0f / 60);  // Start sends the probe
    ASSERT_EQ(web.pendingCount(), 1u);
    const auto giveUp = SteadyClock::now() + std::chrono::seconds(5);
    while (web.pendingCount() > 0 && SteadyClock::now() < giveUp) {
      EXPECT_TRUE(ref) << "the icon waits for the answer";
      world.step(1.0f / 60);
      // Real time has to pass for the server to answer; frames alone would spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more frame lets a removal requested by the answer take effect before the check.
    world.step(1.0f / 60);
    EXPECT_EQ(static_cast<bool>(ref), c.kept);
    EXPECT_TRUE(log.errors.empty()) << "being offline is no error: " << log.errors[0];
  }
}

// These are setup faults, not signs of being offline: nothing is sent, so there is no network
// error to remove the icon for.
TEST(IcoPresentTest, NoProbeKeepsTheIconWithOneErrorLine) {
  TestWebServer plain(TestWebServer::Tls::None);
  plain.Route("/", {200, "", {}});
  struct Case {
    const char* what;
    std::string probe;
    bool installWeb;
  };
  const std::vector<Case> cases = {
      {"empty probe setting", "", true},
      {"plain http probe", plain.Url("/"), true},
      {"not an address", "www.example.com", true},
      {"no web layer", "https://127.0.0.1:" + std::to_string(TestWebServer::ClosedPort()) + "/",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    World world{WorldConfig{"", true, 1}};
    auto settings = std::make_unique<Settings>();
    settings->connectivityProbeUrl = c.probe;
    world.Install<Settings>(std::move(settings));
    // The default configuration is enough, since in these rows no request may leave.
    if (c.installWeb) world.Install<WebRequests>(std::make_unique<WebRequests>());
    GameObject* icon = world.CreateGameObject("IcoPresent");
    icon->AddComponent<IcoPresent>();
    Ref<GameObject> ref = icon;
    // Ten frames show that the error is logged once, not on every frame.
    for (int i = 0; i < 10; ++i) world.step(1.0f / 60);
    EXPECT_TRUE(ref);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.HasError("IcoPresent: ")) << (log.errors.empty() ? "" : log.errors[0]);
    // Null in the row without a web layer, where there is no count to check.
    if (WebRequests* web = world.Get<WebRequests>()) {
      EXPECT_EQ(web->pendingCount(), 0u);
    }
  }
  EXPECT_EQ(plain.RequestCount("/"), 0);
}

// The flag is static, so it is reset before the test to give a known start and afterwards to keep
// it from later tests.
TEST(IcoPresentTest, ButtonRaisesTheRewardFlag) {
  VariblesGlobal::ResetToStartValues();
  World world{WorldConfig{"", true, 1}};
  auto* icon = world.CreateGameObject("IcoPresent")->AddComponent<IcoPresent>();
  EXPECT_FALSE(VariblesGlobal::ShowADrewad);
  // Called by name, so the test also fails if the method is no longer reachable under this
  // spelling. The world is never stepped, so no probe is sent.
  EXPECT_TRUE(icon->Call("ShowRewad"));
  EXPECT_TRUE(VariblesGlobal::ShowADrewad);
  VariblesGlobal::ResetToStartValues();
}

}  // namespace
