#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Quorlane::Engine::Sdl {

struct MixerFunctions;

// Plays audio clips through SDL2_mixer. A clip's name is its resource path; its samples
// are read from the platform's resources on first play and kept. Every voice gets a
// mixer channel of its own for as long as it plays, and an AudioSource stops its voice
// before it plays again, so a source never overlaps itself while different sources mix.
//
// A clip known to last `StreamFromSeconds` or more (the music) is not converted whole to
// the mixer's format: that took a quarter of a second and 11 MiB for half a minute of
// 22 kHz music. It plays as the mixer's one music stream instead, converted as it plays
// from the file's bytes, while no other long clip holds the stream; a second one at the
// same time is converted whole and gets a channel like any other.
//
// When no audio device opens (a machine without sound), the output falls back to SDL's
// dummy driver and the game runs silent, with one log line; the voices still play for
// their length. The mixer itself is loaded when the device opens (see MixerFunctions);
// where it does not load, nothing opens and the game runs silent, with one log line.
//
// A window opens the device after its first frame is presented (`openLater`): where there
// is no sound device, finding that out and falling back waits about a tenth of a second
// for a driver's thread, which the first picture need not wait for. Clips played before
// then are kept and start when the device opens.
class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr float StreamFromSeconds = 8.0f;

  struct Settings {
    // Forces an SDL audio driver ("dummy" in tests); empty lets SDL choose.
    std::string driver;
    // Leaves the device closed until Open().
    bool openLater = false;
    // The mixer's shared library, loaded when the device opens; ignored where the mixer
    // is linked.
    std::string mixerLibrary = "libSDL2_mixer-2.0.so.0";
  };

  SdlAudioOutput() : SdlAudioOutput(Settings{}) {}
  explicit SdlAudioOutput(Settings settings);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the device of an output made with `openLater` and starts what was played
  // before; does nothing otherwise, or the second time.
  void Open();

  // False when the mixer did not load or not even the dummy driver opened (or not yet,
  // with `openLater`): every call then does nothing, except that plays before Open() wait
  // for it.
  bool IsOpen() const { return open; }
  // The SDL audio driver in use, e.g. "pulseaudio" or "dummy".
  std::string DriverName() const;

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  float ClipLength(std::span<const std::uint8_t> bytes) const override;

  // The mixer channel a playing voice holds, or -1; and its volume 0..128.
  int ChannelOf(VoiceId voice) const;
  int ChannelVolume(int channel) const;
  // Whether `voice` plays as the music stream.
  bool IsStreamed(VoiceId voice) const;

 private:
  struct Waiting {
    VoiceId voice;
    AudioClip clip;
    float volume;
    bool loop;
  };

  void OpenWithFallback(const std::string& driver);
  bool OpenDevice(const std::string& driver);
  VoiceId Start(const AudioClip& clip, float volume, bool loop, VoiceId voice);
  Waiting* Waits(VoiceId voice);
  Mix_Chunk* Chunk(const std::string& name);
  int FreeChannel();
  VoiceId PlayStreamed(const AudioClip& clip, float volume, bool loop, VoiceId voice);
  bool LoadStream(const std::string& name);
  void FreeStream();

  std::string mixerLibrary;
  // Null until the device opens, and when the mixer did not load.
  std::unique_ptr<MixerFunctions> mix;
  bool audioStarted = false;
  bool open = false;
  // Until Open(), for an output made with `openLater`: the driver asked for, and the
  // voices played so far, in order.
  bool opening = false;
  std::string laterDriver;
  std::vector<Waiting> waiting;
  std::unordered_map<std::string, Mix_Chunk*> chunks;
  std::vector<VoiceId> channelVoices;  // the voice on each channel, 0 for none
  // The long clip the music stream plays, its file's bytes (read by the stream as it
  // plays), and the voice playing it, 0 for none.
  std::string streamName;
  std::vector<std::uint8_t> streamBytes;
  Mix_Music* stream = nullptr;
  VoiceId streamVoice = 0;
  VoiceId nextVoice = 1;
};

}  // namespace Quorlane::Engine::Sdl
