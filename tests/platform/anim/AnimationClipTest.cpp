/*
 * Checks clip sampling on its own, then the layer that writes sampled values into scene objects.
 * Clips are parsed from inline JSON and sampled at chosen times. The last test drives one clip
 * through a pose cycle of begin, accumulate and apply, which must run in that order for each pose,
 * and ends by restoring the rest state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "anim/AnimationClip.h"
#include "anim/PoseBindings.h"
#include "core/World.h"

using namespace dh;
using nlohmann::json;

namespace {
// The message operand runs only when the check fails, so front() is not called on an empty list.
AnimationClip ParseOk(const char* text) {
  AnimationClip clip;
  std::vector<std::string> errors;
  EXPECT_TRUE(AnimationClip::Parse(json::parse(text), "c", clip, [&](std::string_view e) { errors.emplace_back(e); }));
  EXPECT_TRUE(errors.empty()) << errors.front();
  return clip;
}
}  // namespace

TEST(AnimationClip, SamplesByInterpolation) {
  const AnimationClip clip = ParseOk(R"({"tracks": [
    {"property": "position", "keys": [[0, 0, 0, 0], [1, 4, 0, 0], [2, 4, 8, 0]]},
    {"property": "position", "interpolation": "smooth", "keys": [[0, 0, 0, 0], [1, 4, 0, 0]]},
    {"property": "position", "interpolation": "step", "keys": [[0, 0, 0, 0], [1, 4, 0, 0]]},
    {"path": "Lamp", "property": "active", "keys": [[0, 1], [0.5, 0], [1.5, 1]]}
  ]})");
  EXPECT_FLOAT_EQ(clip.length, 2.0f);  // the last key
  struct Case {
    size_t track;
    float t;
    Vec3 expect;
  };
  // Times before the first key and after the last hold the end values. The smooth track at 0.25
  // gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the way to 4, hence 0.625.
  const std::vector<Case> cases = {
      {0, -1, {0, 0, 0}}, {0, 0.25f, {1, 0, 0}}, {0, 1.5f, {4, 4, 0}}, {0, 9, {4, 8, 0}},
      {1, 0.25f, {0.625f, 0, 0}}, {1, 0.5f, {2, 0, 0}},  // eased: slow at the keys
      {2, 0.99f, {0, 0, 0}}, {2, 1.0f, {4, 0, 0}},
      {3, 0.4f, {1, 0, 0}}, {3, 0.5f, {0, 0, 0}}, {3, 1.6f, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 v = clip.tracks[c.track].Sample(c.t);
    EXPECT_NEAR(v.x, c.expect.x, 1e-5f) << "track " << c.track << " at " << c.t;
    EXPECT_NEAR(v.y, c.expect.y, 1e-5f) << "track " << c.track << " at " << c.t;
  }
  EXPECT_EQ(clip.tracks[3].interpolation, KeyInterpolation::Step);  // on/off never blends
}

TEST(AnimationClip, LocalTimeLoopsOrHolds) {
  AnimationClip clip = ParseOk(R"({"length": 2, "tracks": []})");
  EXPECT_FLOAT_EQ(clip.LocalTime(3), 2.0f);
  clip.loop = true;
  EXPECT_FLOAT_EQ(clip.LocalTime(3), 1.0f);
  // Negative time is held at 0 even when looping; it does not wrap to 1.
  EXPECT_FLOAT_EQ(clip.LocalTime(-1), 0.0f);
}

TEST(PoseBindings, DoorSwingsPast180AndChildrenSwitchOnAndOff) {
  World world{WorldConfig{"", true, 1}};
  GameObject* door = world.CreateGameObject("Door");
  GameObject* lamp = world.CreateGameObject("Lamp", &door->transform());
  const AnimationClip clip = ParseOk(R"({"tracks": [
    {"property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 270, 0]]},
    {"path": "Lamp", "property": "active", "keys": [[0, 1], [0.5, 0]]}
  ]})");
  PoseBindings pose;
  pose.Bind(*door, {&clip}, [](std::string_view e) { ADD_FAILURE() << e; });
  EXPECT_EQ(pose.bindingCount(), 2u);
  pose.BeginPose();
  pose.Accumulate(0, 0.5f, 1);
  pose.Apply();
  // Half of 270 is 135. Blending the end rotations along the shortest arc would give -45 instead,
  // so the angles themselves must be interpolated.
  EXPECT_NEAR(Quat::Angle(door->transform().localRotation(), Quat::Euler(0, 135, 0)), 0, 1e-2f);
  EXPECT_FALSE(lamp->activeSelf());
  pose.BeginPose();
  pose.Accumulate(0, 1.0f, 1);
  pose.Apply();
  EXPECT_NEAR(Quat::Angle(door->transform().localRotation(), Quat::Euler(0, 270, 0)), 0, 1e-2f);
  // A still pose writes nothing, so nothing is marked as moved.
  const uint32_t version = door->transform().version();
  pose.BeginPose();
  pose.Accumulate(0, 1.0f, 1);
  pose.Apply();
  EXPECT_EQ(door->transform().version(), version);
  // Undoes both bindings: the lamp was switched off and the door turned by the clip.
  pose.RestoreRest();
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_NEAR(Quat::Angle(door->transform().localRotation(), Quat::identity()), 0, 1e-2f);
}
