/*
 * Drives the ad bridge component from both ends: requests go out to a host object, and reports
 * come back from it as posted callbacks. One table of requests is run first against a scripted
 * host that records its calls, then with no host and with the do-nothing host. The remaining tests
 * pin down how the bridge instance is found or created and how the stored reward callback is paid.
 * A host callback is queued, so a test has to step the world before its effect can be read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/World.h"
#include "host/NoHost.h"
#include "host/ScriptedHost.h"
#include "services/ADSS.h"
#include "state/StateTestSetup.h"

using namespace dh;
using namespace duskhouse;

namespace {

// Scene "a" is loaded and stepped so that tests start inside a running scene; "b" is only
// registered, for the test that changes scenes. No host is installed here: a test that needs one
// installs it itself.
struct ADSSTest : ::testing::Test {
  ADSSTest() {
    dhtest::RegisterStateClasses();
    world.scenes().AddScene("a", Json::parse(R"({"objects": [{"name": "Floor"}]})"));
    world.scenes().AddScene("b", Json::parse(R"({"objects": [{"name": "Wall"}]})"));
    world.scenes().LoadScene("a");
    world.step(0.02f);
  }
  World world{WorldConfig{"", true, 1}};
};

using Request = void (ADSS::*)();
// Two pairs of operations are easy to mix up: ShowCustomAd arrives at the host as ShowAD_YS, and
// ShowRewardVideoAd shares ShowAD_JL with the operation of that name.
const struct {
  const char* op;
  Request request;
  const char* hostMethod;
} kRequests[] = {
    {"ShowCustomAd", &ADSS::ShowCustomAd, "ShowAD_YS"},
    {"ShowAD_JL", &ADSS::ShowAD_JL, "ShowAD_JL"},
    {"ShowRewardVideoAd", &ADSS::ShowRewardVideoAd, "ShowAD_JL"},
    {"ShowAD_Panel", &ADSS::ShowAD_Panel, "ShowAD_Panel"},
    {"ShowTestJL", &ADSS::ShowTestJL, "ShowTestJL"},
    {"StartGame", &ADSS::StartGame, "StartGame"},
    {"GameExit", &ADSS::GameExit, "GameExit"},
    {"CleanPackageData", &ADSS::CleanPackageData, "CleanPackageData"},
};

TEST_F(ADSSTest, EachRequestCallsItsHostMethodOnceWithoutArguments) {
  auto& host = world.Install<HostBridge>(std::make_unique<ScriptedHost>(world));
  // Install hands back the HostBridge base, and the recorded calls exist on the scripted class
  // alone. The cast holds because the line above installed exactly that type.
  auto& scripted = static_cast<ScriptedHost&>(host);
  ADSS* ads = ADSS::Ins(world);
  for (const auto& r : kRequests) {
    scripted.ClearCalls();
    (ads->*r.request)();
    ASSERT_EQ(scripted.calls().size(), 1u) << r.op;
    EXPECT_EQ(scripted.calls()[0].method, r.hostMethod) << r.op;
    EXPECT_TRUE(scripted.calls()[0].args.empty()) << r.op;
    // The same request bound to a button by operation name.
    scripted.ClearCalls();
    EXPECT_TRUE(world.SendMessage("ADSS", r.op)) << r.op;
    EXPECT_EQ(scripted.CallCount(r.hostMethod), 1u) << r.op;
  }
}

TEST_F(ADSSTest, WithoutAHostEveryRequestReturnsAtOnceAndChangesNothing) {
  for (bool installNoHost : {false, true}) {
    World w{WorldConfig{"", true, 1}};
    if (installNoHost) w.Install<HostBridge>(std::make_unique<NoHost>(w));
    ADSS* ads = ADSS::Ins(w);
    bool rewarded = false;
    ads->rewardCallback = [&rewarded] { rewarded = true; };
    // Counted after Ins, which may itself create the bridge object; the comparison below then sees
    // only what the requests add.
    const size_t objects = w.objectCount();
    LogCapture log;
    for (const auto& r : kRequests) (ads->*r.request)();
    // Two frames give anything a request might have queued the chance to show up as an object, a
    // reward or a logged error.
    w.step(0.02f);
    w.step(0.02f);
    EXPECT_EQ(w.objectCount(), objects) << installNoHost;
    EXPECT_FALSE(rewarded) << installNoHost;
    EXPECT_TRUE(log.errors.empty()) << installNoHost;
  }
}

TEST_F(ADSSTest, OneBridgeObjectHoweverOftenAskedAndItSurvivesSceneLoads) {
  ADSS* first = ADSS::Ins(world);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ADSS::Ins(world), first);
  std::vector<ADSS*> all;
  world.FindObjectsOfType(all);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(first->gameObject().name(), "ADSS");

  world.scenes().LoadScene("b");
  world.step(0.02f);
  ASSERT_NE(world.Find("Wall"), nullptr);
  EXPECT_EQ(world.Find("Floor"), nullptr);
  EXPECT_EQ(ADSS::Ins(world), first);
  all.clear();
  world.FindObjectsOfType(all);
  EXPECT_EQ(all.size(), 1u);
}

TEST_F(ADSSTest, ABridgeTheSceneAlreadyHoldsIsTheOneReturned) {
  world.scenes().AddScene("withBridge", Json::parse(R"({"objects": [
    {"name": "Services", "components": [{"type": "ADSS"}]}]})"));
  world.scenes().LoadScene("withBridge");
  world.step(0.02f);
  // The component sits on an object named "Services", so Ins has to look for the component type
  // and not for an object called "ADSS".
  ADSS* held = world.Find("Services")->GetComponent<ADSS>();
  EXPECT_EQ(ADSS::Ins(world), held);
  EXPECT_EQ(world.Find("ADSS"), nullptr);
}

TEST_F(ADSSTest, HostCallbackRunsTheLastRewardSetAndEveryCallbackPaysAgain) {
  auto& host = world.Install<HostBridge>(std::make_unique<ScriptedHost>(world));
  ADSS* ads = ADSS::Ins(world);
  int coins = 0;
  int other = 0;
  ads->rewardCallback = [&other] { other += 1; };
  // Assigning replaces the earlier callback instead of chaining to it, which is why `other` stays
  // 0.
  ads->rewardCallback = [&coins] { coins += 500; };
  // Two taps on a rewarded-video button, one video watched.
  ads->ShowAD_JL();
  ads->ShowAD_JL();
  host.PostCallback("ADSS", "RVCallBack", "");
  EXPECT_EQ(coins, 0);  // delivered between frames, never inside the call
  world.step(0.02f);
  EXPECT_EQ(coins, 500);
  EXPECT_EQ(other, 0);
  // The reward is never cleared: a second report, after any request, pays again.
  ads->ShowTestJL();
  host.PostCallback("ADSS", "RVCallBack", "");
  world.step(0.02f);
  EXPECT_EQ(coins, 1000);
}

TEST_F(ADSSTest, CallbackWithNoRewardEverSetDoesNothing) {
  auto& host = world.Install<HostBridge>(std::make_unique<ScriptedHost>(world));
  ADSS* ads = ADSS::Ins(world);
  const size_t objects = world.objectCount();
  LogCapture log;
  host.PostCallback("ADSS", "RVCallBack", "1");
  world.step(0.02f);
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(ADSS::Ins(world), ads);
}

}  // namespace
