// Walking and looking in a fixture room with the shipped rig and HUD, driven through the real
// touch controls: speeds standing, crouched and with the drink; the stick's length; frozen
// legs in hiding; crouch and stand; slopes; two fingers at once; the look area following its
// own finger; the look's scale and clamp; footsteps, head bob, landing and pushing.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/NullAudioBackend.h"
#include "physics/CharacterController.h"
#include "physics/Rigidbody.h"
#include "player/FirstPersonController.h"
#include "player/IcoDown.h"
#include "player/MouseLook.h"
#include "player/MoveScript.h"
#include "player/PlayerTestWorld.h"
#include "state/VariblesGlobal.h"

namespace dhtest {
namespace {

using dh::GameObject;
using dh::Vec2;
using dh::Vec3;
using duskhouse::FirstPersonController;
using duskhouse::MouseLook;
using duskhouse::VariblesGlobal;

// Height is left out, so settling, falling or a slope's rise does not count as walking.
float Horizontal(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }
// Degrees from yaw a to yaw b, -180..180.
float Turn(float a, float b) { return std::fmod(b - a + 540.0f, 360.0f) - 180.0f; }

// A player in a room, with the controls at hand.
struct Walker {
  // Building the world resets the VariblesGlobal values, so a test has to set Sensitivity,
  // PlayerHide or BankaEnergyTime after making its Walker; set before, they would be lost.
  explicit Walker(json scene = Room()) {
    w.Load(scene);
    w.StepFor(0.5f);  // lands and settles
    player = w.Find("FPSController");
    fpc = player->GetComponent<FirstPersonController>();
    cc = player->GetComponent<dh::CharacterController>();
  }
  Vec3 Pos() const { return player->transform().position(); }
  float Yaw() const { return player->transform().eulerAngles().y; }
  // The turn is read from the body and the tilt from the local rotation of FirstPersonCharacter,
  // so turning the body does not change this value.
  float Pitch() const {
    return MouseLook::PitchOf(w.Find("FirstPersonCharacter")->transform().localRotation());
  }
  // Metres walked in one second with the stick held at `stick`.
  float Speed(Vec2 stick) {
    w.input.SetJoystick(stick);
    // These frames let the walk get going before the first position is taken, so the start is not
    // part of the measured second.
    w.StepFor(0.3f);
    const Vec3 a = Pos();
    w.StepFor(1);
    const float v = Horizontal(a, Pos());
    // Lets go of the stick and runs one frame with it released, so a later call starts from rest.
    w.input.SetJoystick({0, 0});
    w.Step();
    return v;
  }
  void Crouch() {
    // A failing ASSERT leaves only this function, not the test that called it, which then runs on
    // with the player still standing.
    ASSERT_TRUE(w.input.TapUi("IcoDown"));
    w.StepFor(0.5f);
  }
  // A finger on the look area moved by (dx, dy) pixels over `frames` frames, then lifted.
  void Drag(float dx, float dy = 0, int frames = 10) {
    Vec2 at{900, 520};
    const int id = w.input.Press(at);
    // The finger has to be down for a frame before it moves, so that the whole of dx and dy counts
    // as movement.
    w.Step();
    for (int i = 0; i < frames; ++i) {
      // Drag(50) is ten moves of 5 pixels, one a frame. With the frame after the press and the
      // three after the lift, a call runs frames + 4 frames in all.
      at = at + Vec2(dx / frames, dy / frames);
      w.input.Move(id, at);
      w.Step();
    }
    w.input.Release(id);
    w.Step(3);
  }

