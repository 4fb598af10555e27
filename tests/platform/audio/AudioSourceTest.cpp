/*
 * Drives audio sources against a backend that plays nothing but records which clips sound and how
 * loud, so timing and mixing can be checked without a device. The fixture installs the audio
 * system, adds three synthetic tones and hands out sources on fresh objects. Calls such as Play
 * and Stop change the state at once, while world.step advances playback time and updates the
 * gains. Expected times are therefore worked out in 0.02 s frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "audio/AudioComponents.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/NullAudioBackend.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "core/World.h"

using namespace dh;
using nlohmann::json;

namespace audiotest {
// A walker with a list of step sounds in its data, as the player's controller has.
class Walker : public Component {
  DH_COMPONENT(Walker, Component)
 public:
  std::vector<AudioClip> steps;
  AudioClip land;
  // The index must lie within steps, and the object must carry an AudioSource.
  void Step(int n) { gameObject().GetComponent<AudioSource>()->PlayOneShot(steps[static_cast<size_t>(n)]); }
};
DH_REFLECT(Walker) { t.Field("steps", &Walker::steps).Field("land", &Walker::land); }
}  // namespace audiotest

namespace {

std::shared_ptr<AudioClipData> Tone(const char* name, float seconds) {
  auto c = std::make_shared<AudioClipData>();
  c->name = name;
  // At 1000 samples per second the sample count equals the length in milliseconds: 0.1 s gives 100
  // samples.
  c->sampleRate = 1000;
  c->samples.assign(static_cast<size_t>(seconds * 1000), 1000);
  return c;
}

struct AudioTest : ::testing::Test {
  AudioTest() {
    RegisterAudioComponents();
    audio = &AudioSystem::Install(world);
    // An empty catalog leaves the three tones below as the only known names, so "nothing" is truly
    // unknown.
    audio->clips().SetCatalog(json{{"clips", json::object()}});
    audio->clips().Add(Tone("one", 1.0f));
    audio->clips().Add(Tone("blip", 0.1f));
    audio->clips().Add(Tone("hum", 0.5f));
    // The cast is unchecked and relies on this world's audio system having the null backend.
    null = static_cast<NullAudioBackend*>(&audio->backend());
  }
  // A source on a new object; not playing on awake unless asked.
  AudioSource* Source(const char* clip, bool playOnAwake = false, Vec3 at = {}) {
    GameObject* go = world.CreateGameObject(std::string("src_") + clip);
    go->transform().SetPosition(at);
    // The object is switched off while the component is added and set up, so it awakes with its
    // clip and playOnAwake already in place. Added to an active object, the source would awake
    // before these fields were set.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = AudioClip(clip);
    s->playOnAwake = playOnAwake;
    go->SetActive(true);
    return s;
  }
  void Run(float seconds) {
    // Rounded to whole frames: 0.3 s is 15 steps.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) world.step(0.02f);
  }
  World world{WorldConfig{"", true, 1}};
  AudioSystem* audio = nullptr;
  NullAudioBackend* null = nullptr;
};

}  // namespace

TEST_F(AudioTest, PlayRunsToTheEndLoopKeepsGoingRestartRewinds) {
  AudioSource* s = Source("one");
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  world.step(0.02f);  // started this frame: still at 0
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(null->IsSounding("one"));
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Run(0.5f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  s->Play();  // restart
  world.step(0.02f);
  // A restart takes effect from 0, and like a first play its first step does not advance the time.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Run(0.96f);
  EXPECT_TRUE(s->isPlaying());
  // Three more steps take the time from 0.96 to 1.02, beyond the clip's end.
  Run(0.06f);  // past 1 s
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(null->IsSounding("one"));
  EXPECT_EQ(audio->voiceCount(), 0);

  s->loop = true;
  s->Play();
  Run(2.3f);
  EXPECT_TRUE(s->isPlaying());
  // 2.3 s is 115 steps, of which the first only starts the clip: 114 * 0.02 = 2.28.
  EXPECT_NEAR(s->time(), 0.28f, 1e-3f);  // 2.28 s into a 1 s loop
  // The first play, the restart and the looped play. Wrapping round does not count as a start.
  EXPECT_EQ(null->CountStarts("one"), 3);
}

TEST_F(AudioTest, OneShotsLayerOverTheMainClipAndStopEndsAll) {
  AudioSource* s = Source("one");
  s->Play();
  s->PlayOneShot(AudioClip("blip"), 0.5f);
  s->PlayOneShot(AudioClip("blip"));
  world.step(0.02f);
  EXPECT_EQ(audio->voiceCount(), 3);
  // Two blips sound at different volumes; the gain reported is that of the second, at full volume.
  EXPECT_NEAR(null->GainOf("blip"), 1.0f, 1e-5f);
  Run(0.2f);  // the blips are over, the main clip goes on
  EXPECT_EQ(audio->voiceCount(), 1);
  EXPECT_EQ(null->CountStarts("blip"), 2);
  s->PlayOneShot(AudioClip("blip"));
  // No step lies between this one-shot and Stop, so a sound that was only just requested must be
  // ended too.
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0);
  EXPECT_EQ(null->soundingCount(), 0);
}

TEST_F(AudioTest, OneShotAloneCountsAsPlayingUntilItEnds) {
  AudioSource* s = Source("one");
  s->PlayOneShot(AudioClip("blip"));
  world.step(0.02f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);  // no main clip
  // The blip lasts 0.1 s, and six steps bring it to 0.12.
  Run(0.12f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheTime) {
  AudioSource* s = Source("one");
  s->Play();
  Run(0.3f);
  s->Pause();
  Run(0.5f);
  EXPECT_FALSE(s->isPlaying());
  // 15 steps, the first at 0, make 14 * 0.02 = 0.28. The 0.5 s spent paused adds nothing.
  EXPECT_NEAR(s->time(), 0.28f, 1e-4f);
  EXPECT_EQ(null->soundingCount(), 0);
  s->UnPause();
  Run(0.2f);
  EXPECT_TRUE(s->isPlaying());
  // Resuming loses no frame, unlike a fresh play: all ten steps count, so 0.28 + 0.2 = 0.48.
  EXPECT_NEAR(s->time(), 0.48f, 1e-4f);
}

TEST_F(AudioTest, PlayOnAwakePlaysOnEveryEnableAndDisableSilences) {
  AudioSource* s = Source("hum", true);
  world.step(0.02f);
  EXPECT_TRUE(s->isPlaying());
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(null->soundingCount(), 0);
  s->gameObject().SetActive(true);
  // Read straight after enabling: playback is on before the next step.
  EXPECT_TRUE(s->isPlaying());
  world.Destroy(&s->gameObject());
  world.step(0.02f);
  EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioTest, SoundPrefabPlaysAsItIsInstantiated) {
  world.resources().Add("Sound/doorOpen", json::parse(R"({"name": "doorOpen", "components": [
    {"type": "AudioSource", "clip": "one", "spatialBlend": 1, "volume": 0.5}]})"));
  // The data does not mention playOnAwake, so this also shows that it is on by default. The name
  // differs from the resource in case.
  GameObject* go = world.Instantiate("sound/dooropen", Vec3(0, 0, 1), Quat::identity());
  ASSERT_NE(go, nullptr);
  world.step(0.02f);
  EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying());
  // Just the source volume: the test creates no listener or camera to be far from.
  EXPECT_NEAR(null->GainOf("one"), 0.5f, 1e-5f);
}

TEST_F(AudioTest, VolumeMuteAndTheGameSoundSetting) {
  AudioSource* s = Source("hum");
  s->loop = true;
  s->Play();
  GameObject* cam = world.CreateGameObject("cam");
  AudioListener* ears = cam->AddComponent<AudioListener>();
  struct Case {
    const char* what;
    std::function<void()> act;
    float gain;
  };
  // Each row changes the state left by the one before. Volume stays at 3, held to 1, from the
  // third row on, so the later gains come from the master volume and mutes alone.
  const std::vector<Case> cases = {
      {"full", [] {}, 1.0f},
      {"source volume (the footstep loop's switch)", [&] { s->volume = 0; }, 0.0f},
      {"out of range is held to range", [&] { s->volume = 3; }, 1.0f},
      {"source mute", [&] { s->mute = true; }, 0.0f},
      {"master volume", [&] { s->mute = false; ears->SetVolume(0.25f); }, 0.25f},
      {"global mute keeps the volume", [&] { ears->ToggleMute(); }, 0.0f},
      {"unmute", [&] { ears->SetMuted(false); }, 0.25f},
  };
  for (const Case& c : cases) {
    c.act();
    world.step(0.02f);
    EXPECT_NEAR(null->GainOf("hum"), c.gain, 1e-5f) << c.what;
    EXPECT_TRUE(s->isPlaying()) << c.what;  // silent is not stopped
  }
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.25f);
}

TEST_F(AudioTest, DistanceAndSideFromTheListener) {
  GameObject* cam = world.CreateGameObject("cam");
  cam->AddComponent<AudioListener>();
  cam->transform().SetRotation(Quat::Euler(0, 90, 0));  // looking along +X: its right is -Z
  AudioSource* s = Source("hum");
  s->loop = true;
  s->spatialBlend = 1;
  s->minDistance = 2;
  s->maxDistance = 20;
  s->Play();
  struct Case {
    Vec3 at;
    AudioRolloffMode mode;
    float blend, left, right;
  };
  // Logarithmic gain is minDistance / distance, held between the two limits; linear at 11 gives 1
  // - 9 / 18 = 0.5. In the half 2D row, distance gain and side are blended separately: the gain is
  // (1 + 0.5) / 2 = 0.75, and the right ear keeps half of that, 0.375.
  const std::vector<Case> cases = {
      {{1, 0, 0}, AudioRolloffMode::Logarithmic, 1, 1, 1},              // inside minDistance, ahead
      {{8, 0, 0}, AudioRolloffMode::Logarithmic, 1, 0.25f, 0.25f},      // 2 / 8
      {{100, 0, 0}, AudioRolloffMode::Logarithmic, 1, 0.1f, 0.1f},      // held at 2 / 20
      {{11, 0, 0}, AudioRolloffMode::Linear, 1, 0.5f, 0.5f},            // half way from 2 to 20
      {{30, 0, 0}, AudioRolloffMode::Linear, 1, 0, 0},
      {{0, 0, -4}, AudioRolloffMode::Logarithmic, 1, 0, 0.5f},          // on its right
      {{0, 0, 4}, AudioRolloffMode::Logarithmic, 1, 0.5f, 0},           // on its left
      {{0, 0, 4}, AudioRolloffMode::Logarithmic, 0.5f, 0.75f, 0.375f},  // half 2D
      {{0, 0, 4}, AudioRolloffMode::Logarithmic, 0, 1, 1},              // 2D: position ignored
  };
  for (const Case& c : cases) {
    s->transform().SetPosition(c.at);
    s->rolloffMode = c.mode;
    s->spatialBlend = c.blend;
    world.step(0.02f);
    int slot = -1;
    // Finds whichever backend slot the hum is in. It is the only source here, so at most one slot
    // holds a clip.
    for (int i = 0; i < AudioBackend::kMaxVoices; ++i)
      if (null->slot(i).clip) slot = i;
    // Without a sounding slot the index would be -1, so the test stops before using it.
    ASSERT_GE(slot, 0);
    EXPECT_NEAR(null->slot(slot).left, c.left, 1e-4f) << c.at.x << "," << c.at.z << " blend " << c.blend;
    EXPECT_NEAR(null->slot(slot).right, c.right, 1e-4f) << c.at.x << "," << c.at.z << " blend " << c.blend;
  }
}

TEST_F(AudioTest, MainCameraHearsWhenNoListenerIsEnabled) {
  GameObject* cam = world.CreateGameObject("cam");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3(0, 0, 10));
  AudioSource* s = Source("hum");
  s->loop = true;
  s->spatialBlend = 1;
  s->Play();
  world.step(0.02f);
  // With no listener component the tagged camera is the hearing point, 10 units from the source at
  // the default minimum distance of 1.
  EXPECT_NEAR(null->GainOf("hum"), 0.1f, 1e-4f);  // 1 / 10
}

TEST_F(AudioTest, PausedSystemOrLostFocusHoldsEveryVoice) {
  AudioSource* s = Source("one");
  s->Play();
  Run(0.2f);
  audio->SetPaused(true);
  Run(0.4f);
  // Ten steps before the pause give 9 * 0.02 = 0.18, and the paused 0.4 s leave it there.
  EXPECT_NEAR(s->time(), 0.18f, 1e-4f);
  EXPECT_EQ(null->soundingCount(), 0);
  audio->SetPaused(false);
  // Focus is lost before the next step, so one hold passes straight to the other and the voice
  // gets no frame to advance in.
  world.app().SetFocused(false);
  Run(0.4f);
  EXPECT_NEAR(s->time(), 0.18f, 1e-4f);
  world.app().SetFocused(true);
  Run(0.2f);
  // Both holds are lifted, and the ten steps add a full 0.2 s to the 0.18.
  EXPECT_NEAR(s->time(), 0.38f, 1e-4f);
  EXPECT_EQ(null->soundingCount(), 1);
}

TEST_F(AudioTest, AFullMixerDropsTheOldestOneShotNotALoop) {
  AudioSource* loopSrc = Source("hum");
  loopSrc->loop = true;
  loopSrc->Play();
  AudioSource* s = Source("one");
  // With the loop already playing, this asks for six voices more than the mixer has. The loop is
  // the oldest voice of all, so dropping purely by age would silence it.
  for (int i = 0; i < AudioBackend::kMaxVoices + 5; ++i) s->PlayOneShot(AudioClip("one"));
  EXPECT_EQ(audio->voiceCount(), AudioBackend::kMaxVoices);
  EXPECT_TRUE(loopSrc->isPlaying());
}

TEST_F(AudioTest, UnknownClipIsLoggedOnceAndSilent) {
  LogCapture log;
  AudioSource* s = Source("nothing");
  s->Play();
  s->Play();
  s->PlayOneShot(AudioClip("nothing"));
  world.step(0.02f);
  EXPECT_FALSE(s->isPlaying());
  // Three attempts through two different calls share one error for the same name.
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(log.HasError("no sound named 'nothing'"));
}

TEST_F(AudioTest, ClipNamesIgnoreFoldersAndCase) {
  AudioSource* s = Source("Audio/ONE");
  s->Play();
  world.step(0.02f);
  EXPECT_TRUE(null->IsSounding("one"));
  // Played at a point, with no source of its own. The folder part is dropped here as well.
  audio->PlayClipAtPoint(audio->clips().Get("Sound/blip"), Vec3(0, 0, 0));
  world.step(0.02f);
  EXPECT_TRUE(null->IsSounding("blip"));
}

TEST_F(AudioTest, SourceDataIsCheckedOnLoad) {
  LogCapture log;
  // Three faulty fields in one component: all must be reported, so loading cannot stop at the
  // first.
  world.scenes().AddScene("s", json::parse(R"({"objects": [
    {"name": "a", "components": [{"type": "AudioSource", "clip": 5, "volume": 2, "rolloffMode": "cubic"}]}]})"));
  world.scenes().LoadScene("s");
  world.step(0.02f);
  EXPECT_TRUE(log.HasError("expected a sound name"));
  EXPECT_TRUE(log.HasError("expected a number from 0"));
  EXPECT_TRUE(log.HasError("expected \"logarithmic\" or \"linear\""));
}

TEST_F(AudioTest, ClipListsInComponentDataPlayThroughTheSource) {
  // The type has to be known before the scene is loaded, since the JSON refers to it by name.
  audiotest::Walker::StaticType();
  world.scenes().AddScene("s", json::parse(R"({"objects": [{"name": "p", "components": [
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "Walker", "steps": ["blip", "Audio/one", "hum"], "land": null}]}]})"));
  world.scenes().LoadScene("s");
  world.step(0.02f);
  auto* w = world.Find("p")->GetComponent<audiotest::Walker>();
  ASSERT_EQ(w->steps.size(), 3u);
  // A null in the data gives an empty clip, not an error.
  EXPECT_TRUE(w->land.empty());
  // The list is now hum, one, blip. Steps 0 and 1 therefore play hum and one, which shows that
  // each clip moves with its element and does not stay tied to the position it was loaded at.
  std::swap(w->steps[0], w->steps[2]);
  w->Step(0);
  w->Step(1);
  world.step(0.02f);
  EXPECT_TRUE(null->IsSounding("hum"));
  EXPECT_TRUE(null->IsSounding("one"));
  EXPECT_FALSE(null->IsSounding("blip"));
}

namespace {

// The clip is made when the source awakes: a first play in the middle of a game does not
// synthesise inside its frame. Taking the recipe away after the awake proves it.
TEST_F(AudioTest, ASourcesClipIsMadeWhenItAwakesNotWhenItFirstPlays) {
  audio->clips().SetCatalog(json::parse(R"({"clips": {
    "creak": {"length": 0.2, "layers": [{"kind": "tone", "freq": 220}]}}})"));
  // The helper enables the object before it returns, so the awake happens here, while the recipe
  // still exists.
  AudioSource* s = Source("creak");
  // Replacing the catalog must not discard clips already made. If synthesis waited for Play, the
  // name would now be unknown and the source silent.
  audio->clips().SetCatalog(json{{"clips", json::object()}});
  s->Play();
  world.step(0.02f);
  EXPECT_TRUE(null->IsSounding("creak"));
}

}  // namespace
