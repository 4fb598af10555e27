// The enemies' resources load clean with every game class known: the three figures (agent,
// kinematic body, solid body and stun trigger, step loop, animator, catch camera) and the sound
// objects of a catch, each on a clip the sound catalogue has.
#include <gtest/gtest.h>

#include <string>

#include "EnemyFixture.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "core/SceneLoader.h"
#include "nav/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"

namespace enemytest {
namespace {

const char* const kSounds[] = {"sound/kickSound",
                               "sound/deadman",
                               "soundHuman/SoundGrannyLaught2",
                               "soundHuman/SoundGrandpaLaught1",
                               "soundHuman/SoundGrannyLaught1",
                               "sound/soundDogAttack"};

TEST(EnemyResources, FiguresAndSoundsValidate) {
  EnemyWorld w;
  for (const char* path : {"Enemies/GrandMA", "Enemies/GrandPA", "Enemies/DogGrandPa"}) {
    const Json* data = w.world.resources().Load(path);
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(dh::SceneLoader::Validate(w.world, *data, path, false), 0) << path;
  }
  dh::AudioSystem* audio = w.world.Get<dh::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  for (const char* path : kSounds) {
    const Json* data = w.world.resources().Load(path);
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(dh::SceneLoader::Validate(w.world, *data, path, false), 0) << path;
    const std::string clip = (*data)["components"][0]["clip"].get<std::string>();
    EXPECT_TRUE(audio->clips().Has(clip)) << path << ": " << clip;
  }
}

TEST(EnemyResources, EachFigureCarriesWhatItsControllerUses) {
  struct Figure {
    const char* prefab;
    const char* camera;
    const char* stepClip;
    const char* flag;  // one of its animator's flags
  };
  const Figure kFigures[] = {{"Enemies/GrandMA", "CameraGrandMA", "stepGranny", "search"},
                             {"Enemies/GrandPA", "CameraGrandPA", "stepGrandpa", "search"},
                             {"Enemies/DogGrandPa", "CameraDogPA", "stepDog", "isEat"}};
  for (const Figure& f : kFigures) {
    SCOPED_TRACE(f.prefab);
    dh::LogCapture log;
    EnemyWorld w;
    w.Load("figure", Json::array({Floor({0, 0, 0}, {10, 0.2f, 10}), Enemy(f.prefab, {})}));
    dh::GameObject* e = w.world.FindWithTag("Bot");
    ASSERT_NE(e, nullptr);
    auto* agent = e->GetComponent<dh::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->isOnNavMesh());
    auto* body = e->GetComponent<dh::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    std::vector<dh::Collider*> colliders;
    e->GetComponents(colliders);
    int triggers = 0, solids = 0;
    for (dh::Collider* c : colliders) (c->isTrigger() ? triggers : solids)++;
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(solids, 1);
    auto* step = e->GetComponent<dh::AudioSource>();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->clip.name(), f.stepClip);
    EXPECT_TRUE(w.world.Get<dh::AudioSystem>()->clips().Has(step->clip.name()));
    EXPECT_TRUE(step->loop);
    auto* animator = e->GetComponentInChildren<dh::Animator>();
    ASSERT_NE(animator, nullptr);
    animator->SetBool(f.flag, true);
    EXPECT_TRUE(animator->GetBool(f.flag));
    // The catch camera is kept switched off, with a kinematic body until a kick lets it go.
    dh::GameObject* camera = w.world.FindIncludingInactive(f.camera);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_NE(camera->GetComponent<dh::Camera>(), nullptr);
    ASSERT_NE(camera->GetComponent<dh::Rigidbody>(), nullptr);
    EXPECT_TRUE(camera->GetComponent<dh::Rigidbody>()->isKinematic());
    // Missing scene objects are reported, but the figure itself raises nothing.
    for (const std::string& line : log.errors)
      EXPECT_EQ(line.find("Anim"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace enemytest
