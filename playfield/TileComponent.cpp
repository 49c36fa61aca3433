/*
 * Keeps one tile's label, face, coin picture and opacity in step with its letter state, either at
 * once or through tweens. SetText stores the face colour and the coin flag that later state
 * changes read, so it has to run before SetState, InitializeState or RevealLetter. SetState snaps
 * the tile to a state, while RevealLetter animates the change to Revealed and returns a task that
 * waits for its tweens. Show, Hide and Flash change only what is seen and leave the state alone.
 */
#include "playfield/TileComponent.h"

#include <utility>
#include <vector>

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/WhenAll.h"
#include "services/AudioManager.h"

namespace Quorlane::UX::Component {

using Libraries::Color;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::UiObjectExtensions;
using Model::UX::LetterState;

namespace {

constexpr float HiddenAlpha = 0.7f;
constexpr float GlowAlpha = 0.6f;

// Gives RevealLetter a finished task to hand back, since that method is a plain function and not a
// coroutine.
Engine::Task<void> Completed() {
  co_return;
}

// The vector comes by value and lives in the coroutine's frame, so the tweens' tasks outlast
// RevealLetter's own return. Their bool results are dropped.
Engine::Task<void> AwaitAll(std::vector<Engine::Task<bool>> tasks) {
  co_await Engine::WhenAll(std::move(tasks));
}

}  // namespace

// White at zero alpha, so a label's tween to opaque white changes only its alpha and shows no
// darker shade on the way.
const Color TileComponent::transparent{1.0f, 1.0f, 1.0f, 0.0f};

void TileComponent::RemapReferences(const Engine::CloneMap& map) {
  Text = map.Remap(Text);
  Background = map.Remap(Background);
  CoinImage = map.Remap(CoinImage);
  Glow = map.Remap(Glow);
}

void TileComponent::SetText(const std::string& text, bool isSpecialLetter, Color color) {
  if (Engine::TextElement* label = Text.Get())
    label->SetText(text);
  IsSpecialLetter = isSpecialLetter;
  backgroundColor = color;
}

void TileComponent::SetState(LetterState state) {
  Engine::TextElement* text = Text.Get();
  Engine::ImageElement* background = Background.Get();
  switch (state) {
    case LetterState::Revealed:
      if (text) {
        text->Object().SetActive(true);
        text->SetColor(Color::White());
      }
      if (background)
        background->SetColor(backgroundColor);
      UiObjectExtensions::SetAlpha(Object(), 1.0f);
      letterState = LetterState::Revealed;
      IsSpecialLetter = false;
      break;
    case LetterState::Hidden:
      if (text) {
        text->Object().SetActive(false);
        text->SetColor(transparent);
      }
      if (background)
        background->SetColor(Color::White());
      UiObjectExtensions::SetAlpha(Object(), HiddenAlpha);
      if (Engine::ImageElement* coin = CoinImage.Get(); coin && IsSpecialLetter)
        coin->Object().SetActive(true);
      letterState = LetterState::Hidden;
      break;
    case LetterState::HintRevealed:
      break;
  }
}

// SetState leaves the tile untouched for HintRevealed, so the assignment here is what records that
// state.
void TileComponent::InitializeState(LetterState state) {
  letterState = state;
  SetState(state);
}

// A revealed letter has paid its coin already, so a special word crossing it adds none.
void TileComponent::SetSpecial(bool special) {
  IsSpecialLetter = special && IsHidden();
  if (Engine::ImageElement* coin = CoinImage.Get())
    coin->Object().SetActive(IsSpecialLetter);
}

Engine::Task<void> TileComponent::RevealLetter(float delay) {
  if (letterState == LetterState::Revealed)
    return Completed();
  Engine::TextElement* text = Text.Get();
  Engine::ImageElement* background = Background.Get();
  if (text)
    text->Object().SetActive(true);
  // Both fields change before any tween is created, so a second call during the animation, as from
  // a crossing word, takes the early return above.
  IsSpecialLetter = false;
  letterState = LetterState::Revealed;
  if (auto* audio = Assets::Scripts::Manager::AudioManager::Instance)
    audio->PlayPlaceLetter(delay * 1000.0f);

  std::vector<Engine::Task<bool>> animations;
  if (background)
    animations.push_back(UIAnimation::ColorAsync(*background, background->GetColor(),
                                                 backgroundColor, AnimationDuration, delay));
  if (text)
    animations.push_back(UIAnimation::ColorAsync(*text, transparent, Color::White(), delay, 0.0f));
  // Starts from the present alpha, so a tile caught in the middle of a fade does not jump.
  animations.push_back(UIAnimation::AlphaAsync(Object(), UiObjectExtensions::GetAlpha(Object()),
                                               1.0f, AnimationDuration, delay));
  return AwaitAll(std::move(animations));
}

bool TileComponent::IsHidden() const {
  return letterState == LetterState::Hidden;
}

bool TileComponent::IsSpecial() const {
  return IsSpecialLetter;
}

void TileComponent::Show(float delay, TileCallback callback) {
  // Every state but Hidden fades to full alpha, HintRevealed included.
  UIAnimation::FadeIn(Object(), IsHidden() ? HiddenAlpha : 1.0f, AnimationDuration,
                      std::move(callback), delay);
}

void TileComponent::Hide(float delay, TileCallback callback) {
  UIAnimation::FadeOut(Object(), UiObjectExtensions::GetAlpha(Object()), AnimationDuration,
                       std::move(callback), delay);
}

void TileComponent::Flash(float duration) {
  Engine::UiObject* glow = Glow.Get();
  if (!glow)
    return;
  glow->SetActive(true);
  UIAnimation::FadeOut(*glow, GlowAlpha, duration,
                       [](Engine::UiObject& faded) { faded.SetActive(false); });
}

}  // namespace Quorlane::UX::Component
