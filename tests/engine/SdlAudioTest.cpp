/*
 * Checks SdlAudioOutput on a running SDL_mixer, asking both the output and the mixer's own
 * functions what is sounding. The fixture sets up a headless platform and puts the output in as
 * its audio service, so that clips can be played directly or through AudioSource components. A
 * clip's stated length decides whether it plays on a mixer channel or may use the one music
 * stream. The two later fixtures put off opening the device, to show what becomes of voices
 * started before it is ready or when it never will be.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/ResourceStore.h"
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
  SdlAudio() : SdlAudio(SdlAudioOutput::Settings{"dummy"}) {}
  explicit SdlAudio(SdlAudioOutput::Settings settings)
      : platform(PlatformSettings()), audio(std::move(settings)) {}

  static Headless::HeadlessPlatform::Settings PlatformSettings() {
    Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = std::filesystem::temp_directory_path() / "glimmer-sdl-audio";
    settings.assetsFolder = GLIMMER_ASSETS_DIR;
    return settings;
  }

  // The order of these members matters: the platform must be installed before withSound lays the
  // output over it, and audio must exist before the table points to it. They are destroyed in
  // reverse, so the table lets go of the output first.
  Headless::HeadlessPlatform platform;
  SdlAudioOutput audio;
  ScopedPlatform withSound{
      Quorlane::Testing::InstalledWith([this](auto& table) { table.audio = &audio; })};
};

// An output whose device opens after the window's first frame.
class SdlAudioOpenedLater : public SdlAudio {
 protected:
  SdlAudioOpenedLater() : SdlAudio(SdlAudioOutput::Settings{"dummy", true}) {}
};

// An output whose mixer library is not on the machine.
class SdlAudioWithoutItsMixer : public SdlAudio {
 protected:
  SdlAudioWithoutItsMixer()
      : SdlAudio(SdlAudioOutput::Settings{"dummy", true, "libglimmer-no-such-mixer.so.0"}) {}
};

// The same file as LongMusic, but with a length of zero it plays on a channel; the tests use it
// where channels are counted.
const AudioClip Music{"Audio/Music", 0.0f};
const AudioClip Click{"Audio/Click", 0.0f};
// The music as the game knows it: long enough to be streamed.
const AudioClip LongMusic{"Audio/Music", 32.0f};

// The assets folder's resources, counting the reads of each path.
class CountingResources final : public ResourceStore {
 public:
  std::string LoadText(std::string_view path) const override { return files.LoadText(path); }
  std::optional<std::vector<std::uint8_t>> TryLoadBytes(std::string_view path) const override {
    // Counted before the load, so a path that cannot be read counts as well; the map is mutable
    // because loading is const.
    ++reads[std::string(path)];
    return files.TryLoadBytes(path);
  }
  int Reads(const std::string& path) const { return reads.contains(path) ? reads.at(path) : 0; }

 private:
  AssetsFolderResources files;
  mutable std::map<std::string, int> reads;
};

TEST_F(SdlAudio, AVoicePlaysAtItsVolumeUntilStopped) {
  ASSERT_TRUE(audio.IsOpen());
  EXPECT_EQ(audio.DriverName(), "dummy");
  const VoiceId voice = audio.Play(Music, 0.5f, true);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(audio.IsPlaying(voice));
  // SDL_mixer's full volume is 128, so 0.5 gives 64.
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
  // With -1 the mixer counts the channels that are playing; the music stream is not among them.
  EXPECT_EQ(Mix_Playing(-1), 2) << "two sources mix";

  click.Play();
  click.Play();
  EXPECT_EQ(Mix_Playing(-1), 2) << "a restarted source keeps one voice";

  object.SetActive(false);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudio, AMissingClipIsLoggedOnceAndStaysSilent) {
  LogCapture log;
  // Zero means no voice; the second try fails the same way but adds no error to the log.
  EXPECT_EQ(audio.Play({"Audio/NoSuchClip", 0.0f}, 1.0f, false), 0u);
  EXPECT_EQ(audio.Play({"Audio/NoSuchClip", 0.0f}, 1.0f, false), 0u);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(SdlAudio, ManyVoicesAtOnceGetMoreChannels) {
  std::vector<VoiceId> voices;
  // Looped, so none can end before the count. SDL_mixer starts with eight channels by default, far
  // fewer than the 40 needed here.
  for (int i = 0; i < 40; ++i)
    voices.push_back(audio.Play(Music, 1.0f, true));
  for (const VoiceId voice : voices)
    EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(SdlAudio, ALongClipPlaysAsTheStreamWhileItIsFreeAndAnotherGetsAChannel) {
  const VoiceId music = audio.Play(LongMusic, 0.5f, true);
  ASSERT_NE(music, 0u);
  EXPECT_TRUE(audio.IsStreamed(music));
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_EQ(audio.ChannelOf(music), -1);
  EXPECT_EQ(Mix_Playing(-1), 0) << "not converted into a channel";
  // A volume of -1 asks for the present one without changing it.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  audio.SetVolume(music, 0.0f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);

  // The mixer plays one music stream at a time, so the same clip falls back to a channel.
  const VoiceId second = audio.Play(LongMusic, 1.0f, true);
  EXPECT_FALSE(audio.IsStreamed(second));
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_TRUE(audio.IsPlaying(music)) << "the stream's voice goes on beside it";

  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_TRUE(audio.IsPlaying(second));
  const VoiceId again = audio.Play(LongMusic, 1.0f, false);
  EXPECT_TRUE(audio.IsStreamed(again)) << "the stream is free again";
}

TEST_F(SdlAudio, ClipsAreReadWhenFirstPlayedAndOnceOnly) {
  CountingResources resources;
  ScopedPlatform counted{
      Quorlane::Testing::InstalledWith([&](auto& table) { table.resources = &resources; })};
  // These bytes hold no sound, which gives a length of zero; no clip is looked up.
  EXPECT_EQ(audio.ClipLength(std::vector<std::uint8_t>(64, 0)), 0.0f);
  EXPECT_EQ(resources.Reads("Audio/Click"), 0) << "a length is read from the bytes given";

  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(audio.Play(Click, 1.0f, false), 0u);
    const VoiceId music = audio.Play(LongMusic, 1.0f, true);
    EXPECT_TRUE(audio.IsStreamed(music));
    // Frees the stream for the next round; without it the second round's music would go to a
    // channel.
    audio.Stop(music);
  }
  EXPECT_EQ(resources.Reads("Audio/Click"), 1);
  EXPECT_EQ(resources.Reads("Audio/Music"), 1) << "the stream keeps its bytes";
  EXPECT_EQ(resources.Reads("Audio/Hint"), 0) << "a clip never played is never read";

  LogCapture log;
  EXPECT_EQ(audio.Play({"Audio/NoSuchMusic", 60.0f}, 1.0f, true), 0u);
  EXPECT_EQ(audio.Play({"Audio/NoSuchMusic", 60.0f}, 1.0f, true), 0u);
  EXPECT_EQ(log.Errors().size(), 1u) << "a missing long clip is logged once too";
  // Both reads belong to the first Play; the second one is answered from the remembered failure.
  EXPECT_EQ(resources.Reads("Audio/NoSuchMusic"), 2) << "tried as a stream and whole, once";
}

}  // namespace

TEST_F(SdlAudioOpenedLater, WhatPlaysBeforeTheDeviceOpensStartsWhenItDoes) {
  EXPECT_FALSE(audio.IsOpen());
  // A voice gets its id before there is a device, and changes made to it are kept for the opening.
  const VoiceId music = audio.Play(LongMusic, 1.0f, true);
  const VoiceId quieter = audio.Play(Click, 1.0f, true);
  const VoiceId stopped = audio.Play(Click, 1.0f, false);
  ASSERT_NE(music, 0u);
  EXPECT_NE(quieter, music);
  EXPECT_TRUE(audio.IsPlaying(music));
  audio.SetVolume(quieter, 0.5f);
  audio.Stop(stopped);
  EXPECT_FALSE(audio.IsPlaying(stopped));

  audio.Open();
  ASSERT_TRUE(audio.IsOpen());
  EXPECT_TRUE(audio.IsStreamed(music));
  // The 0.5 set while waiting holds: half of 128.
  EXPECT_EQ(audio.ChannelVolume(audio.ChannelOf(quieter)), 64);
  EXPECT_FALSE(audio.IsPlaying(stopped));
  const VoiceId after = audio.Play(Click, 1.0f, false);
  EXPECT_TRUE(audio.IsPlaying(after));
  EXPECT_NE(after, stopped);

  audio.Open();
  EXPECT_TRUE(audio.IsStreamed(music));
}

TEST_F(SdlAudioWithoutItsMixer, TheGameRunsSilentAndSaysWhy) {
  const VoiceId before = audio.Play(LongMusic, 1.0f, true);
  // Starts after the first Play, so that the single error counted below comes from Open or later.
  LogCapture log;
  audio.Open();

  EXPECT_FALSE(audio.IsOpen());
  EXPECT_FALSE(audio.IsPlaying(before)) << "what waited for the device is dropped";
  EXPECT_EQ(audio.Play(Click, 1.0f, false), 0u);
  // Calls for a dropped voice must not log anything, or the count of errors below would be higher.
  audio.SetVolume(before, 0.5f);
  audio.Stop(before);
  EXPECT_EQ(audio.ChannelVolume(0), 0);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("Audio: the mixer did not open"));
  EXPECT_TRUE(log.Contains("libglimmer-no-such-mixer.so.0")) << "the reason names the library";
}
