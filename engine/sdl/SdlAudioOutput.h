#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/AudioOutput.h"

struct Mix_Chunk;

namespace Quorlane::Engine::Sdl {

// Plays audio clips through SDL2_mixer. A clip's name is its resource path; its samples
// are read from the platform's resources on first play and kept. Every voice gets a
// mixer channel of its own for as long as it plays, and an AudioSource stops its voice
// before it plays again, so a source never overlaps itself while different sources mix.
//
// When no audio device opens (a machine without sound), the output falls back to SDL's
// dummy driver and the game runs silent, with one log line; the voices still play for
// their length.
class SdlAudioOutput final : public AudioOutput {
 public:
  struct Settings {
    // Forces an SDL audio driver ("dummy" in tests); empty lets SDL choose.
    std::string driver;
  };

  SdlAudioOutput() : SdlAudioOutput(Settings{}) {}
  explicit SdlAudioOutput(Settings settings);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // False when not even the dummy driver opened: every call then does nothing.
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

 private:
  bool OpenDevice(const std::string& driver);
  Mix_Chunk* Chunk(const std::string& name);
  int FreeChannel();

  bool audioStarted = false;
  bool open = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks;
  std::vector<VoiceId> channelVoices;  // the voice on each channel, 0 for none
  VoiceId nextVoice = 1;
};

}  // namespace Quorlane::Engine::Sdl
