#include "services/AudioManager.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "persistence/GameStateManager.h"

namespace Assets::Scripts::Manager {

namespace {

using Quorlane::Engine::AudioSource;
using Quorlane::Engine::Handle;

bool SoundOn() {
  const auto* state = Quorlane::Manager::GameStateManager::Instance;
  return state != nullptr && state->Settings.Sound;
}

// Static, holding a handle: the source may be destroyed during the wait.
Quorlane::Engine::Task<void> PlaySoundAsync(Handle<AudioSource> source, int milliseconds) {
  co_await Quorlane::Engine::Delay(milliseconds);
  // Read after the wait: switching sound off during it silences the sound.
  if (!SoundOn())
    co_return;
  if (AudioSource* audioSource = source.Get()) {
    audioSource->Stop();
    audioSource->Play();
  }
}

}  // namespace

void AudioManager::OnFirstFrame() {
  if (GameWin != nullptr)
    GameWin->SetVolume(GameWinVolume);
  PlaySound(MusicAudioSource, 0.0f);
  const auto* state = Quorlane::Manager::GameStateManager::Instance;
  UpdateMusic(state != nullptr && state->Settings.Music);
}

void AudioManager::PlaySound(AudioSource* audioSource, float delay) {
  if (audioSource == nullptr)
    return;
  // Truncated toward zero: 99.9 ms waits 99 ms. A zero wait plays inside this call.
  Quorlane::Engine::FireAndForget(
      PlaySoundAsync(Handle<AudioSource>(audioSource), static_cast<int>(delay)));
}

void AudioManager::PlayClick() {
  PlaySound(Click, 0.0f);
}
void AudioManager::PlayGameWin() {
  PlaySound(GameWin, 0.0f);
}
void AudioManager::PlayHint() {
  PlaySound(Hint, 0.0f);
}

void AudioManager::PlayLetterSelect(int index) {
  if (Letters.empty())
    return;
  PlaySound(Letters[static_cast<std::size_t>(index) % Letters.size()], 0.0f);
}

void AudioManager::PlayPlaceLetter(float delay) {
  PlaySound(PlaceLetter, delay);
}
void AudioManager::PlayCoin(float) {
  PlaySound(Coin, 0.0f);
}
void AudioManager::PlaySlideIn() {
  PlaySound(SlideIn, 0.0f);
}
void AudioManager::PlaySlideOut() {
  PlaySound(SlideOut, 0.0f);
}
void AudioManager::PlayValidWord() {
  PlaySound(WordValid, 0.0f);
}
void AudioManager::PlayWordAlreadyFound() {
  PlaySound(WordAlreadyFound, 0.0f);
}
void AudioManager::PlayInvalidWord() {
  PlaySound(WordInvalid, 0.0f);
}

void AudioManager::UpdateMusic(bool enabled) {
  if (MusicAudioSource != nullptr)
    MusicAudioSource->SetVolume(enabled ? MusicVolume : 0.0f);
}

}  // namespace Assets::Scripts::Manager
