/*
 * Checks the contract between game code and its host: Call tells at once whether the host took the
 * request, and the answer comes later as a named operation on a named object. Posted callbacks
 * wait in a queue that a world step drains, at most kMaxDeliveriesPerFrame at a time. ScriptedHost
 * fills that queue from prepared answers or direct posts, while NoHost refuses its calls.
 * HostReceiver notes the frame of each arrival, and comparing it with the frame of the call gives
 * the timing checks.
 */
#include <gtest/gtest.h>

#include <thread>

#include "HostTestComponents.h"
#include "core/Log.h"
#include "host/NoHost.h"
#include "host/ScriptedHost.h"
#include "platform/storage/TempDir.h"

using namespace dh;
using dhtest::HostCaller;
using dhtest::HostReceiver;

namespace {

// The tests count frames, not time, so the step only has to be a plausible frame length.
constexpr float kDt = 1.0f / 60;

// The object's name is the address that callbacks are sent to, so it must match the one in the
// scripted answers.
HostReceiver* MakeReceiver(World& world, const char* name) {
  return world.CreateGameObject(name)->AddComponent<HostReceiver>();
}

// Moving the unique_ptr hands over ownership but leaves the host where it is, so the reference
// taken beforehand stays usable while the world keeps the bridge.
ScriptedHost& InstallScripted(World& world) {
  auto host = std::make_unique<ScriptedHost>(world);
  ScriptedHost& ref = *host;
  world.Install<HostBridge>(std::move(host));
  return ref;
}

}  // namespace

TEST(NoHost, RefusesEveryCallAtOnceAndNeverCallsBack) {
  World world;
  world.Install<HostBridge>(std::make_unique<NoHost>(world));
  HostBridge* host = world.Get<HostBridge>();
  ASSERT_NE(host, nullptr);
  HostReceiver* adss = MakeReceiver(world, "ADSS");
  LogCapture log;
  for (const char* method : {"ShowAD_YS", "ShowAD_JL", "ShowAD_Panel", "ShowTestJL", "StartGame", "GameExit",
                             "CleanPackageData", "MoreGame", "Policy", "NoSuchMethod"}) {
    EXPECT_FALSE(host->Call(method)) << method;
  }
  for (const char* method : {"SetEmail", "SetZhuXiao", "SetMoreGame", "SetPolicy"})
    EXPECT_FALSE(host->Call(method, "ADSS", "setEmail", "-1")) << method;
  // Several frames are run so that a delayed callback would be noticed too.
  for (int i = 0; i < 5; ++i) world.step(kDt);
  EXPECT_TRUE(adss->got.empty());
  EXPECT_EQ(host->pendingCallbacks(), 0u);
  EXPECT_TRUE(log.errors.empty());  // a missing host is the desktop's normal state, not an error
}

TEST(ScriptedHost, AnswerToACallInUpdateArrivesInTheNextFrameAndNotBefore) {
  World world;
  ScriptedHost& host = InstallScripted(world);
  host.AddAnswer("ShowAD_JL", {"ADSS", "RVCallBack", "watched"});
  HostReceiver* adss = MakeReceiver(world, "ADSS");
  auto* caller = world.CreateGameObject("Button")->AddComponent<HostCaller>();
  // The caller reads this receiver's count straight after its call, which exposes an answer
  // delivered from inside Call.
  caller->watch = &adss->gameObject();

  // Frame 1: the caller's first Update makes the call, and the answer may only be queued.
  world.step(kDt);
  ASSERT_EQ(caller->calledInFrame, 1);
  EXPECT_TRUE(caller->took);
  EXPECT_EQ(caller->receivedDuringCall, 0u);  // never inside the call
  EXPECT_TRUE(adss->got.empty());             // nor later in the frame of the call
  world.step(kDt);
  ASSERT_EQ(adss->got.size(), 1u);
  EXPECT_EQ(adss->got[0].op, "RVCallBack");
  EXPECT_EQ(adss->got[0].text, "watched");
  EXPECT_EQ(adss->got[0].frame, 2);
  world.step(kDt);
  EXPECT_EQ(adss->got.size(), 1u);  // delivered once
}

