#include "tools/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "util/Random.h"

namespace Quorlane::Tools {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;
constexpr double kEffectRms = 0.16;
constexpr double kEffectPeak = 0.89;  // -1 dBFS

double NoteHz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> Silence(double seconds, int rate = kEffectRate) {
  return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

// A struck tone: quick attack, exponential decay, a few partials that fade faster than the
// fundamental, which is what makes it sound like a soft mallet rather than a beep.
void AddBell(std::vector<float>& out, double start, double hz, double decay, double level,
             std::initializer_list<std::pair<double, double>> partials = {{2.0, 0.3}, {3.0, 0.1}},
             int rate = kEffectRate) {
  const auto first = static_cast<std::size_t>(start * rate);
  const double attack = 0.004;
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / rate;
    const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay);
    if (envelope < 1e-4 && t > attack)
      break;
    double value = std::sin(2 * kPi * hz * t);
    for (const auto& [ratio, gain] : partials) {
      value += gain * std::exp(-t * ratio / decay) * std::sin(2 * kPi * hz * ratio * t);
    }
    out[i] += static_cast<float>(level * envelope * value);
  }
}

// A tone whose pitch glides from one frequency to another, under a sine-shaped swell.
void AddGlide(std::vector<float>& out, double start, double length, double fromHz, double toHz,
              double level) {
  const auto first = static_cast<std::size_t>(start * kEffectRate);
  double phase = 0.0;
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / kEffectRate;
    if (t >= length)
      break;
    const double u = t / length;
    const double hz = fromHz * std::pow(toHz / fromHz, u);
    phase += 2 * kPi * hz / kEffectRate;
    out[i] += static_cast<float>(level * std::sin(kPi * u) * std::sin(kPi * u) * std::sin(phase));
  }
}

// Noise through a resonant band-pass whose centre sweeps: the rush of air for the slides.
void AddWhoosh(std::vector<float>& out, double length, double fromHz, double toHz, double level,
               std::uint64_t seed) {
  Libraries::Random random(seed);
  double low = 0.0, band = 0.0;
  const std::size_t count = std::min(out.size(), static_cast<std::size_t>(length * kEffectRate));
  for (std::size_t i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(count);
    const double hz = fromHz * std::pow(toHz / fromHz, u);
    const double f = 2.0 * std::sin(kPi * hz / kEffectRate);
    const double noise = random.NextDouble() * 2.0 - 1.0;
    low += f * band;
    band += f * (noise - low - 0.35 * band);
    const double envelope = std::sin(kPi * u) * std::sin(kPi * u);
    out[i] += static_cast<float>(level * envelope * band);
  }
}

Clip Make(std::string name, std::vector<float> samples) {
  Clip clip{std::move(name), kEffectRate, std::move(samples)};
  SoundSynth::Normalise(clip, kEffectRms, kEffectPeak);
  return clip;
}

}  // namespace

