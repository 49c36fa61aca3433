#pragma once

#include <memory>
#include <optional>

#include "engine/platform/AudioOutput.h"
#include "engine/ui/Component.h"

namespace Quorlane::Engine {

// A sound placed in the scene: one clip, a volume, looping, played through the
// platform's audio output. Play() while playing restarts from the beginning, so a
// source never overlaps itself. Deactivating or destroying the object stops it.
class AudioSource final : public Component {
 public:
  const std::optional<AudioClip>& Clip() const { return clip; }
  void SetClip(std::optional<AudioClip> value);
  float Volume() const { return volume; }
  // Clamped to 0..1; a playing sound changes at once.
  void SetVolume(float value);
  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }
  // Starts playing whenever the object becomes active.
  bool PlayOnAwake() const { return playOnAwake; }
  void SetPlayOnAwake(bool value) { playOnAwake = value; }

  // Without a clip, or on an inactive object, nothing plays.
  void Play();
  void Stop();
  bool IsPlaying() const;

  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnActivate() override;
  void OnDeactivate() override { Stop(); }

 private:
  std::optional<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  VoiceId voice = 0;
};

}  // namespace Quorlane::Engine