TEST(ScriptedHost, AnswerToACallInStartWaitsForTheNextFrame) {
  // Start runs before any engine system's phase of that frame; the answer must still not
  // arrive in the same frame.
  World world;
  ScriptedHost& host = InstallScripted(world);
  host.AddAnswer("SetMoreGame", {"MoreGames", "setMoreGame", "-1"});
  HostReceiver* more = MakeReceiver(world, "MoreGames");
  // This frame passes before the caller exists, so its Start and its call fall in frame 2 and the
  // answer in frame 3.
  world.step(kDt);
  auto* caller = world.CreateGameObject("Caller")->AddComponent<HostCaller>();
  caller->inStart = true;
  caller->method = "SetMoreGame";
  world.step(kDt);
  ASSERT_EQ(caller->calledInFrame, 2);
  EXPECT_TRUE(more->got.empty());
  world.step(kDt);
  ASSERT_EQ(more->got.size(), 1u);
  EXPECT_EQ(more->got[0].frame, 3);
}

TEST(ScriptedHost, AnswerToACallBetweenFramesArrivesInTheNextFrame) {
  World world;
  ScriptedHost& host = InstallScripted(world);
  host.AddAnswer("ShowAD_JL", {"ADSS", "RVCallBack", ""});
  HostReceiver* adss = MakeReceiver(world, "ADSS");
  world.step(kDt);
  // Frame 1 is over and frame 2 has not begun. An answer posted in this gap has no frame to wait
  // out and is due in frame 2.
  EXPECT_TRUE(world.Get<HostBridge>()->Call("ShowAD_JL"));
  EXPECT_TRUE(world.Get<HostBridge>()->Call("ShowAD_JL"));
  EXPECT_TRUE(adss->got.empty());
  world.step(kDt);
  ASSERT_EQ(adss->got.size(), 2u);  // two calls, two answers
  EXPECT_EQ(adss->got[1].frame, 2);
}

TEST(ScriptedHost, ArgumentPlaceholdersNameTheCallersObjectAndOperation) {
  World world;
  ScriptedHost& host = InstallScripted(world);
  // Answers for the same method add up, so one call posts both, in this order. $1, $2 and $3 are
  // replaced by the call's arguments: here EmailText, setEmail and "-1".
  host.AddAnswer("SetEmail", {"$1", "$2", "kefu"});
  host.AddAnswer("SetEmail", {"$1", "$2", "$3"});
  HostReceiver* email = MakeReceiver(world, "EmailText");
  EXPECT_TRUE(world.Get<HostBridge>()->Call("SetEmail", "EmailText", "setEmail", "-1"));
  ASSERT_EQ(host.calls().size(), 1u);
  EXPECT_EQ(host.calls()[0].method, "SetEmail");
  EXPECT_EQ(host.calls()[0].args, (std::vector<std::string>{"EmailText", "setEmail", "-1"}));
  world.step(kDt);
  ASSERT_EQ(email->got.size(), 2u);
  EXPECT_EQ(email->got[0].op, "setEmail");
  EXPECT_EQ(email->got[0].text, "kefu");
  EXPECT_EQ(email->got[1].text, "-1");
}

TEST(ScriptedHost, CallbackToAnUnknownObjectOrOperationIsLoggedAndIgnored) {
  World world;
  ScriptedHost& host = InstallScripted(world);
  HostReceiver* adss = MakeReceiver(world, "ADSS");
  GameObject* hidden = world.CreateGameObject("HiddenHook");
  hidden->AddComponent<HostReceiver>();
  hidden->SetActive(false);
  // Posting accepts names without checking them; the target is looked up on delivery. That is why
  // the capture can start after the posts and still see three errors. An inactive object counts as
  // not found.
  host.PostCallback("NoSuchObject", "RVCallBack", "x");
  host.PostCallback("ADSS", "NoSuchOperation", "x");
  host.PostCallback("HiddenHook", "setEmail", "x");
  host.PostCallback("ADSS", "RVCallBack", "after");
  LogCapture log;
  world.step(kDt);
  EXPECT_EQ(log.errors.size(), 3u) << ::testing::PrintToString(log.errors);
  EXPECT_TRUE(log.HasError("NoSuchObject"));
  EXPECT_TRUE(log.HasError("NoSuchOperation"));
  EXPECT_TRUE(log.HasError("HiddenHook"));
  // The good callback behind the bad ones still arrives.
  ASSERT_EQ(adss->got.size(), 1u);
  EXPECT_EQ(adss->got[0].text, "after");
  EXPECT_EQ(host.pendingCallbacks(), 0u);
}