std::vector<Clip> SoundSynth::Effects() {
  std::vector<Clip> clips;

  {  // A light tick: a very short high bell over a breath of noise.
    auto s = Silence(0.09);
    AddBell(s, 0.0, 2093.0, 0.012, 1.0, {{1.5, 0.4}});
    AddWhoosh(s, 0.02, 3000.0, 5000.0, 0.5, 11);
    clips.push_back(Make("Click", std::move(s)));
  }
  {  // C major arpeggio up to the octave, then a held chord.
    auto s = Silence(1.6);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
      AddBell(s, 0.11 * i, NoteHz(notes[i]), 0.35, 0.5);
    for (int note : {72, 76, 79, 84})
      AddBell(s, 0.46, NoteHz(note), 0.5, 0.3);
    clips.push_back(Make("GameWin", std::move(s)));
  }
  {  // Sparkle: three quick high notes rising.
    auto s = Silence(0.6);
    const int notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i)
      AddBell(s, 0.06 * i, NoteHz(notes[i]), 0.14, 0.6, {{2.0, 0.2}});
    clips.push_back(Make("Hint", std::move(s)));
  }
  // One note per selected letter, climbing a major pentatonic scale from C5.
  const int scale[kLetterNotes] = {72, 74, 76, 79, 81, 84, 86, 88};
  for (int i = 0; i < kLetterNotes; ++i) {
    auto s = Silence(0.32);
    AddBell(s, 0.0, NoteHz(scale[i]), 0.09, 1.0, {{4.0, 0.25}, {2.0, 0.15}});
    clips.push_back(Make("Letter" + std::to_string(i), std::move(s)));
  }
  {  // A soft wooden knock as a tile turns.
    auto s = Silence(0.16);
    AddGlide(s, 0.0, 0.05, 900.0, 500.0, 0.8);
    AddBell(s, 0.0, 523.25, 0.035, 0.6, {{2.76, 0.3}});
    clips.push_back(Make("PlaceLetter", std::move(s)));
  }
  {  // Two bright notes, a fourth apart.
    auto s = Silence(0.42);
    AddBell(s, 0.0, NoteHz(83), 0.06, 0.7, {{3.0, 0.2}});
    AddBell(s, 0.07, NoteHz(88), 0.16, 0.8, {{3.0, 0.2}});
    clips.push_back(Make("Coin", std::move(s)));
  }
  {
    auto s = Silence(0.34);
    AddWhoosh(s, 0.32, 400.0, 2400.0, 1.0, 21);
    AddGlide(s, 0.02, 0.28, 300.0, 600.0, 0.25);
    clips.push_back(Make("SlideIn", std::move(s)));
  }
  {
    auto s = Silence(0.34);
    AddWhoosh(s, 0.32, 2400.0, 400.0, 1.0, 22);
    AddGlide(s, 0.02, 0.28, 600.0, 300.0, 0.25);
    clips.push_back(Make("SlideOut", std::move(s)));
  }
  {  // The same muted note twice: heard it already.
    auto s = Silence(0.4);
    AddBell(s, 0.0, NoteHz(67), 0.07, 0.7, {{2.0, 0.1}});
    AddBell(s, 0.13, NoteHz(67), 0.09, 0.7, {{2.0, 0.1}});
    clips.push_back(Make("WordAlreadyFound", std::move(s)));
  }
  {  // A gentle falling minor third, low and dull, never harsh.
    auto s = Silence(0.45);
    AddBell(s, 0.0, NoteHz(64), 0.08, 0.7, {{3.0, 0.25}});
    AddBell(s, 0.12, NoteHz(61), 0.14, 0.7, {{3.0, 0.25}});
    clips.push_back(Make("WordInvalid", std::move(s)));
  }
  {  // A rising fifth with a shimmer on top.
    auto s = Silence(0.55);
    AddBell(s, 0.0, NoteHz(76), 0.1, 0.6);
    AddBell(s, 0.08, NoteHz(83), 0.2, 0.6);
    AddBell(s, 0.08, NoteHz(88), 0.16, 0.2);
    clips.push_back(Make("WordValid", std::move(s)));
  }
  return clips;
}

