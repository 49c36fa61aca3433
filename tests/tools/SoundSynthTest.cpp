/*
 * Judges synthesised clips by measuring their samples: length, edges, loudness, pitch order, the
 * loop point of the music and the bytes of an encoded WAV. The effects are rendered once and
 * shared by the tests of the fixture, which only read them, while the music and WAV tests make
 * their own clips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/sounds/SoundSynth.h"

using Quorlane::Tools::Clip;
using Quorlane::Tools::SoundSynth;

namespace {

// Sign changes per second: rises with the pitch of a clean tone.
double Crossings(const Clip& clip) {
  int changes = 0;
  for (std::size_t i = 1; i < clip.Samples.size(); ++i) {
    // Zero counts as positive, so a pass from below through an exact zero is one change, not two.
    changes += (clip.Samples[i - 1] < 0) != (clip.Samples[i] < 0);
  }
  // A 440 Hz tone crosses zero about 880 times a second, so the result is near twice the pitch.
  // Dividing by the length makes clips of different lengths comparable; an empty clip would give
  // 0/0.
  return changes * static_cast<double>(clip.SampleRate) / static_cast<double>(clip.Samples.size());
}

class SoundSynthTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite, and the teardown frees the list after the last.
  static void SetUpTestSuite() { effects = new std::vector<Clip>(SoundSynth::Effects()); }
  static void TearDownTestSuite() {
    delete effects;
    effects = nullptr;
  }
  static std::vector<Clip>* effects;
};
std::vector<Clip>* SoundSynthTest::effects = nullptr;

}  // namespace

TEST_F(SoundSynthTest, EveryClipOfTheSoundListIsThere) {
  std::vector<std::string> names;
  for (const auto& clip : *effects)
    names.push_back(clip.Name);
  for (const char* name : {"Click", "GameWin", "Hint", "PlaceLetter", "Coin", "SlideIn", "SlideOut",
                           "WordAlreadyFound", "WordInvalid", "WordValid"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  for (int i = 0; i < SoundSynth::kLetterNotes; ++i) {
    EXPECT_NE(std::find(names.begin(), names.end(), "Letter" + std::to_string(i)), names.end());
  }
}

TEST_F(SoundSynthTest, EffectsAreShortStartAndEndInSilenceAndShareOneLoudness) {
  for (const auto& clip : *effects) {
    SCOPED_TRACE(clip.Name);
    EXPECT_LE(clip.Samples.size(), static_cast<std::size_t>(2 * clip.SampleRate));
    // A clip that starts or stops away from zero is heard as a click.
    EXPECT_LT(std::abs(clip.Samples.front()), 1e-3);
    EXPECT_LT(std::abs(clip.Samples.back()), 1e-3);
    EXPECT_LE(SoundSynth::Peak(clip), 0.9);
    // Accepts 0.14 to 0.18.
    EXPECT_NEAR(SoundSynth::Rms(clip), 0.16, 0.02);
  }
}

TEST_F(SoundSynthTest, LetterNotesRiseOneAfterAnother) {
  double previous = 0.0;
  for (const auto& clip : *effects) {
    // rfind at position 0 is a starts-with test. The notes are compared in list order, so the list
    // must hold them from low to high.
    if (clip.Name.rfind("Letter", 0) != 0)
      continue;
    const double pitch = Crossings(clip);
    EXPECT_GT(pitch, previous) << clip.Name;
    previous = pitch;
  }
}

TEST(Music, LoopsForAtLeastThirtySecondsWithoutASeam) {
  const Clip music = SoundSynth::Music();
  // An assertion, since the code below reads the first and last samples.
  ASSERT_GE(music.Samples.size(), static_cast<std::size_t>(30 * music.SampleRate));
  // The jump from the last sample back to the first is no bigger than the steps inside.
  double largestStep = 0.0;
  for (std::size_t i = 1; i < music.Samples.size(); ++i) {
    largestStep = std::max(largestStep,
                           static_cast<double>(std::abs(music.Samples[i] - music.Samples[i - 1])));
  }
  EXPECT_LE(std::abs(music.Samples.front() - music.Samples.back()), largestStep);
  EXPECT_LE(SoundSynth::Peak(music), 0.9);
}

TEST(Wav, HeaderDescribesSixteenBitMonoPcm) {
  const Clip clip{"Tone", 22050, std::vector<float>(100, 0.5f)};
  const auto bytes = SoundSynth::EncodeWav(clip);
  // 44 header bytes, then 100 samples of two bytes each.
  ASSERT_EQ(bytes.size(), 44u + 200u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(bytes[22], 1);  // mono
  // Low byte first: 22050 is 0x5622, so byte 24 holds 0x22 and byte 25 holds 0x56.
  EXPECT_EQ(bytes[24] | (bytes[25] << 8), 22050);
  EXPECT_EQ(bytes[34], 16);                        // bits per sample
  EXPECT_EQ(bytes[44] | (bytes[45] << 8), 16384);  // 0.5 of full scale
}