TEST(ScriptedHost, RefusedAndUnscriptedCalls) {
  World world;
  ScriptedHost& host = InstallScripted(world);
  host.AddAnswer("ShowAD_JL", {"ADSS", "RVCallBack", ""});
  host.Refuse("GameExit");
  HostBridge& bridge = *world.Get<HostBridge>();
  EXPECT_TRUE(bridge.Call("ShowAD_JL"));
  EXPECT_FALSE(bridge.Call("GameExit"));
  EXPECT_TRUE(bridge.Call("ShowAD_Panel"));  // taken, nothing to answer
  // From here only methods with a scripted answer are taken, so ShowAD_JL still succeeds.
  host.SetTakesUnscriptedCalls(false);
  EXPECT_FALSE(bridge.Call("ShowAD_Panel"));
  EXPECT_TRUE(bridge.Call("ShowAD_JL"));
  // Refused calls are recorded as well: two ShowAD_JL, one GameExit and two ShowAD_Panel make 5.
  // Only the two ShowAD_JL calls queued an answer.
  EXPECT_EQ(host.CallCount("ShowAD_Panel"), 2u);
  EXPECT_EQ(host.CallCount("GameExit"), 1u);
  EXPECT_EQ(host.calls().size(), 5u);
  EXPECT_EQ(host.pendingCallbacks(), 2u);
}

TEST(HostBridge, ReceiverCallingTheHostAgainGetsItsAnswerAFrameLater) {
  // A hook that asks again from inside its answer must not make the bridge spin in a frame.
  World world;
  ScriptedHost& host = InstallScripted(world);
  host.AddAnswer("Ping", {"Pinger", "Pong", ""});
  HostReceiver* pinger = MakeReceiver(world, "Pinger");
  // The new call is made while the queue is being delivered. Its answer must wait for the next
  // frame, or this loop would feed itself without end.
  pinger->onReceive = [](HostReceiver& r, const std::string&) { r.world().Get<HostBridge>()->Call("Ping"); };
  world.Get<HostBridge>()->Call("Ping");
  for (int i = 0; i < 5; ++i) world.step(kDt);
  ASSERT_EQ(pinger->got.size(), 5u);
  // The first call came before frame 1, so entry 0 belongs to frame 1, and each answer then
  // triggers the one after it.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pinger->got[i].frame, i + 1);
}

TEST(HostBridge, FloodIsDeliveredInOrderAFewDozenPerFrame) {
  World world;
  ScriptedHost& host = InstallScripted(world);
  HostReceiver* adss = MakeReceiver(world, "ADSS");
  // Two full batches and 5 more take exactly three frames; after the first, one batch must have
  // arrived.
  const size_t n = HostBridge::kMaxDeliveriesPerFrame * 2 + 5;
  // The text carries the position in the flood, so lost, doubled or reordered callbacks show up in
  // the final loop.
  for (size_t i = 0; i < n; ++i) host.PostCallback("ADSS", "RVCallBack", std::to_string(i));
  world.step(kDt);
  EXPECT_EQ(adss->got.size(), HostBridge::kMaxDeliveriesPerFrame);
  world.step(kDt);
  world.step(kDt);
  ASSERT_EQ(adss->got.size(), n);
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(adss->got[i].text, std::to_string(i));
}

TEST(HostBridge, FullQueueDropsFurtherCallbacksWithOneLine) {
  World world;
  ScriptedHost& host = InstallScripted(world);
  LogCapture log;
  // No step runs here, so nothing drains the queue and it fills to its limit. The two posts after
  // that are refused but share one log line.
  for (size_t i = 0; i < HostBridge::kMaxQueued; ++i) ASSERT_TRUE(host.PostCallback("ADSS", "RVCallBack", ""));
  EXPECT_FALSE(host.PostCallback("ADSS", "RVCallBack", ""));
  EXPECT_FALSE(host.PostCallback("ADSS", "RVCallBack", ""));
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(host.pendingCallbacks(), HostBridge::kMaxQueued);
}

