// sounds: synthesises every clip of the game's sound list as a WAV file.

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/sounds/SoundSynth.h"

namespace fs = std::filesystem;
using Quorlane::Tools::Clip;
using Quorlane::Tools::SoundSynth;

int main(int argc, char** argv) {
  CLI::App app{"Synthesises the game's sound effects and music loop as WAV files."};
  fs::path outDir;
  app.add_option("--out", outDir, "folder for the WAV files")->required();
  CLI11_PARSE(app, argc, argv);

  std::error_code error;
  // With an error code this call does not throw; if the folder could not be made, opening the
  // first clip's file fails and is reported below.
  fs::create_directories(outDir, error);
  auto clips = SoundSynth::Effects();
  clips.push_back(SoundSynth::Music());
  for (const Clip& clip : clips) {
    const auto bytes = SoundSynth::EncodeWav(clip);
    const auto path = outDir / (clip.Name + ".wav");
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test after it catches a failed open, a failed
    // write and a disk that filled up at the end.
    out.close();
    if (!out) {
      std::cerr << "error: cannot write " << path.string() << "\n";
      return 1;
    }
    // Length is samples over rate: the music's 32 s at 22050 Hz prints as 32.00, with peak 0.70.
    std::cout << fmt::format("{}.wav {:.2f} s, peak {:.2f}, rms {:.3f}\n", clip.Name,
                             static_cast<double>(clip.Samples.size()) / clip.SampleRate,
                             SoundSynth::Peak(clip), SoundSynth::Rms(clip));
  }
  return 0;
}
