/*
 * Plays one clip at a time through the platform's audio output, tracked by a voice id where 0
 * means none. Play, SetClip and deactivation go through Stop, which resets the id.
 */
#include "engine/ui/AudioSource.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {

void AudioSource::SetClip(std::optional<AudioClip> value) {
  Stop();
  clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  if (voice != 0)
    Platform::Audio().SetVolume(voice, volume);
}

void AudioSource::Play() {
  Stop();
  if (!clip || !IsCreated() || IsDestroyRequested() || !Object().ActiveInHierarchy())
    return;
  // `loop` is read only here, so SetLoop takes effect at the next Play.
  voice = Platform::Audio().Play(*clip, volume, loop);
}

void AudioSource::Stop() {
  if (voice == 0)
    return;
  Platform::Audio().Stop(voice);
  voice = 0;
}

bool AudioSource::IsPlaying() const {
  return voice != 0 && Platform::Audio().IsPlaying(voice);
}

std::unique_ptr<Component> AudioSource::Clone() const {
  auto copy = std::make_unique<AudioSource>(*this);
  // The copied id belongs to the original's sound, which the copy's Stop would otherwise end.
  copy->voice = 0;
  return copy;
}

void AudioSource::OnActivate() {
  if (playOnAwake)
    Play();
}

}  // namespace Quorlane::Engine
