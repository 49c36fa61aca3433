#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/codecs/WavClipLength.h"
#include "engine/headless/RecordingAudioOutput.h"
#include "engine/platform/AudioOutput.h"
#include "engine/sdl/SdlAudioOutput.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Quorlane::Engine::Codecs::WavClipLength;

// Little-endian fields appended to a file being written.
void Put32(std::string& file, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    file.push_back(static_cast<char>(value >> shift));
}
void Put16(std::string& file, std::uint16_t value) {
  file.push_back(static_cast<char>(value));
  file.push_back(static_cast<char>(value >> 8));
}

struct Wav {
  std::uint16_t format = 1;  // 1 PCM, 3 IEEE float
  std::uint16_t channels = 1;
  std::uint32_t rate = 44100;
  std::uint16_t bits = 16;
  std::uint32_t dataBytes = 0;
  // A chunk the reader must step over between the format and the samples.
  bool listChunk = false;
};

Bytes Encode(const Wav& wav) {
  std::string body = "WAVEfmt ";
  Put32(body, 16);
  Put16(body, wav.format);
  Put16(body, wav.channels);
  Put32(body, wav.rate);
  const std::uint16_t block = static_cast<std::uint16_t>(wav.channels * wav.bits / 8);
  Put32(body, wav.rate * block);
  Put16(body, block);
  Put16(body, wav.bits);
  if (wav.listChunk) {
    body += "LIST";
    Put32(body, 4);
    body += "INFO";
  }
  body += "data";
  Put32(body, wav.dataBytes);
  // Silence, padded to an even length as every chunk is.
  body.append(wav.dataBytes + wav.dataBytes % 2, '\0');
  std::string file = "RIFF";
  Put32(file, static_cast<std::uint32_t>(body.size()));
  file += body;
  return Bytes(file.begin(), file.end());
}

struct LengthCase {
  const char* name;
  Bytes bytes;
  float seconds;
};

class WavLength : public ::testing::TestWithParam<LengthCase> {};

// Whole sample frames over the rate, whatever the sample format; anything else is 0, which
// a clip takes as "plays until stopped".
TEST_P(WavLength, IsTheWholeFramesOverTheRateAndZeroForWhatIsNoWav) {
  EXPECT_FLOAT_EQ(WavClipLength(GetParam().bytes), GetParam().seconds);
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WavLength,
    ::testing::Values(
        LengthCase{"Pcm16Mono", Encode({.dataBytes = 44100}), 0.5f},
        LengthCase{"Pcm8Stereo",
                   Encode({.channels = 2, .rate = 8000, .bits = 8, .dataBytes = 4000}), 0.25f},
        LengthCase{"Float32Mono",
                   Encode({.format = 3, .rate = 16000, .bits = 32, .dataBytes = 16000}), 0.25f},
        LengthCase{"HalfAFrameLeftOver",
                   Encode({.channels = 2, .rate = 48000, .dataBytes = 4 * 24000 + 2}), 0.5f},
        LengthCase{"ChunkBeforeTheSamples",
                   Encode({.rate = 22050, .dataBytes = 22050, .listChunk = true}), 0.5f},
        LengthCase{"NoChannels", Encode({.channels = 0, .dataBytes = 400}), 0.0f},
        LengthCase{"CutInItsHeader", Cut(Encode({.dataBytes = 400}), 30), 0.0f},
        LengthCase{"NotAWav", Bytes{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0}, 0.0f},
        LengthCase{"Empty", Bytes{}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A recorded voice ends when a heard one would: both backends measure a clip alike, and
// a shipped clip lasts as long as its samples.
TEST(ClipLength, EveryBackendMeasuresEveryShippedClipAsItsSamplesLast) {
  const Quorlane::Engine::Headless::RecordingAudioOutput recording;
  const Quorlane::Engine::Sdl::SdlAudioOutput mixer(
      Quorlane::Engine::Sdl::SdlAudioOutput::Settings{"dummy"});
  const Quorlane::Engine::SilentAudioOutput silent;
  int clips = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(GLIMMER_ASSETS_DIR) / "Audio")) {
    const Bytes bytes = ReadFile(entry.path());
    ASSERT_GT(bytes.size(), 44u) << entry.path();
    // The shipped clips are PCM behind a 44-byte header: rate, frame size, sample bytes.
    const auto field = [&bytes](std::size_t at, int size) {
      std::uint32_t value = 0;
      for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
      return value;
    };
    const float samples =
        static_cast<float>(field(40, 4) / field(32, 2)) / static_cast<float>(field(24, 4));
    ASSERT_GT(samples, 0.0f) << entry.path();
    EXPECT_FLOAT_EQ(recording.ClipLength(bytes), samples) << entry.path();
    EXPECT_FLOAT_EQ(mixer.ClipLength(bytes), samples) << entry.path();
    EXPECT_EQ(silent.ClipLength(bytes), 0.0f);
    ++clips;
  }
  EXPECT_GT(clips, 0);
}

}  // namespace
