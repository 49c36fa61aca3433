#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quorlane::Tools {

// A mono clip as floats from -1 to 1.
struct Clip {
  std::string Name;  // file name without extension, after the audio source it feeds
  int SampleRate = 44100;
  std::vector<float> Samples;
};

// Synthesises the game's sound list: short effects from sines, soft partials and filtered
// noise with smooth envelopes, and a music loop rendered on a circular buffer so that its
// end flows into its start. Effects come out at one common loudness.
class SoundSynth {
 public:
  static constexpr int kLetterNotes = 8;

  static std::vector<Clip> Effects();
  static Clip Music();

  // Scales a clip to the common loudness (RMS over its audible part) without letting its
  // peak pass the ceiling, then fades its first and last milliseconds to silence.
  static void Normalise(Clip& clip, double targetRms, double peakCeiling);
  static double Rms(const Clip& clip);
  static double Peak(const Clip& clip);

  // 16-bit PCM mono RIFF/WAVE bytes.
  static std::vector<std::uint8_t> EncodeWav(const Clip& clip);
};

}  // namespace Quorlane::Tools
