#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/AudioOutput.h"

namespace Quorlane::Engine {
class Time;
}

namespace Quorlane::Engine::Headless {

// An audio output that plays nothing and writes down everything asked of it: what
// played, when (seconds of the followed clock) and at what volume. A voice plays until
// stopped or, for a clip that does not loop, until its length has passed; a clip of
// length 0 (unknown) plays until stopped.
class RecordingAudioOutput final : public AudioOutput {
 public:
  enum class Action { Play, Stop, Volume };

  struct Record {
    Action action;
    VoiceId voice;
    std::string clip;
    double time;
    float volume;
    bool loop;

    friend bool operator==(const Record&, const Record&) = default;
  };

  // Times are read from `now`; until one is given they are 0.
  void SetTimeSource(std::function<double()> now) { this->now = std::move(now); }
  // Follows a scene's unscaled time; `time` must outlive this output's use of it.
  void FollowTime(const Time& time);

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  // As the mixer would play the clip, so that recorded sounds end when heard ones do.
  float ClipLength(std::span<const std::uint8_t> bytes) const override;

  const std::vector<Record>& Records() const { return records; }
  // The names of the clips played, in order.
  std::vector<std::string> PlayedClips() const;
  // Voices playing now.
  int PlayingCount() const;
  void Clear() { records.clear(); }

 private:
  struct Voice {
    AudioClip clip;
    double start;
    bool loop;
  };

  double Now() const { return now ? now() : 0.0; }
  bool Playing(const Voice& voice) const;

  std::function<double()> now;
  std::unordered_map<VoiceId, Voice> voices;
  std::vector<Record> records;
  VoiceId nextVoice = 1;
};

}  // namespace Quorlane::Engine::Headless
