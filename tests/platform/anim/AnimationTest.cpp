/*
 * Runs the Animation component inside a real world loaded from scene JSON, stepping it in fixed
 * 0.02 s frames. The Lamp fixture builds one object with two clips and an event counter, and the
 * tests read back position, active state and tick count. A last test takes the clips from a
 * controller resource instead of inline data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "anim/AnimComponents.h"
#include "anim/Animation.h"
#include "anim/AnimatorSystem.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"

using namespace dh;
using nlohmann::json;

namespace animtest {
class Ticker : public Component {
  DH_COMPONENT(Ticker, Component)
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
};
DH_REFLECT(Ticker) { t.Op("Tick", &Ticker::Tick); }
}  // namespace animtest

namespace {

// The single %s takes the wrap mode. Slide states no length, so it lasts until its last key at 1
// s, and its event falls at 0.25 s.
const char* kLamp = R"({"objects": [{"name": "Lamp", "components": [
  {"type": "Ticker"},
  {"type": "Animation", "clip": "Slide", "wrapMode": "%s", "clips": {
    "Slide": {"tracks": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 2, 0, 0]]}],
              "events": [{"normalizedTime": 0.25, "op": "Tick"}]},
    "Blink": {"length": 0.5, "tracks": [{"path": "Bulb", "property": "active", "keys": [[0, 0], [0.25, 1]]}]}}}],
  "children": [{"name": "Bulb"}]}]})";

struct Lamp {
  // Component types are registered and the system installed before the scene loads, because the
  // JSON names the components by type. The zero-length step lets the scene settle without
  // advancing any clip.
  explicit Lamp(const char* wrap) {
    RegisterAnimComponents();
    animtest::Ticker::StaticType();
    InstallAnimSystem(world);
    char buf[1024];
    std::snprintf(buf, sizeof buf, kLamp, wrap);
    world.scenes().AddScene("s", json::parse(buf));
    world.scenes().LoadScene("s");
    world.step(0);
    go = world.Find("Lamp");
    anim = go->GetComponent<Animation>();
  }
  void Run(float seconds) {
    // Rounding keeps a quotient such as 74.9999 from losing a frame: 1.5 s is 75 steps.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) world.step(0.02f);
  }
  float x() const { return go->transform().localPosition().x; }
  int ticks() const { return go->GetComponent<animtest::Ticker>()->ticks; }
  World world{WorldConfig{"", true, 1}};
  GameObject* go = nullptr;
  Animation* anim = nullptr;
};

}  // namespace

TEST(Animation, WrapModes) {
  struct Case {
    const char* wrap;
    float x;
    bool playing;
    int ticks;  // after 3.5 s
  };
  // Position is read at 1.5 s. Loop and pingPong both stand at x = 1 there, one going forward and
  // one coming back, so only the tick counts tell them apart.
  const std::vector<Case> cases = {
      {"once", 2.0f, false, 1},
      {"loop", 1.0f, true, 4},            // 0.25, 1.25, 2.25, 3.25
      {"pingPong", 1.0f, true, 2},        // forward halves only: 0.25, 2.25
      {"clampForever", 2.0f, true, 1},
  };
  for (const Case& c : cases) {
    Lamp lamp(c.wrap);
    EXPECT_TRUE(lamp.anim->IsPlaying("Slide")) << c.wrap;  // playAutomatically
    lamp.Run(1.5f);
    EXPECT_NEAR(lamp.x(), c.x, 1e-3f) << c.wrap;
    EXPECT_EQ(lamp.anim->isPlaying(), c.playing) << c.wrap;
    lamp.Run(2.0f);
    EXPECT_EQ(lamp.ticks(), c.ticks) << c.wrap;
  }
}

TEST(Animation, PlayByNameStopAndUnknownClip) {
  Lamp lamp("once");
  GameObject* bulb = lamp.world.FindIncludingInactive("Bulb");
  lamp.anim->Play("Blink");
  lamp.Run(0.1f);
  EXPECT_FALSE(bulb->activeSelf());
  EXPECT_NEAR(lamp.x(), 0.0f, 1e-5f);  // Slide's property is back at rest
  // Now 0.3 s into Blink, past the key at 0.25 that turns the bulb on.
  lamp.Run(0.2f);
  EXPECT_TRUE(bulb->activeSelf());
  lamp.anim->Stop();
  EXPECT_FALSE(lamp.anim->isPlaying());
  LogCapture log;
  lamp.anim->Play("Fade");
  // The repeated call must not add a second error.
  lamp.anim->Play("Fade");
  EXPECT_FALSE(lamp.anim->isPlaying());
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(log.HasError("no clip 'Fade'"));
}

TEST(Animation, ClipsFromAControllerResource) {
  RegisterAnimComponents();
  World world{WorldConfig{"", true, 1}};
  InstallAnimSystem(world);
  LogCapture log;
  // The child tree has the parts the walk animates; a part that could not be found would show up
  // in the log check at the end.
  world.scenes().AddScene("s", json::parse(R"({"objects": [{"name": "Fig", "components": [
    {"type": "Animation", "clips": "Anim/Human", "clip": "Walk", "wrapMode": "loop"}],
    "children": [{"name": "Rig", "children": [{"name": "LegL"}, {"name": "LegR"},
      {"name": "Body", "children": [{"name": "Head"}, {"name": "ArmL"}, {"name": "ArmR"}]}]}]}]})"));
  world.scenes().LoadScene("s");
  for (int i = 0; i < 27; ++i) world.step(0.02f);  // half of the 1.1 s walk: the leg swung back
  EXPECT_TRUE(world.Find("Fig")->GetComponent<Animation>()->IsPlaying("Walk"));
  EXPECT_GT(Quat::Angle(world.Find("LegL")->transform().localRotation(), Quat::identity()), 5.0f);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}
