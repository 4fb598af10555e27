// The SDL2_mixer backend on SDL's dummy audio driver: a real mixer and audio thread, no
// sound card.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/AudioComponents.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/sdl/SdlAudio.h"
#include "audio/sdl/SdlMixerBackend.h"
#include "core/Log.h"
#include "core/World.h"

using namespace dh;

namespace {

struct DummyDriver : ::testing::Environment {
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new DummyDriver);

std::shared_ptr<const AudioClipData> Clip(const char* name, float seconds) {
  auto c = std::make_shared<AudioClipData>();
  c->name = name;
  c->sampleRate = 22050;
  c->samples.resize(static_cast<size_t>(seconds * 22050));
  for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  return c;
}

}  // namespace

TEST(SdlMixerBackend, PlaysStopsAndSetsChannelGains) {
  std::string error;
  auto b = SdlMixerBackend::Open(error);
  ASSERT_TRUE(b) << error;
  EXPECT_GT(b->deviceRate(), 0);
  auto clip = Clip("c", 0.2f);
  b->Start(3, clip, false, 0, 1);
  EXPECT_TRUE(Mix_Playing(3));
  EXPECT_EQ(Mix_Volume(3, -1), 0);  // silent until told how loud
  b->SetGains(3, 0.5f, 0.25f);
  EXPECT_EQ(Mix_Volume(3, -1), 64);
  // The mixer stamps a pause with SDL's tick count, which reads 0 in the first millisecond.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  b->SetPaused(3, true);
  EXPECT_TRUE(Mix_Paused(3));
  b->SetPaused(3, false);
  b->Stop(3);
  EXPECT_FALSE(Mix_Playing(3));

  // Each pitch converts once; the same clip at the same pitch reuses its chunk.
  b->Start(4, clip, true, 0, 1);
  b->Start(5, clip, false, 0, 1.5f);
  b->Start(6, clip, false, 0.1f, 1);  // part way in: a view, no new chunk
  EXPECT_EQ(b->cachedChunks(), 2u);
  EXPECT_TRUE(Mix_Playing(4) && Mix_Playing(5) && Mix_Playing(6));
  // A short one-shot runs out on the audio thread; the loop does not.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_FALSE(Mix_Playing(6));
  EXPECT_TRUE(Mix_Playing(4));
}

TEST(SdlMixerBackend, InstallSdlAudioDrivesSourcesThroughTheMixer) {
  RegisterAudioComponents();
  World world{WorldConfig{"", true, 1}};
  ASSERT_TRUE(InstallSdlAudio(world));
  AudioSystem* audio = world.Get<AudioSystem>();
  EXPECT_STREQ(audio->backend().name(), "SDL2_mixer");
  GameObject* go = world.CreateGameObject("radio");
  auto* s = go->AddComponent<AudioSource>();
  s->clip = AudioClip("radio");
  s->loop = true;
  s->Play();
  world.step(0.02f);
  ASSERT_TRUE(s->isPlaying());
  int playing = 0;
  for (int ch = 0; ch < AudioBackend::kMaxVoices; ++ch) playing += Mix_Playing(ch) ? 1 : 0;
  EXPECT_EQ(playing, 1);
  s->Stop();
  playing = 0;
  for (int ch = 0; ch < AudioBackend::kMaxVoices; ++ch) playing += Mix_Playing(ch) ? 1 : 0;
  EXPECT_EQ(playing, 0);
}
