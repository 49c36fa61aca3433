#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>

#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "tests/support/PlatformTable.h"
#include "util/Log.h"

using namespace Quorlane::Engine;
using namespace Quorlane::Engine::Sdl;
using Quorlane::Libraries::LogCapture;

namespace {

// SDL_mixer on the dummy driver, which plays in real time without a device. The clips
// are the game's own; the tests never wait for one to end.
class SdlAudio : public ::testing::Test {
 protected:
  SdlAudio() : platform(PlatformSettings()), audio(SdlAudioOutput::Settings{"dummy"}) {}

  static Headless::HeadlessPlatform::Settings PlatformSettings() {
    Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = std::filesystem::temp_directory_path() / "glimmer-sdl-audio";
    settings.assetsFolder = GLIMMER_ASSETS_DIR;
    return settings;
  }

  Headless::HeadlessPlatform platform;
  SdlAudioOutput audio;
  ScopedPlatform withSound{
      Quorlane::Testing::InstalledWith([this](auto& table) { table.audio = &audio; })};
};

const AudioClip Music{"Audio/Music", 0.0f};
const AudioClip Click{"Audio/Click", 0.0f};

TEST_F(SdlAudio, AVoicePlaysAtItsVolumeUntilStopped) {
  ASSERT_TRUE(audio.IsOpen());
  EXPECT_EQ(audio.DriverName(), "dummy");
  const VoiceId voice = audio.Play(Music, 0.5f, true);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.ChannelVolume(audio.ChannelOf(voice)), 64);

  audio.SetVolume(voice, 0.0f);
  EXPECT_EQ(audio.ChannelVolume(audio.ChannelOf(voice)), 0);
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(SdlAudio, EverySourceHasItsOwnChannelAndNeverOverlapsItself) {
  Scene scene;
  UiObject& object = scene.CreateObject("Sounds");
  auto& click = object.AddComponent<AudioSource>();
  click.SetClip(Click);
  auto& music = object.AddComponent<AudioSource>();
  music.SetClip(Music);
  music.SetLoop(true);

  music.Play();
  click.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(click.IsPlaying());
  EXPECT_EQ(Mix_Playing(-1), 2) << "two sources mix";

  click.Play();
  click.Play();
  EXPECT_EQ(Mix_Playing(-1), 2) << "a restarted source keeps one voice";

  object.SetActive(false);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudio, AMissingClipIsLoggedOnceAndStaysSilent) {
  LogCapture log;
  EXPECT_EQ(audio.Play({"Audio/NoSuchClip", 0.0f}, 1.0f, false), 0u);
  EXPECT_EQ(audio.Play({"Audio/NoSuchClip", 0.0f}, 1.0f, false), 0u);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(SdlAudio, ManyVoicesAtOnceGetMoreChannels) {
  std::vector<VoiceId> voices;
  for (int i = 0; i < 40; ++i)
    voices.push_back(audio.Play(Music, 1.0f, true));
  for (const VoiceId voice : voices)
    EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(Mix_Playing(-1), 40);
}

}  // namespace