TEST(HostBridge, CallbacksFromOtherThreadsAllArriveInEachThreadsOrder) {
  World world;
  ScriptedHost& host = InstallScripted(world);
  HostReceiver* adss = MakeReceiver(world, "ADSS");
  constexpr int kThreads = 4, kEach = 150;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&host, t] {
      // Each text holds thread and position: thread 2's last item is 2 * 1000 + 149 = 2149. Since
      // kEach is below 1000, the ranges do not overlap.
      for (int i = 0; i < kEach; ++i) host.PostCallback("ADSS", "RVCallBack", std::to_string(t * 1000 + i));
    });
  // Frames keep running while the host threads post.
  for (int f = 0; f < 4; ++f) world.step(kDt);
  for (auto& th : threads) th.join();
  // The limit of 20 frames turns a lost callback into a failed count instead of an endless loop.
  for (int f = 0; f < 20 && adss->got.size() < size_t(kThreads * kEach); ++f) world.step(kDt);
  ASSERT_EQ(adss->got.size(), size_t(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const auto& g : adss->got) {
    int v = std::stoi(g.text);
    // Dividing gives the thread, the remainder its position: 2149 must find next[2] at 149. Order
    // is checked within each thread only, as threads may interleave freely.
    ASSERT_EQ(v % 1000, next[v / 1000]++);
  }
}

TEST(ScriptedHost, DemoScriptLoadsAndAnswersTheHooks) {
  World world;
  ScriptedHost& host = InstallScripted(world);
  LogCapture log;
  // The path is relative, so the test has to be run from the directory that contains tests.
  ASSERT_TRUE(host.LoadScript("tests/platform/host/demo-host.json"));
  EXPECT_TRUE(log.errors.empty()) << ::testing::PrintToString(log.errors);
  HostReceiver* adss = MakeReceiver(world, "ADSS");
  HostReceiver* email = MakeReceiver(world, "EmailText");
  HostBridge& bridge = *world.Get<HostBridge>();
  EXPECT_TRUE(bridge.Call("ShowAD_JL"));
  EXPECT_TRUE(bridge.Call("SetEmail", "EmailText", "setEmail", "-1"));
  EXPECT_FALSE(bridge.Call("GameExit"));
  world.step(kDt);
  ASSERT_EQ(adss->got.size(), 1u);
  EXPECT_EQ(adss->got[0].op, "RVCallBack");
  ASSERT_EQ(email->got.size(), 1u);
  EXPECT_EQ(email->got[0].op, "setEmail");
  EXPECT_NE(email->got[0].text, "-1");  // the demo host shows the address
}

TEST(ScriptedHost, BadScriptEntriesAreLoggedAndSkipped) {
  struct Case {
    const char* script;
    size_t errors;
    size_t answers;  // answers posted by one call of "M"
  };
  // The unit of skipping is the single entry: in the second case one answer lacks its operation,
  // giving 1 error, while the good one beside it is still posted. A missing text is allowed, but a
  // text of the wrong type is not. Unknown top-level keys count as errors too.
  const Case cases[] = {
      {R"({"answers": {"M": [{"object": "A", "operation": "RVCallBack"}]}})", 0, 1},
      {R"({"answers": {"M": [{"object": "A"}, {"object": "A", "operation": "RVCallBack"}]}})", 1, 1},
      {R"({"answers": {"M": [{"object": 5, "operation": "x"}]}})", 1, 0},
      {R"({"answers": {"M": [{"object": "A", "operation": "x", "text": 1}]}})", 1, 0},
      {R"({"answers": {"M": [{"object": "", "operation": "x"}]}})", 1, 0},
      {R"({"answers": {"M": [7, "text"]}})", 2, 0},
      {R"({"answers": {"M": {"object": "A"}}})", 1, 0},
      {R"({"answers": [1]})", 1, 0},
      {R"({"refuse": "M"})", 1, 0},
      {R"({"refuse": [3]})", 1, 0},
      {R"({"takesUnscriptedCalls": "yes"})", 1, 0},
      {R"({"answer": {}})", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    World world;
    ScriptedHost& host = InstallScripted(world);
    LogCapture log;
    // A script with bad entries still loads and returns true; only the log tells of them.
    EXPECT_TRUE(host.LoadScriptText(c.script, "script.json"));
    EXPECT_EQ(log.errors.size(), c.errors);
    if (!log.errors.empty()) {
      EXPECT_TRUE(log.HasError("script.json"));
    }
    host.Call("M");
    EXPECT_EQ(host.pendingCallbacks(), c.answers);
  }
  World world;
  ScriptedHost& host = InstallScripted(world);
  LogCapture log;
  // These fail as a whole and return false: a top level that is no object, JSON that breaks off,
  // and a file that does not exist. Each logs one error.
  EXPECT_FALSE(host.LoadScriptText("[]", "list.json"));
  EXPECT_FALSE(host.LoadScriptText("{\"answers\": ", "cut.json"));
  EXPECT_FALSE(host.LoadScript("/nonexistent/host.json"));
  EXPECT_EQ(log.errors.size(), 3u);
}
