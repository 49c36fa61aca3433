/*
 * Plays a sound by restarting its audio source in a coroutine that waits first and then checks the
 * sound setting. The named operations differ only in the source and the wait they hand to
 * PlaySound. The music takes the same path once, at the first frame; after that only its volume
 * changes.
 */
#include "services/AudioManager.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "persistence/GameStateManager.h"

namespace Assets::Scripts::Manager {

namespace {

using Quorlane::Engine::AudioSource;
using Quorlane::Engine::Handle;

// False while there is no GameStateManager, so no sound starts before the settings can be read.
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
    // Stopping first makes a source that is still sounding start over, so a quick second request
    // cuts off the first.
    audioSource->Stop();
    audioSource->Play();
  }
}

}  // namespace

void AudioManager::OnFirstFrame() {
  if (AudioSource* gameWin = GameWin.Get())
    gameWin->SetVolume(GameWinVolume);
  PlaySound(MusicAudioSource, 0.0f);
  // With no state to read, music counts as off and its volume becomes 0.
  const auto* state = Quorlane::Manager::GameStateManager::Instance;
  UpdateMusic(state != nullptr && state->Settings.Music);
}

void AudioManager::PlaySound(const Handle<AudioSource>& audioSource, float delay) {
  if (!audioSource)
    return;
  // Truncated toward zero: 99.9 ms waits 99 ms. A zero wait plays inside this call.
  Quorlane::Engine::FireAndForget(PlaySoundAsync(audioSource, static_cast<int>(delay)));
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
  // An empty list would make the remainder below divide by zero.
  if (Letters.empty())
    return;
  // The index wraps round the list: with 5 entries, index 7 plays entry 2.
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
  if (AudioSource* music = MusicAudioSource.Get())
    music->SetVolume(enabled ? MusicVolume : 0.0f);
}

// Cloning copies the handles as they are, so without this step a cloned manager would go on
// playing the original's sources. A new source field needs its own line here.
void AudioManager::RemapReferences(const Quorlane::Engine::CloneMap& map) {
  MusicAudioSource = map.Remap(MusicAudioSource);
  Click = map.Remap(Click);
  GameWin = map.Remap(GameWin);
  Hint = map.Remap(Hint);
  Letters = map.Remap(Letters);
  PlaceLetter = map.Remap(PlaceLetter);
  Coin = map.Remap(Coin);
  SlideIn = map.Remap(SlideIn);
  SlideOut = map.Remap(SlideOut);
  WordAlreadyFound = map.Remap(WordAlreadyFound);
  WordInvalid = map.Remap(WordInvalid);
  WordValid = map.Remap(WordValid);
}

}  // namespace Assets::Scripts::Manager
