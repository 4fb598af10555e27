// The two bad endings as shipped in "badend", played with a fixed 0.02 s step: which ending's
// figures stay, the thirteen-step timelines with their look-target rates, cues, sounds and
// pushes, the whistle and the dogs, and the death panel at the end.
#include <gtest/gtest.h>

#include <string>

#include "CinemaFixture.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "enemies/BadEndActors.h"
#include "enemies/chapter1grandpa1.h"
#include "enemies/chapter1granny1.h"
#include "nav/NavMeshAgent.h"
#include "physics/Rigidbody.h"
#include "state/VariblesGlobal.h"

namespace cinematest {
namespace {

using duskhouse::chapter1grandpa1;
using duskhouse::chapter1grandpa1grandpa;
using duskhouse::chapter1granny1;
using duskhouse::chapter1granny1granny;
using duskhouse::VariblesGlobal;

constexpr const char* kGrannyCamera = "CameraGrannyEnd";
constexpr const char* kGrandpaCamera = "CameraGrandpaEnd";
constexpr float kFrame = 0.02f;
// A step ends on the first frame its timer is below 0: with a 0.02 s frame that is up to one
// frame after its nominal end, so a timeline of twelve steps runs up to twelve frames late.
constexpr float kTimelineSlack = 13 * kFrame;

bool Animating(dh::GameObject* figure, const char* flag) {
  dh::Animator* a = figure ? figure->GetComponentInChildren<dh::Animator>() : nullptr;
  return a && a->GetBool(flag);
}

struct BadEnd {
  explicit BadEnd(int number) {
    VariblesGlobal::BadEndNumber = number;
    w.Watch({"mPanelDead", "kickSound", "SoundGrannyLaught2", "deadman", "SoundGrannyLaught1",
             "SoundDropMe", "SoundSvist", "SoundDogs", "soundDogAttack", "SoundDeathMe"});
    w.LoadShipped("badend");
  }
  chapter1granny1* granny() const { return w.Get<chapter1granny1>(kGrannyCamera); }
  chapter1grandpa1* grandpa() const { return w.Get<chapter1grandpa1>(kGrandpaCamera); }
  CinemaWorld w;
};

struct Selection {
  int number;
  const char* camera;
  const char* actor;
  const char* goneCamera;
  const char* goneActor;
};

class BadEndSelection : public ::testing::TestWithParam<Selection> {};

TEST_P(BadEndSelection, OnlyTheChosenEndingsCameraAndActorRemain) {
  const Selection& s = GetParam();
  // Left over from a run before: both endings start with the dogs and the cue quiet.
  VariblesGlobal::BadEndDog1 = 1;
  chapter1grandpa1grandpa::Action = 3;
  BadEnd e(s.number);
  e.w.Step(1);
  EXPECT_NE(e.w.Find(s.camera), nullptr);
  EXPECT_NE(e.w.Find(s.actor), nullptr);
  EXPECT_EQ(e.w.Find(s.goneCamera), nullptr);
  EXPECT_EQ(e.w.Find(s.goneActor), nullptr);
  EXPECT_EQ(VariblesGlobal::BadEndDog1, 0);
  EXPECT_EQ(chapter1grandpa1grandpa::Action, 0);
  // The dogs stay in either ending (they only wait for the whistle).
  EXPECT_NE(e.w.Find("Dog1"), nullptr);
  EXPECT_NE(e.w.Find("Dog2"), nullptr);
  EXPECT_NE(e.w.Find("Dog3"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, BadEndSelection,
    ::testing::Values(Selection{0, kGrannyCamera, "GrandMa1", kGrandpaCamera, "GrandPa1"},
                      Selection{1, kGrandpaCamera, "GrandPa1", kGrannyCamera, "GrandMa1"}));

TEST(BadEndGranny, TimelineMovesTheTargetKicksTheCameraOverAndOpensTheDeathPanelAt22_3s) {
  BadEnd e(0);
  chapter1granny1* shot = e.granny();
  ASSERT_NE(shot, nullptr);
  dh::GameObject* target = e.w.Find("LookCamera1");
  ASSERT_NE(target, nullptr);
  const Vec3 targetStart = shot->LookPos - Vec3(2, 0, 0) * kFrame;  // one frame already ran
  const Vec3 camStart = shot->CamPos - Vec3(2, 0, 0) * kFrame;
  dh::AudioSource* drag = shot->Drag.get();
  ASSERT_NE(drag, nullptr);

  // Steps 0-4 (16 s): the target runs ahead along +x with small swings in z.
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 5; }, 17));
  EXPECT_NEAR(e.w.time(), 16, 5 * kFrame + 1e-3);
  const Vec3 at16 = target->transform().position();
  EXPECT_NEAR(at16.x - targetStart.x, 33.8f, 0.25f);
  EXPECT_NEAR(at16.z - targetStart.z, -0.15f, 0.02f);
  EXPECT_FLOAT_EQ(at16.y, targetStart.y);
  EXPECT_GT(drag->volume, 0.5f);

