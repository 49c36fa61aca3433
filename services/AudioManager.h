#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/SingleInstanceComponent.h"

namespace Assets::Scripts::Manager {

// Every sound of the game, one audio source each, played through named operations.
// GameState.Sound gates the start of every sound (read when it would start, after any
// delay); GameState.Music sets the music's volume. A sound never overlaps itself.
class AudioManager final : public Quorlane::Engine::SingleInstanceComponent<AudioManager> {
 public:
  static constexpr float MusicVolume = 0.4f;
  static constexpr float GameWinVolume = 0.4f;

  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> MusicAudioSource;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> Click;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> GameWin;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> Hint;
  // At least one entry: the n-th selected letter plays entry n mod size.
  std::vector<Quorlane::Engine::Handle<Quorlane::Engine::AudioSource>> Letters;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> PlaceLetter;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> Coin;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> SlideIn;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> SlideOut;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> WordAlreadyFound;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> WordInvalid;
  Quorlane::Engine::Handle<Quorlane::Engine::AudioSource> WordValid;

  void PlayClick();
  void PlayGameWin();
  void PlayHint();
  void PlayLetterSelect(int index);
  // `delay` in milliseconds, truncated toward zero.
  void PlayPlaceLetter(float delay);
  // The coin sound always starts at once; `delay` has no effect.
  void PlayCoin(float delay);
  void PlaySlideIn();
  void PlaySlideOut();
  void PlayValidWord();
  void PlayWordAlreadyFound();
  void PlayInvalidWord();
  // Volume only: never starts or stops the music.
  void UpdateMusic(bool enabled);

  std::unique_ptr<Quorlane::Engine::Component> Clone() const override {
    return std::make_unique<AudioManager>(*this);
  }

 protected:
  void OnFirstFrame() override;
  void RemapReferences(const Quorlane::Engine::CloneMap& map) override;

 private:
  void PlaySound(const Quorlane::Engine::Handle<Quorlane::Engine::AudioSource>& audioSource,
                 float delay);
};

}  // namespace Assets::Scripts::Manager
