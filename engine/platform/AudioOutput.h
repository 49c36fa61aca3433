#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Quorlane::Engine {

// A sound as a source holds it: a name (its resource path) and its length in seconds.
// The platform's output finds the samples by name.
struct AudioClip {
  std::string name;
  float length = 0.0f;
};

// Names one playing sound of an output; 0 names none.
using VoiceId = std::uint32_t;

// Where audio sources play. One voice per Play; a voice ends by Stop, or by itself at the
// end of a clip that does not loop.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The length in seconds of the clip whose file holds `bytes`, as this output would play
  // it; 0 when it cannot tell, and the clip then plays until stopped.
  virtual float ClipLength(std::span<const std::uint8_t> bytes) const = 0;
};

// Used until a platform installs an output: plays nothing.
class SilentAudioOutput final : public AudioOutput {
 public:
  VoiceId Play(const AudioClip&, float, bool) override { return 0; }
  void Stop(VoiceId) override {}
  void SetVolume(VoiceId, float) override {}
  bool IsPlaying(VoiceId) const override { return false; }
  float ClipLength(std::span<const std::uint8_t>) const override { return 0.0f; }
};

}  // namespace Quorlane::Engine