  // Step 6: the drag falls silent; the slide along +x has stopped after 17.5 s (35 m).
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 7; }, 3));
  EXPECT_EQ(drag->volume, 0);
  dh::GameObject* camera = e.w.Find(kGrannyCamera);
  EXPECT_NEAR(camera->transform().position().x - camStart.x, 35.0f, 0.05f);
  // Step 7 lifts the camera 0.8 m/s for 1.1 s.
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 8; }, 2));
  EXPECT_NEAR(camera->transform().position().y - camStart.y, 0.88f, 0.04f);

  // Step 9: the granny attacks; step 10: kick, laugh, and the camera gets a body and topples
  // towards its right (-z while it looks along +x).
  dh::GameObject* actor = e.w.Find("GrandMa1");
  EXPECT_FALSE(Animating(actor, "attack"));
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 9; }, 1));
  e.w.Step(1);
  EXPECT_EQ(chapter1granny1granny::Action, 1);
  EXPECT_TRUE(Animating(actor, "attack"));
  EXPECT_EQ(camera->GetComponent<dh::Rigidbody>(), nullptr);
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 10; }, 2));
  EXPECT_EQ(e.w.FirstSeen("kickSound"), e.w.time());
  EXPECT_EQ(e.w.FirstSeen("SoundGrannyLaught2"), e.w.time());
  EXPECT_NEAR(e.w.time(), 20.14f, kTimelineSlack);
  EXPECT_NE(camera->GetComponent<dh::Rigidbody>(), nullptr);
  const Vec3 kicked = camera->transform().position();
  e.w.Step(50);
  const Vec3 fallen = camera->transform().position();
  EXPECT_LT(fallen.y, kicked.y - 0.5f);
  EXPECT_LT(fallen.z, kicked.z - 0.3f);

  // Step 12: the sting and the death panel, under the one "Canvas".
  ASSERT_TRUE(e.w.StepUntil([&] { return e.w.Find("mPanelDead") != nullptr; }, 4));
  const float opened = e.w.FirstSeen("mPanelDead");
  EXPECT_GE(opened, 22.34f);
  EXPECT_LE(opened, 22.34f + kTimelineSlack);
  EXPECT_EQ(e.w.FirstSeen("deadman"), opened);
  EXPECT_EQ(shot->StateLook, 12);
  EXPECT_EQ(e.w.Find("mPanelDead")->transform().parent(), &e.w.Find("Canvas")->transform());

  // The end: step 13, one panel, and the dogs never heard a whistle.
  const Vec3 dog = e.w.Find("Dog2")->transform().position();
  e.w.Step(150);
  EXPECT_EQ(shot->StateLook, 13);
  EXPECT_EQ(shot->StateDeath, 1);
  EXPECT_EQ(VariblesGlobal::BadEndDog1, 0);
  EXPECT_EQ(e.w.Find("Dog2")->transform().position(), dog);
  EXPECT_EQ(e.w.FirstSeen("SoundSvist"), -1);
  EXPECT_EQ(e.w.FirstSeen("SoundDeathMe"), -1);
}

