// The shipped controllers: they load cleanly and follow the one-flag-at-a-time protocol of
// the figures that use them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "anim/AnimComponents.h"
#include "anim/Animator.h"
#include "core/Log.h"
#include "core/SceneLoader.h"
#include "core/World.h"

using namespace dh;

namespace {

// A figure with the child layout the shipped controllers animate.
GameObject* MakeFigure(World& world, const char* controller, std::initializer_list<const char*> parts) {
  // Parts must list a parent before its children, because each parent is looked up among the
  // objects already made. For "Rig/Body/Head" the last slash splits off "Head" and the parent path
  // is "Rig/Body"; a path without a slash goes under the root.
  GameObject* root = world.CreateGameObject(controller);
  for (const char* p : parts) {
    std::string path = p;
    Transform* parent = &root->transform();
    size_t slash = path.rfind('/');
    if (slash != std::string::npos) parent = root->transform().Find(path.substr(0, slash));
    world.CreateGameObject(path.substr(slash == std::string::npos ? 0 : slash + 1), parent);
  }
  // Added last, when the whole child tree exists for the clips to bind to. The root's name doubles
  // as the resource name.
  root->AddComponent<Animator>()->SetController(std::string("Anim/") + controller);
  return root;
}

// Clears every flag in order, then sets one: how the figures' SetAnimate drives them.
void SetAnimate(Animator& a, const std::vector<std::string>& flags, const std::string& on) {
  for (const std::string& f : flags) a.SetBool(f, false);
  // The flag set here need not be in the list. One that is not stays on through later calls, which
  // the dog test relies on.
  a.SetBool(on, true);
}

void RunFor(World& w, float seconds) {
  // The float sum can drift and add a step, so this suits checks with some slack, not exact times.
  for (float t = 0; t < seconds; t += 0.02f) w.step(0.02f);
}

}  // namespace

TEST(ControllerAssets, HumanFollowsEachFlag) {
  RegisterAnimComponents();
  World world;
  InstallAnimSystem(world);
  LogCapture log;
  GameObject* g = MakeFigure(world, "Human", {"Rig", "Rig/Body", "Rig/Body/Head", "Rig/Body/ArmL", "Rig/Body/ArmR", "Rig/LegL", "Rig/LegR"});
  Animator& a = *g->GetComponent<Animator>();
  const std::vector<std::string> flags = {"die", "search", "idle", "attack", "walk"};
  // Walk comes twice, and idle follows die, so the sequence also covers returning to a state and
  // leaving die again.
  for (const char* on : {"walk", "search", "attack", "die", "idle", "walk"}) {
    SetAnimate(a, flags, on);
    RunFor(world, 0.5f);
    EXPECT_EQ(a.currentStateName(), on);
  }
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(ControllerAssets, DogShowsItsStunOnlyWhileNoOtherFlagIsOn) {
  RegisterAnimComponents();
  World world;
  InstallAnimSystem(world);
  LogCapture log;
  GameObject* d = MakeFigure(world, "Dog", {"Rig", "Rig/Body", "Rig/Body/Head", "Rig/Body/Tail", "Rig/LegFL", "Rig/LegFR", "Rig/LegBL", "Rig/LegBR"});
  Animator& a = *d->GetComponent<Animator>();
  // Leaves out "die", so SetAnimate turns off only these five.
  const std::vector<std::string> flags = {"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"};
  SetAnimate(a, flags, "isWalking");
  RunFor(world, 0.5f);
  EXPECT_EQ(a.currentStateName(), "isWalking");
  SetAnimate(a, flags, "die");  // the stun: the five off, "die" on
  RunFor(world, 0.5f);
  EXPECT_EQ(a.currentStateName(), "die");
  SetAnimate(a, flags, "isWalking");  // "die" stays set from here on
  RunFor(world, 0.5f);
  // Both "die" and "isWalking" are on at this point, and walking has to win.
  EXPECT_EQ(a.currentStateName(), "isWalking");
  EXPECT_TRUE(a.GetBool("die"));
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(ControllerAssets, HandTakesEachPoseAndFallsBackWhenNoneIsSet) {
  RegisterAnimComponents();
  World world;
  InstallAnimSystem(world);
  LogCapture log;
  GameObject* h = MakeFigure(world, "Hand", {"Pose"});
  Animator& a = *h->GetComponent<Animator>();
  const std::vector<std::string> flags = {"pistol", "keypos", "sawpos", "wood"};
  for (const char* on : {"pistol", "keypos", "sawpos", "wood"}) {
    SetAnimate(a, flags, on);
    RunFor(world, 0.3f);
    EXPECT_EQ(a.currentStateName(), on);
  }
  // Wood is the only flag left on by the loop, so clearing it leaves none set.
  a.SetBool("wood", false);
  RunFor(world, 0.3f);
  EXPECT_EQ(a.currentStateName(), "hold");
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(ControllerAssets, PassTheAssetCheck) {
  RegisterAnimComponents();
  World world;
  for (const char* path : {"Anim/Human", "Anim/Dog", "Anim/Hand"}) {
    const nlohmann::json* data = world.resources().Load(path);
    // Stops the test on a missing resource, since the next line dereferences the pointer.
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(SceneLoader::Validate(world, *data, path, false), 0) << path;
  }
}
