/*
 * Records audio calls with their times and works out from the clock which voices would still be
 * sounding. Play adds a voice and a record; Stop and SetVolume add a record only for a voice still
 * in the map.
 */
#include "engine/headless/RecordingAudioOutput.h"

#include "engine/codecs/WavClipLength.h"
#include "engine/core/Time.h"

namespace Quorlane::Engine::Headless {

void RecordingAudioOutput::FollowTime(const Time& time) {
  // The time object is captured by reference, so it must outlive its use here.
  now = [&time] { return time.UnscaledSeconds(); };
}

VoiceId RecordingAudioOutput::Play(const AudioClip& clip, float volume, bool loop) {
  const VoiceId id = nextVoice++;
  voices.emplace(id, Voice{clip, Now(), loop});
  records.push_back({Action::Play, id, clip.name, Now(), volume, loop});
  return id;
}

void RecordingAudioOutput::Stop(VoiceId voice) {
  auto it = voices.find(voice);
  if (it == voices.end())
    return;
  records.push_back({Action::Stop, voice, it->second.clip.name, Now(), 0.0f, it->second.loop});
  // Only Stop removes a voice. One whose clip has run out stays in the map, so stopping it later
  // is still recorded.
  voices.erase(it);
}

void RecordingAudioOutput::SetVolume(VoiceId voice, float volume) {
  auto it = voices.find(voice);
  if (it == voices.end())
    return;
  records.push_back({Action::Volume, voice, it->second.clip.name, Now(), volume, it->second.loop});
}

bool RecordingAudioOutput::IsPlaying(VoiceId voice) const {
  auto it = voices.find(voice);
  return it != voices.end() && Playing(it->second);
}

float RecordingAudioOutput::ClipLength(std::span<const std::uint8_t> bytes) const {
  return Codecs::WavClipLength(bytes);
}

bool RecordingAudioOutput::Playing(const Voice& voice) const {
  // Loops and clips without a positive length count as playing until stopped.
  if (voice.loop || voice.clip.length <= 0.0f)
    return true;
  // A 2-second clip started at 10.0 is playing at 11.9 and over at 12.0.
  return Now() - voice.start < static_cast<double>(voice.clip.length);
}

std::vector<std::string> RecordingAudioOutput::PlayedClips() const {
  std::vector<std::string> names;
  for (const Record& record : records) {
    if (record.action == Action::Play)
      names.push_back(record.clip);
  }
  return names;
}

int RecordingAudioOutput::PlayingCount() const {
  int count = 0;
  for (const auto& [id, voice] : voices)
    count += Playing(voice) ? 1 : 0;
  return count;
}

}  // namespace Quorlane::Engine::Headless