  // Owns the scene. The pointers below lead into it and are valid only as long as it lives and the
  // scene stays loaded.
  PlayerTestWorld w;
  GameObject* player = nullptr;
  FirstPersonController* fpc = nullptr;
  dh::CharacterController* cc = nullptr;
};

TEST(Movement, FourTwoSixAndThreeMetresPerSecond) {
  struct Case {
    const char* what;
    bool crouched;
    bool drink;
    float speed;
  };
  // The two effects multiply: crouching halves 4 to 2, the drink makes it half as much again, and
  // both together give 4 * 0.5 * 1.5 = 3. Each case has its own Walker, so neither carries over to
  // the next.
  for (const Case& c :
       {Case{"standing", false, false, 4}, Case{"crouched", true, false, 2},
        Case{"standing, drink", false, true, 6}, Case{"crouched, drink", true, true, 3}}) {
    SCOPED_TRACE(c.what);
    Walker p;
    if (c.crouched) p.Crouch();
    if (c.drink) VariblesGlobal::BankaEnergyTime = 60;
    EXPECT_NEAR(p.Speed({0, 1}), c.speed, 0.05f);
  }
}

TEST(Movement, AStickLongerThanOneIsScaledAndAShorterOneWalksSlower) {
  Walker p;
  p.player->GetComponent<duskhouse::MoveScript>()->SetEnabled(false);  // drive RunAxis directly
  struct Case {
    Vec2 axis;
    float speed;
  };
  // (1, 1) is 1.41 long and is cut to length 1, giving 4 rather than 5.66; (0.5, 0) keeps its
  // length and gives half of 4. One Walker runs through all the cases, so the 0.2 seconds before
  // each measurement let the previous speed go.
  for (const Case& c :
       {Case{{1, 1}, 4}, Case{{-3, 0}, 4}, Case{{0.5f, 0}, 2}, Case{{0, -0.25f}, 1}}) {
    SCOPED_TRACE(c.axis.x);
    p.fpc->RunAxis = c.axis;
    p.w.StepFor(0.2f);
    const Vec3 a = p.Pos();
    p.w.StepFor(1);
    EXPECT_NEAR(Horizontal(a, p.Pos()), c.speed, 0.05f);
  }
}

TEST(Movement, AHiddenPlayerDoesNotWalkButStillTurns) {
  Walker p;
  VariblesGlobal::PlayerHide = 1;
  const Vec3 at = p.Pos();
  const float yaw = p.Yaw();
  p.w.input.SetJoystick({0, 1});
  p.Drag(50);
  // With the 14 frames of Drag this makes 0.78 seconds of held stick, about 3 metres if the legs
  // were free.
  p.w.StepFor(0.5f);
  EXPECT_LT(Horizontal(at, p.Pos()), 0.001f) << "the legs are frozen";
  EXPECT_NEAR(Turn(yaw, p.Yaw()), 50 * 0.4f, 0.01f) << "one pixel turns Sensitivity degrees";
  // The stick has been held all along, so clearing the flag alone must bring the walk back,
  // without a new touch.
  VariblesGlobal::PlayerHide = 0;
  p.w.StepFor(0.5f);
  EXPECT_GT(Horizontal(at, p.Pos()), 0.5f) << "out of hiding the held stick walks again";
}

TEST(Movement, CrouchingTwiceChangesNothingTheSecondTimeAndStandingLiftsByOne) {
  Walker p;
  auto* buttons = p.w.Find("icoDownUp")->GetComponent<duskhouse::IcoDown>();
  GameObject* anchor = p.w.Find("FPSimpulse");
  const float anchorLocal = anchor->transform().localPosition().y;
  p.Crouch();
  EXPECT_FALSE(VariblesGlobal::PositionUP);
  EXPECT_FLOAT_EQ(p.cc->height(), 0.2f);
  EXPECT_NEAR(anchor->transform().localPosition().y - anchorLocal, 0.7f, 1e-5f);
  EXPECT_EQ(p.w.Find("IcoDown"), nullptr);
  EXPECT_NE(p.w.Find("IcoUp"), nullptr);
  const float crouchedY = p.Pos().y;
  // IcoDown can no longer be found to be tapped, so the second crouch is asked for directly.
  buttons->HumanDown();
  p.w.StepFor(0.3f);
  // Raised a second time the anchor would read 1.4, since the offset is taken from its height
  // before the first crouch.
  EXPECT_NEAR(anchor->transform().localPosition().y - anchorLocal, 0.7f, 1e-5f) << "raised once";
  EXPECT_NEAR(p.Pos().y, crouchedY, 1e-4f);
  EXPECT_FLOAT_EQ(p.cc->height(), 0.2f);

  ASSERT_NE(p.w.Find("IcoUp"), nullptr);
  buttons->HumanUp();
  // Read before another frame runs, so that no falling is mixed into the lift. The second of
  // stepping further down lets the body come to rest on the floor.
  EXPECT_NEAR(p.Pos().y - crouchedY, 1.0f, 1e-4f) << "lifted by 1";
  EXPECT_TRUE(VariblesGlobal::PositionUP);
  EXPECT_FLOAT_EQ(p.cc->height(), 1.8f);
  EXPECT_NEAR(anchor->transform().localPosition().y, anchorLocal, 1e-5f);
  p.w.StepFor(1);
  EXPECT_TRUE(p.cc->isGrounded());
  EXPECT_NEAR(p.Speed({0, 1}), 4, 0.05f);
  // And the same through the two buttons.
  p.Crouch();
  ASSERT_TRUE(p.w.input.TapUi("IcoUp"));
  p.w.Step(2);
  EXPECT_TRUE(VariblesGlobal::PositionUP);
  EXPECT_NE(p.w.Find("IcoDown"), nullptr);
}

TEST(Movement, OnASlopeTheWalkFollowsItsPlane) {
  // A 20 degree ramp rising along +z from z = 2.
  const float deg = 20, rad = deg * 3.14159265f / 180;
  // The centre lies 10 metres, half the box's length, up the slope and is lowered by half its
  // thickness. That puts the lower edge of the top face at y = 0 close to z = 2, level with the
  // floor, so there is no lip to climb.
  json ramp = {{"name", "Ramp"},
               {"static", true},
               {"position", {0, std::sin(rad) * 10 - 0.1f * std::cos(rad), 2 + std::cos(rad) * 10}},
               {"rotation", {-deg, 0, 0}},
               {"components", json::array({{{"type", "BoxCollider"}, {"size", {6, 0.2f, 20}}}})}};
  json scene = Room();
  scene["objects"].push_back(ramp);
  Walker p(scene);
  p.w.input.SetJoystick({0, 1});
  p.w.StepFor(1.5f);  // onto the ramp
  const Vec3 a = p.Pos();
  p.w.StepFor(0.5f);
  const Vec3 b = p.Pos();
  ASSERT_GT(a.z, 3) << "on the ramp";
  // Half a second at 4 m/s is 2 metres along the ramp: 0.68 up and 1.88 across. If the 4 m/s were
  // kept across the ground instead, the path would be 2 / cos(20) = 2.13 metres, outside the
  // tolerance.
  EXPECT_NEAR((b - a).magnitude(), 2.0f, 0.1f) << "4 m/s along the slope";
  EXPECT_NEAR(b.y - a.y, 2.0f * std::sin(rad), 0.08f);
  EXPECT_NEAR(Horizontal(a, b), 2.0f * std::cos(rad), 0.08f);
}

TEST(Movement, OneFingerOnTheStickAndAnotherOnTheLookAreaWalkAndTurnAtOnce) {
  Walker p;
  const Vec3 at = p.Pos();
  const float yaw = p.Yaw();
  p.w.input.SetJoystick({0, 1});
  p.Drag(-100, 0, 25);  // half a second of dragging while walking
  EXPECT_NEAR(Turn(yaw, p.Yaw()), -40, 0.01f) << "turned left";
  // Drag runs 29 frames here, 0.58 seconds or about 2.3 metres of walking. The path bends with the
  // turn, so the straight distance between its ends is shorter.
  EXPECT_GT(Horizontal(at, p.Pos()), 1.5f) << "and walked meanwhile";
}

TEST(Movement, TheLookFollowsItsOwnFingerWhenAnotherLifts) {
  Walker p;
  // A stick at zero lifts its finger, so a tiny push is what keeps finger 0 down with hardly any
  // walking.
  p.w.input.SetJoystick({0, 0.01f});  // finger 0 on the stick
  p.w.Step();
  const int look = p.w.input.Press({900, 520});  // finger 1 on the look area
  p.w.Step();
  const int other = p.w.input.Press(p.w.UiPoint("IcoDown"));  // finger 2 rests on a button
  p.w.Step();
  // The rest of the test depends on this order of fingers, so it stops here if the ids differ.
  ASSERT_EQ(look, 1);
  ASSERT_EQ(other, 2);
  const float yaw = p.Yaw();
  p.w.input.SetJoystick({0, 0});  // finger 0 lifts: finger 1 is now first in the touch list
  p.w.Step(3);
  // The list has gone from 0, 1, 2 to 1, 2. A look that kept a place in the list instead of the
  // finger's id would now read finger 2 and turn by the distance between the two.
  EXPECT_NEAR(Turn(yaw, p.Yaw()), 0, 0.001f) << "the view does not jump to another finger";
  p.w.input.Move(look, {910, 520});
  p.w.Step(3);
  EXPECT_NEAR(Turn(yaw, p.Yaw()), 10 * 0.4f, 0.001f);
  p.w.input.Release(other);
  p.w.input.Release(look);
  p.w.Step(2);
  EXPECT_NEAR(Turn(yaw, p.Yaw()), 10 * 0.4f, 0.001f);
}

TEST(Movement, TheLookScalesWithSensitivityAndTheTiltStopsAtStraightUpAndDown) {
  for (float sensitivity : {0.4f, 1.0f}) {
    SCOPED_TRACE(sensitivity);
    Walker p;
    VariblesGlobal::Sensitivity = sensitivity;
    // 20 pixels tilt by 8 degrees at 0.4 and by 20 at 1.0, both short of the stop, so the scale
    // shows without the clamp.
    p.Drag(0, 20);
    EXPECT_NEAR(p.Pitch(), -20 * sensitivity, 0.01f) << "dragging up looks up";
    // At 0.4 this asks for 400 degrees, so without the stop the view would go right over the top.
    p.Drag(0, 1000);
    EXPECT_NEAR(p.Pitch(), -90, 0.05f);
    // Starts at the upper stop and has to cross 180 degrees to reach the lower one; even at 0.4
    // the drag asks for 1600.
    p.Drag(0, -4000, 40);
    EXPECT_NEAR(p.Pitch(), 90, 0.05f);
  }
}

// Goes through the whole subtree, because a child's own local values can be broken while its
// parent's are still numbers. One NaN or infinity anywhere makes the result false.
bool Finite(const dh::Transform& t) {
  const Vec3 p = t.position();
  const dh::Quat q = t.rotation();
  for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
    if (!std::isfinite(v)) return false;
  for (const dh::Transform* child : t.children())
    if (!Finite(*child)) return false;
  return true;
}

// Whatever the fingers and a damaged sensitivity feed in, the view and the body stay numbers,
// and the player can still walk and look afterwards.
TEST(Movement, AfterAnyInputEveryTransformStaysFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each entry feeds one kind of bad value into a fresh Walker. The huge sensitivity is just below
  // the largest float, so multiplying it by the 30 pixels of a single frame overflows to infinity.
  const struct {
    const char* name;
    std::function<void(Walker&)> feed;
  } cases[] = {
      {"huge sensitivity", [](Walker& p) { VariblesGlobal::Sensitivity = 3.4e38f; p.Drag(300, 200); }},
      {"look finger at NaN", [nan](Walker& p) {
         const int id = p.w.input.Press({900, 520});
         p.w.Step();
         p.w.input.Move(id, {nan, nan});
         p.w.Step(3);
         p.w.input.Release(id);
       }},
      {"look finger at infinity", [inf](Walker& p) {
         const int id = p.w.input.Press({900, 520});
         p.w.Step();
         p.w.input.Move(id, {inf, -inf});
         p.w.Step(3);
         p.w.input.Release(id);
       }},
      {"stick at NaN", [nan](Walker& p) { p.w.input.SetJoystick({nan, nan}); p.w.StepFor(0.5f); }},
      {"stick at infinity", [inf](Walker& p) { p.w.input.SetJoystick({inf, 0}); p.w.StepFor(0.5f); }},
      {"look axis written NaN", [nan, inf](Walker& p) { p.fpc->m_MouseLook.LookAxis = Vec2(nan, inf); p.w.Step(); }},
      {"run axis written NaN", [nan](Walker& p) { p.fpc->RunAxis = Vec2(nan, 1); p.w.Step(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Walker p;
    c.feed(p);
    // Gives a bad value a few frames to spread from the input into the transforms before they are
    // checked.
    p.w.Step(3);
    for (const GameObject* root : p.w.world.rootObjects()) EXPECT_TRUE(Finite(root->transform())) << root->name();
    // Play goes on: a sane sensitivity and stick walk and turn again.
    VariblesGlobal::Sensitivity = 0.4f;
    p.w.input.SetJoystick({0, 0});
    p.w.Step(2);
    // The limits are loose on purpose of the check: after such input the player may face or stand
    // anywhere, so only clear movement is asked for, not the exact 4 m/s or 20 degrees.
    EXPECT_GT(p.Speed({0, 1}), 1.0f);
    const float yaw = p.Yaw();
    p.Drag(50);
    EXPECT_GT(std::fabs(Turn(yaw, p.Yaw())), 1.0f);
  }
}

TEST(Movement, FootstepsNeverRepeatTheLastClip) {
  Walker p;
  // Drops the sounds of loading and landing, so the history holds only what the walk starts.
  p.w.audio->ClearHistory();
  p.w.input.SetJoystick({0, 1});
  p.w.StepFor(4);
  std::vector<std::string> steps;
  for (size_t i = 0; i < p.w.audio->historySize(); ++i) {
    const std::string& name = p.w.audio->started(i)->name;
    if (name.rfind("footstep", 0) == 0) steps.push_back(name);
  }
  ASSERT_GE(steps.size(), 4u) << "a step about every 0.75 s";
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << "step " << i;
  const auto& clips = p.fpc->m_FootstepSounds;
  EXPECT_EQ(clips[0].name(), steps.back()) << "the clip played last waits at index 0";
}

TEST(Movement, TheHeadBobsWhileWalkingAndRestsWhenStopped) {
  Walker p;
  dh::Transform& eye = p.w.Find("FirstPersonCharacter")->transform();
  p.w.input.SetJoystick({0, 1});
  // Both start far outside the eye's range around 0.8, so the first frame replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 100; ++i) {
    p.w.Step();
    lo = std::fmin(lo, eye.localPosition().y);
    hi = std::fmax(hi, eye.localPosition().y);
  }
  EXPECT_GT(hi - lo, 0.05f);
  p.w.input.SetJoystick({0, 0});
  p.w.StepFor(0.5f);
  EXPECT_NEAR(eye.localPosition().y, 0.8f, 1e-4f);
}

TEST(Movement, ALandingPlaysItsSoundAndDipsTheView) {
  json scene = Room();
  // Room lists the floor, the rig and the HUD in that order, so index 1 is the rig.
  scene["objects"][1] = Rig({0, 3, 0});  // three metres up
  // A Walker would run its half second of settling before the eye is watched, so the world is used
  // directly.
  PlayerTestWorld w;
  w.Load(scene);
  dh::Transform& eye = w.Find("FirstPersonCharacter")->transform();
  float lowest = 10;
  for (int i = 0; i < 60; ++i) {
    w.Step();
    lowest = std::fmin(lowest, eye.localPosition().y);
  }
  EXPECT_EQ(w.Plays("land"), 1);
  EXPECT_LT(lowest, 0.8f - 0.05f) << "the dip on landing";
  EXPECT_NEAR(eye.localPosition().y, 0.8f, 1e-4f) << "and back";
}

TEST(Movement, WalkingIntoALooseBodyPushesItAndAFixedOneStays) {
  for (bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "loose");
    json scene = Room();
    // A 0.6 metre cube resting on the floor, its near face at z = 2.2. Free walking would cover 6
    // metres in the 1.5 seconds, so the player surely reaches it.
    scene["objects"].push_back(
        {{"name", "Crate"},
         {"position", {0, 0.3f, 2.5f}},
         {"components",
          json::array({{{"type", "BoxCollider"}, {"size", {0.6f, 0.6f, 0.6f}}},
                       {{"type", "Rigidbody"}, {"mass", 2}, {"isKinematic", kinematic}}})}});
    Walker p(scene);
    const Vec3 crate = p.w.Find("Crate")->transform().position();
    p.w.input.SetJoystick({0, 1});
    p.w.StepFor(1.5f);
    const float moved = p.w.Find("Crate")->transform().position().z - crate.z;
    if (kinematic)
      EXPECT_NEAR(moved, 0, 1e-4f);
    else
      EXPECT_GT(moved, 0.2f);
  }
}

}  // namespace
}  // namespace dhtest