Clip SoundSynth::Music() {
  // 12 bars of 4 beats at 90 beats a minute: exactly 32 s. Notes are rendered onto a
  // circular buffer, so the tails of the last bar ring on into the first and the loop joins
  // without a seam; that is also why the music needs no fade.
  constexpr double kBeat = 60.0 / 90.0;
  constexpr int kBars = 12;
  const auto length = static_cast<std::size_t>(kBars * 4 * kBeat * kMusicRate);
  std::vector<double> loop(length, 0.0);

  const auto addNote = [&](double start, double hz, double decay, double level, double brightness) {
    const auto first = static_cast<std::size_t>(start * kMusicRate);
    const auto span = static_cast<std::size_t>(decay * 7.0 * kMusicRate);
    for (std::size_t k = 0; k < span && k < length; ++k) {
      const double t = static_cast<double>(k) / kMusicRate;
      const double envelope = std::min(1.0, t / 0.01) * std::exp(-t / decay);
      const double value = std::sin(2 * kPi * hz * t) +
                           brightness * std::exp(-t * 3.0 / decay) * std::sin(4 * kPi * hz * t);
      loop[(first + k) % length] += level * envelope * value;
    }
  };

  // I - vi - IV - V in C, three times; each chord a soft low pad plus a plucked arpeggio.
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
  const int melody[kBars][4] = {{76, 0, 79, 0},  {76, 0, 72, 0},  {77, 0, 76, 72}, {74, 0, 0, 0},
                                {76, 79, 81, 0}, {79, 0, 76, 0},  {77, 0, 81, 79}, {79, 77, 74, 0},
                                {72, 0, 76, 0},  {76, 0, 72, 69}, {72, 0, 69, 0},  {71, 0, 74, 0}};
  for (int bar = 0; bar < kBars; ++bar) {
    const auto& chord = chords[bar % 4];
    const double barStart = bar * 4 * kBeat;
    addNote(barStart, NoteHz(chord[0] - 12), 1.6, 0.30, 0.1);
    for (int note : chord)
      addNote(barStart, NoteHz(note), 1.2, 0.10, 0.05);
    for (int step = 0; step < 8; ++step) {
      const int note = chord[pattern[step]] + 12;
      addNote(barStart + step * kBeat / 2, NoteHz(note), 0.28, 0.09, 0.3);
    }
    for (int beat = 0; beat < 4; ++beat) {
      if (melody[bar][beat] != 0) {
        addNote(barStart + beat * kBeat, NoteHz(melody[bar][beat]), 0.55, 0.16, 0.2);
      }
    }
  }

  Clip clip{"Music", kMusicRate, std::vector<float>(length)};
  double peak = 0.0;
  for (double v : loop)
    peak = std::max(peak, std::abs(v));
  for (std::size_t i = 0; i < length; ++i) {
    clip.Samples[i] = static_cast<float>(loop[i] * 0.7 / peak);
  }
  return clip;
}

double SoundSynth::Peak(const Clip& clip) {
  double peak = 0.0;
  for (float v : clip.Samples)
    peak = std::max(peak, static_cast<double>(std::abs(v)));
  return peak;
}

double SoundSynth::Rms(const Clip& clip) {
  // Over the audible part only, so that a short click and a long chord compare fairly.
  const double floor = Peak(clip) * 0.05;
  double sum = 0.0;
  std::size_t count = 0;
  for (float v : clip.Samples) {
    if (std::abs(v) < floor)
      continue;
    sum += static_cast<double>(v) * v;
    ++count;
  }
  return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

void SoundSynth::Normalise(Clip& clip, double targetRms, double peakCeiling) {
  const double rms = Rms(clip);
  const double peak = Peak(clip);
  if (rms <= 0.0)
    return;
  const double gain = std::min(targetRms / rms, peakCeiling / peak);
  const auto fadeIn = static_cast<std::size_t>(0.002 * clip.SampleRate);
  const auto fadeOut = static_cast<std::size_t>(0.02 * clip.SampleRate);
  const std::size_t n = clip.Samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    double g = gain;
    if (i < fadeIn)
      g *= static_cast<double>(i) / static_cast<double>(fadeIn);
    if (n - 1 - i < fadeOut)
      g *= static_cast<double>(n - 1 - i) / static_cast<double>(fadeOut);
    clip.Samples[i] = static_cast<float>(clip.Samples[i] * g);
  }
}

std::vector<std::uint8_t> SoundSynth::EncodeWav(const Clip& clip) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + clip.Samples.size() * 2);
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  const auto tag = [&](const char* text) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(text[i]));
  };
  const auto dataSize = static_cast<std::uint32_t>(clip.Samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(clip.SampleRate);
  tag("RIFF");
  put(36 + dataSize, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(dataSize, 4);
  for (float v : clip.Samples) {
    const auto sample = static_cast<std::int16_t>(
        std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0));
    put(static_cast<std::uint16_t>(sample), 2);
  }
  return bytes;
}

}  // namespace Quorlane::Tools
