/*
 * Steps a small World by hand and checks when component hooks, destruction and timed calls happen.
 * Most tests read the order of hooks from the shared text log that Recorder writes, clearing it to
 * drop set-up entries before the part under test. The later tests watch Ref handles and a bump
 * counter instead. The step lengths are chosen with care, because they decide whether a fixed step
 * runs and which timers fall due.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "core/Log.h"

using namespace dh;
using dhtest::Recorder;

namespace {
struct LifecycleTest : ::testing::Test {
  // The log outlives a single test, so entries from an earlier test must be dropped here. The
  // member below is a reference to that same log, not a copy.
  LifecycleTest() { Recorder::log().clear(); }
  World world{WorldConfig{"", true, 1}};
  std::vector<std::string>& log = Recorder::log();
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInTheFixedOrder) {
  // One action and the exact hooks it must log. go is a reference to a pointer so that the first
  // case can hand its new object to the later ones.
  struct Case {
    const char* what;
    std::function<void(World&, GameObject*&)> act;
    std::vector<std::string> expect;
  };
  // The cases share one world and one object, and each starts from the state the last one left, so
  // their order cannot change. A 0.02 frame brings one FixedUpdate, while the 0.01 frame of the
  // destroy case expects none.
  const std::vector<Case> cases = {
      {"create", [](World& w, GameObject*& go) { go = w.CreateGameObject("a"); go->AddComponent<Recorder>(); },
       {"r.Awake", "r.OnEnable"}},
      {"first frame (one fixed step)", [](World& w, GameObject*&) { w.step(0.02f); },
       {"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}},
      {"deactivate", [](World&, GameObject*& go) { go->SetActive(false); }, {"r.OnDisable"}},
      {"inactive frame", [](World& w, GameObject*&) { w.step(0.02f); }, {}},
      {"reactivate", [](World&, GameObject*& go) { go->SetActive(true); }, {"r.OnEnable"}},
      {"destroy, same frame still runs", [](World& w, GameObject*& go) { w.Destroy(go); w.step(0.01f); },
       {"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}},
      {"gone", [](World& w, GameObject*&) { w.step(0.02f); }, {}},
  };
  GameObject* go = nullptr;
  for (const Case& c : cases) {
    log.clear();
    c.act(world, go);
    EXPECT_EQ(log, c.expect) << c.what;
  }
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
  GameObject* go = world.CreateGameObject("a");
  Recorder* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  // Drops what adding and disabling the component logged, so the next check sees the frame alone.
  log.clear();
  world.step(0.005f);
  EXPECT_TRUE(log.empty());
  r->SetEnabled(true);
  // Both frames together come to 0.01, short of the 0.02 fixed step, so no FixedUpdate is
  // expected. Start was held back while the component was disabled and now runs before its first
  // Update.
  world.step(0.005f);
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilActivated) {
  GameObject* parent = world.CreateGameObject("p");
  parent->SetActive(false);
  // The child's own active flag is not touched; it is inactive through its parent alone.
  GameObject* child = world.CreateGameObject("c", &parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  // No Start here, because no frame has been stepped.
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  world.CreateGameObject("spawner")->AddComponent<dhtest::Spawner>();
  world.step(0.005f);
  // The label is set after AddComponent returns, so Awake and OnEnable still log "r".
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  log.clear();
  world.step(0.005f);
  EXPECT_EQ(log, (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectIsFoundUntilFrameEndThenEveryHandleIsNull) {
  GameObject* go = world.CreateGameObject("victim");
  Recorder* r = go->AddComponent<Recorder>();
  Ref<GameObject> handle = go;
  Ref<Recorder> compHandle = r;
  GameObject* child = world.CreateGameObject("victimChild", &go->transform());
  Ref<GameObject> childHandle = child;

  // Destroys the victim in mid-frame and looks it up again at once. seenAfter is overwritten on
  // each Update, so the test steps exactly one frame.
  struct Killer : Component {
    void Update() override {
      world().Destroy(world().Find("victim"));
      seenAfter = world().Find("victim") != nullptr;
    }
    bool seenAfter = false;
  };
  Killer* k = world.CreateGameObject("killer")->AddComponent<Killer>();
  world.step(0.01f);
  EXPECT_TRUE(k->seenAfter);
  EXPECT_EQ(world.Find("victim"), nullptr);
  EXPECT_EQ(world.Find("victimChild"), nullptr);
  // The Refs read as null once their target is gone, including the child's, which went with its
  // parent. The raw pointers go, r and child must not be used after the step.
  EXPECT_FALSE(handle);
  EXPECT_FALSE(compHandle);
  EXPECT_FALSE(childHandle);
}

TEST_F(LifecycleTest, DelayedDestroyFiresOnFirstFramePastTheDelay) {
  GameObject* go = world.CreateGameObject("timed");
  Ref<GameObject> h = go;
  world.Destroy(go, 0.5f);
  int frames = 0;
  // The cap ends the loop if the object is never destroyed.
  while (h && frames < 100) {
    world.step(0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 5);
}

TEST_F(LifecycleTest, InvokeRepeatingRunsAtFirstThenEveryPeriod) {
  auto* t = world.CreateGameObject("t")->AddComponent<dhtest::Tunable>();
  t->InvokeRepeating("Bump", 0.3f, 0.5f);
  std::vector<int> bumpsAt;
  for (int f = 1; f <= 20; ++f) {
    int before = t->bumps;
    world.step(0.1f);
    if (t->bumps != before) bumpsAt.push_back(f);
  }
  // At 0.1 s a frame the calls fall at 0.3, 0.8, 1.3 and 1.8 s. The next, at 2.3 s, lies past the
  // 20 frames.
  EXPECT_EQ(bumpsAt, (std::vector<int>{3, 8, 13, 18}));
  t->CancelInvoke("Bump");
  // This frame runs from 2.0 to 3.0 s and would cover the calls due at 2.3 and 2.8 s had they not
  // been cancelled.
  world.step(1.0f);
  EXPECT_EQ(t->bumps, 4);
}

TEST_F(LifecycleTest, InvokeOnceAfterDelayAndUnknownOperationIsLogged) {
  auto* t = world.CreateGameObject("t")->AddComponent<dhtest::Tunable>();
  t->Invoke("Bump", 0.25f);
  world.step(0.2f);
  EXPECT_EQ(t->bumps, 0);
  // The total is now 0.3 s, past the 0.25 s delay.
  world.step(0.1f);
  EXPECT_EQ(t->bumps, 1);
  world.step(1.0f);
  EXPECT_EQ(t->bumps, 1);
  LogCapture cap;
  t->Invoke("NoSuchThing", 0.1f);
  // The error is logged by Invoke itself, as no frame has been stepped since.
  EXPECT_TRUE(cap.HasError("NoSuchThing"));
}
