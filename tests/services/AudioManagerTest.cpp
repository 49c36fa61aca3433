/*
 * Runs an AudioManager in a headless scene and checks from the recorded audio output which clips
 * begin to play. A case calls Start, which writes the two switches into the game state and then
 * runs the manager's first frame, since start-up decides what happens to the music. Cases about
 * single sounds clear the record afterwards, so that the music begun at start-up does not count,
 * then trigger sounds and compare the clips played. Volumes and the playing state are read from
 * the sources themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/ui/AudioSource.h"
#include "services/AudioManager.h"

namespace Quorlane::Testing {
namespace {

using Assets::Scripts::Manager::AudioManager;
using Engine::AudioSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Record = Engine::Headless::RecordingAudioOutput::Record;
using Action = Engine::Headless::RecordingAudioOutput::Action;

// Every source on an object of its own, its clip named after the manager's field; the
// music loops and none starts by itself.
class AudioManagerTest : public ServicesFixture {
 protected:
  AudioManagerTest() {
    audio.MusicAudioSource = &Source("MusicAudioSource", true);
    audio.Click = &Source("Click");
    audio.GameWin = &Source("GameWin");
    audio.Hint = &Source("Hint");
    for (int i = 0; i < 5; ++i)
      audio.Letters.push_back(&Source("Letters[" + std::to_string(i) + "]"));
    audio.PlaceLetter = &Source("PlaceLetter");
    audio.Coin = &Source("Coin");
    audio.SlideIn = &Source("SlideIn");
    audio.SlideOut = &Source("SlideOut");
    audio.WordAlreadyFound = &Source("WordAlreadyFound");
    audio.WordInvalid = &Source("WordInvalid");
    audio.WordValid = &Source("WordValid");
  }

  // Object and clip share one name, so the list from Played() reads as a list of the manager's
  // fields.
  AudioSource& Source(const std::string& clip, bool loop = false) {
    auto& source = scene.CreateObject(clip, &root).AddComponent<AudioSource>();
    source.SetClip(Engine::AudioClip{clip, 1.0f});
    source.SetLoop(loop);
    return source;
  }

  // The switches have to be written before the frame runs, because the manager's start-up acts on
  // the values it finds then.
  void Start(bool sound, bool music) {
    State().Sound = sound;
    State().Music = music;
    driver.RunFrame(FrameTime);
  }

  std::vector<std::string> Played() { return platform.Audio().PlayedClips(); }

  // Created by a member initialiser, so it exists before the constructor's body fills its sources.
  AudioManager& audio = root.AddComponent<AudioManager>();
};

TEST_F(AudioManagerTest, SoundOffAtStartUpKeepsTheMusicSilentForTheRun) {
  Start(false, true);
  // Both ways of turning the music on are tried after a silent start-up: neither the state's
  // switch nor UpdateMusic starts a source that was not started then.
  State().Sound = true;
  audio.UpdateMusic(true);
  driver.RunFrames(10, FrameTime);

  EXPECT_FALSE(audio.MusicAudioSource->IsPlaying());
  EXPECT_THAT(Played(), IsEmpty());
}

// The music source runs at volume 0 while music is off, so switching is a volume change from 0 to
// 0.4 and back. The single entry in Played() at the end shows that the clip was not started again.
TEST_F(AudioManagerTest, MusicOffPlaysAtZeroAndTurningItOnRaisesTheVolumeWithoutRestart) {
  Start(true, false);
  ASSERT_THAT(Played(), ElementsAre("MusicAudioSource"));
  EXPECT_FLOAT_EQ(audio.MusicAudioSource->Volume(), 0.0f);

  audio.UpdateMusic(true);
  EXPECT_FLOAT_EQ(audio.MusicAudioSource->Volume(), 0.4f);
  audio.UpdateMusic(false);
  EXPECT_FLOAT_EQ(audio.MusicAudioSource->Volume(), 0.0f);
  EXPECT_THAT(Played(), ElementsAre("MusicAudioSource"));
  EXPECT_TRUE(audio.MusicAudioSource->IsPlaying());
}

TEST_F(AudioManagerTest, StartUpSetsTheWinVolume) {
  Start(true, true);
  EXPECT_FLOAT_EQ(audio.GameWin->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(audio.MusicAudioSource->Volume(), 0.4f);
}

TEST_F(AudioManagerTest, EachOperationPlaysItsOwnSourceAndSoundOffGatesEveryOne) {
  Start(true, true);
  platform.Audio().Clear();
  // ElementsAre compares in order, so the expected list below must follow the order of these
  // calls. The two sounds that take a delay get 0 and therefore need no frame to be heard.
  const auto playAll = [this] {
    audio.PlayClick();
    audio.PlayGameWin();
    audio.PlayHint();
    audio.PlayPlaceLetter(0.0f);
    audio.PlayCoin(0.0f);
    audio.PlaySlideIn();
    audio.PlaySlideOut();
    audio.PlayValidWord();
    audio.PlayWordAlreadyFound();
    audio.PlayInvalidWord();
    audio.PlayLetterSelect(0);
  };
  playAll();
  EXPECT_THAT(Played(),
              ElementsAre("Click", "GameWin", "Hint", "PlaceLetter", "Coin", "SlideIn", "SlideOut",
                          "WordValid", "WordAlreadyFound", "WordInvalid", "Letters[0]"));

  platform.Audio().Clear();
  State().Sound = false;
  playAll();
  // The frames give a sound that was merely postponed the chance to show up before the record is
  // checked.
  driver.RunFrames(2, FrameTime);
  EXPECT_THAT(Played(), IsEmpty());
  EXPECT_TRUE(audio.MusicAudioSource->IsPlaying()) << "the switch stops nothing";
}

// The index is taken modulo the five letter sounds: 5 plays number 0 again and 6 plays number 1.
TEST_F(AudioManagerTest, LetterSelectWrapsAroundTheLetterSounds) {
  Start(true, true);
  platform.Audio().Clear();
  for (int index = 0; index < 7; ++index)
    audio.PlayLetterSelect(index);
  EXPECT_THAT(Played(), ElementsAre("Letters[0]", "Letters[1]", "Letters[2]", "Letters[3]",
                                    "Letters[4]", "Letters[0]", "Letters[1]"));
}

TEST_F(AudioManagerTest, ADelayedPlaceLetterWaitsItsDelay) {
  Start(true, true);
  platform.Audio().Clear();
  // The delay is in milliseconds while frames are in seconds: after 0.2 s there are 50 ms left,
  // and the 0.05 s frame uses them up.
  audio.PlayPlaceLetter(250.0f);
  driver.RunFrame(0.2f);
  EXPECT_THAT(Played(), IsEmpty());
  driver.RunFrame(0.05f);
  EXPECT_THAT(Played(), ElementsAre("PlaceLetter"));
}

TEST_F(AudioManagerTest, APlaceLetterIsSkippedWhenSoundGoesOffDuringItsWait) {
  Start(true, true);
  platform.Audio().Clear();
  audio.PlayPlaceLetter(250.0f);
  driver.RunFrame(0.1f);
  // The switch is looked at again when the wait ends. It goes off at 0.1 s, and the frames below
  // run to 0.6 s, well past the 0.25 s delay.
  State().Sound = false;
  driver.RunFrames(5, 0.1f);
  EXPECT_THAT(Played(), IsEmpty());
}

// Rounding 0.9 up to 1 ms would leave the record empty here, since no frame runs after the call.
TEST_F(AudioManagerTest, AFractionalDelayIsTruncated) {
  Start(true, true);
  platform.Audio().Clear();
  audio.PlayPlaceLetter(0.9f);  // waits 0 ms: plays inside the call
  EXPECT_THAT(Played(), ElementsAre("PlaceLetter"));
}

TEST_F(AudioManagerTest, ACoinLandingAgainRestartsItsOneVoice) {
  Start(true, true);
  platform.Audio().Clear();
  audio.PlayCoin(0.0f);
  driver.RunFrame(0.1f);
  audio.PlayCoin(0.0f);

  std::vector<Action> actions;
  // The Stop between the two Plays comes from the second call, which cuts off the coin still
  // sounding. Clearing the record did not stop the music, which is why it still counts among the
  // playing voices.
  for (const Record& record : platform.Audio().Records()) {
    if (record.clip == "Coin")
      actions.push_back(record.action);
  }
  EXPECT_THAT(actions, ElementsAre(Action::Play, Action::Stop, Action::Play));
  EXPECT_EQ(platform.Audio().PlayingCount(), 2) << "the music and one coin";
}

TEST_F(AudioManagerTest, ADelayedSoundWhoseSourceIsGoneDoesNothing) {
  Start(true, true);
  platform.Audio().Clear();
  audio.PlayPlaceLetter(100.0f);
  // The source goes while the sound is waiting, so the manager has to notice its absence when the
  // 100 ms are over, within the three frames that follow.
  audio.PlaceLetter->Object().Destroy();
  driver.RunFrames(3, 0.1f);
  EXPECT_THAT(Played(), IsEmpty());
}

}  // namespace
}  // namespace Quorlane::Testing