TEST(BadEndGranny, AFrameLongerThanAStepAdvancesOneStepOnly) {
  BadEnd e(0);
  chapter1granny1* shot = e.granny();
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 8; }, 20));
  ASSERT_FLOAT_EQ(shot->TimerLook[8], 0.04f);
  // 0.1 s is more than step 8 (0.04 s) and step 9's first tenth: only step 8 ends, and step 9's
  // timer starts counting on the next frame.
  e.w.Step(1, 0.1f);
  EXPECT_EQ(shot->StateLook, 9);
  EXPECT_FLOAT_EQ(shot->TimerLook[9], 1.0f);
  e.w.Step(1, 0.1f);
  EXPECT_EQ(shot->StateLook, 9);
  EXPECT_FLOAT_EQ(shot->TimerLook[9], 0.9f);
}

TEST(BadEndGrandpa, ThrowWhistleAndTheSecondDogOpenTheDeathPanel5_7sLater) {
  BadEnd e(1);
  chapter1grandpa1* shot = e.grandpa();
  ASSERT_NE(shot, nullptr);
  dh::GameObject* camera = e.w.Find(kGrandpaCamera);
  dh::GameObject* target = e.w.Find("LookCamera2");
  dh::GameObject* grandpa = e.w.Find("GrandPa1");
  ASSERT_TRUE(camera && target && grandpa);
  const Vec3 targetStart = shot->LookPos - Vec3(0, 0, -0.6f) * kFrame;
  const Vec3 camStart = shot->CamPos - Vec3(0, 0, -0.8f) * kFrame;
  const Vec3 grandpaStart = grandpa->transform().position();

  // Steps 0-4 (8 s): the target edges back along -z with small swings in x; the camera is
  // dragged back 0.8 m/s and keeps looking at it.
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 5; }, 9));
  const Vec3 at8 = target->transform().position();
  EXPECT_NEAR(at8.z - targetStart.z, -6.2f, 0.1f);
  EXPECT_NEAR(at8.x - targetStart.x, 0.9f, 0.03f);
  EXPECT_NEAR(camera->transform().position().z - camStart.z, -0.8f * e.w.time(), 0.02f);
  const Vec3 toTarget = (at8 - camera->transform().position()).normalized();
  EXPECT_GT(Vec3::Dot(camera->transform().forward(), toTarget), 0.999f);
  EXPECT_EQ(chapter1grandpa1grandpa::Action, 0);

  // Step 6: silence, the laugh and the fall, the grandpa's cue, and the throw: a body pushed
  // against the camera's forward.
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 6; }, 5));
  EXPECT_EQ(shot->Drag->volume, 0);
  EXPECT_EQ(e.w.FirstSeen("SoundGrannyLaught1"), e.w.time());
  EXPECT_EQ(e.w.FirstSeen("SoundDropMe"), e.w.time());
  EXPECT_EQ(chapter1grandpa1grandpa::Action, 1);
  ASSERT_NE(camera->GetComponent<dh::Rigidbody>(), nullptr);
  const Vec3 back = -camera->transform().forward();
  const Vec3 thrownFrom = camera->transform().position();
  e.w.Step(10);
  EXPECT_GT(Vec3::Dot(camera->transform().position() - thrownFrom, back), 1.0f);

  // Step 7: the body goes again and the camera lies where it fell.
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 7; }, 2));
  e.w.Step(1);
  EXPECT_EQ(camera->GetComponent<dh::Rigidbody>(), nullptr);
  const Vec3 lying = camera->transform().position();

  // Meanwhile the grandpa walks 2 s at 1 m/s along -z, searches 2 s and stands.
  EXPECT_TRUE(Animating(grandpa, "walk"));
  ASSERT_TRUE(e.w.StepUntil([&] { return chapter1grandpa1grandpa::Action == 2; }, 2.5f));
  EXPECT_NEAR(grandpa->transform().position().z - grandpaStart.z, -2.0f, 0.03f);
  e.w.Step(1);
  EXPECT_TRUE(Animating(grandpa, "search"));
  EXPECT_FALSE(Animating(grandpa, "walk"));

  // Step 8: the whistle; the dogs run to him, the second faster.
  ASSERT_TRUE(e.w.StepUntil([&] { return VariblesGlobal::BadEndDog1 == 1; }, 3));
  const float whistle = e.w.time();
  EXPECT_EQ(shot->StateLook, 8);
  EXPECT_NEAR(whistle, 15, kTimelineSlack);
  EXPECT_EQ(e.w.FirstSeen("SoundSvist"), whistle);
  EXPECT_EQ(e.w.FirstSeen("SoundDogs"), whistle);
  for (const char* name : {"Dog1", "Dog2", "Dog3"}) {
    auto* dog = e.w.Get<duskhouse::BadEndDog>(name);
    ASSERT_NE(dog, nullptr) << name;
    EXPECT_EQ(dog->Action, 2) << name;
    EXPECT_LT(Vec3::Distance(dog->navMeshAgent->destination(), grandpa->transform().position()),
              0.5f)
        << name;
    EXPECT_FLOAT_EQ(dog->navMeshAgent->speed, std::string(name) == "Dog2" ? 1.5f : 1.0f) << name;
  }
  const Vec3 dogAtWhistle = e.w.Find("Dog1")->transform().position();

  // The view swings round: the target runs 22 m/s along -z and drops 1 m/s for 2 s.
  ASSERT_TRUE(e.w.StepUntil([&] { return shot->StateLook == 9; }, 3));
  EXPECT_NEAR(target->transform().position().z - at8.z, -44, 0.6f);
  EXPECT_NEAR(target->transform().position().y - at8.y, -2, 0.05f);
  EXPECT_TRUE(Animating(grandpa, "idle"));

  // Dog 2 charges 5 s after the whistle and ends it all 0.7 s later.
  auto* dog2 = e.w.Get<duskhouse::chapter1dog2>("Dog2");
  ASSERT_TRUE(e.w.StepUntil([&] { return dog2->Action == 3; }, 4));
  EXPECT_NEAR(e.w.time() - whistle, 5.0f, 2 * kFrame);
  EXPECT_FLOAT_EQ(dog2->navMeshAgent->speed, 11.0f);
  EXPECT_TRUE(Animating(e.w.Find("Dog2"), "isAttacking"));
  EXPECT_EQ(e.w.FirstSeen("soundDogAttack"), e.w.time());
  ASSERT_TRUE(e.w.StepUntil([&] { return e.w.Find("mPanelDead") != nullptr; }, 1));
  const float opened = e.w.FirstSeen("mPanelDead");
  EXPECT_NEAR(opened - whistle, 5.7f, 3 * kFrame);
  EXPECT_NEAR(opened, 20.7f, kTimelineSlack);
  EXPECT_EQ(dog2->Action, 4);
  EXPECT_EQ(e.w.FirstSeen("SoundDeathMe"), opened);
  EXPECT_GT(Vec3::Distance(e.w.Find("Dog1")->transform().position(), dogAtWhistle), 3.0f);

  // The camera's own last sting came at step 12, just before; nothing more after it, and the
  // camera still lies where it fell.
  EXPECT_NEAR(e.w.FirstSeen("deadman"), 20.2f, kTimelineSlack);
  e.w.Step(50);
  EXPECT_EQ(shot->StateLook, 13);
  EXPECT_EQ(camera->transform().position(), lying);
  e.w.Step(100);
  EXPECT_EQ(dog2->Action, 4);
}

}  // namespace
}  // namespace cinematest
