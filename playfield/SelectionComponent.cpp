#include "playfield/SelectionComponent.h"

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/FireAndForget.h"
#include "engine/core/Handle.h"
#include "util/StringExtensions.h"

namespace Quorlane::UX::Component {

using Libraries::Animation::UIAnimation;
using Libraries::Extensions::StringExtensions;
using Libraries::Extensions::UiObjectExtensions;

namespace {

constexpr float ShakeAmount = 10.0f;
constexpr float ShakeSpeed = 0.03f;
constexpr int Shakes = 5;
// The shake's steps and the pause before its completion.
constexpr float ShakeSeconds = static_cast<float>(Shakes) * ShakeSpeed + 0.05f;

}  // namespace

void SelectionComponent::SetSelectedWord(std::string_view word) {
  if (word.empty()) {
    Clear();
    return;
  }
  Object().SetActive(true);
  if (Engine::TextElement* text = Text.Get())
    text->SetText(StringExtensions::ToUpperInvariant(word));
  // Fitted at once as well, so the pill never shows one frame at the old word's size.
  FitBackground();
}

void SelectionComponent::Clear() {
  EndTint();
  Object().SetActive(false);
  if (Engine::ImageElement* background = Background.Get())
    UiObjectExtensions::SetDimensions(background->Object(), 0.0f, 0.0f);
  if (Engine::TextElement* text = Text.Get())
    text->SetText("");
}

void SelectionComponent::OnFrame() {
  FitBackground();
}

void SelectionComponent::FitBackground() {
  Engine::TextElement* text = Text.Get();
  Engine::ImageElement* background = Background.Get();
  if (!text || !background)
    return;
  const auto textSize = UiObjectExtensions::GetDimensions(text->Object());
  UiObjectExtensions::SetDimensions(background->Object(),
                                    textSize.x + 2.0f * static_cast<float>(SideSpacing),
                                    textSize.y + 2.0f * static_cast<float>(TopSpacing));
}

void SelectionComponent::ShakeAndClear() {
  TintRejected();
  Engine::Handle<SelectionComponent> self(this);
  StartRoutine(UIAnimation::ShakeX(UiObjectExtensions::GetLayoutRect(Object()), ShakeAmount,
                                   ShakeSpeed, Shakes, [self] {
                                     if (SelectionComponent* display = self.Get())
                                       display->Clear();
                                   }));
}

// Red at once, held through most of the shake by the easing, back to the pill's colour as
// the shake ends.
void SelectionComponent::TintRejected() {
  Engine::ImageElement* background = Background.Get();
  if (!background)
    return;
  if (!restingColor)
    restingColor = background->GetColor();
  background->SetColor(RejectedColor);
  UIAnimation& fade = UIAnimation::Color(*background, RejectedColor, *restingColor, ShakeSeconds);
  fade.style = UIAnimation::Style::EaseIn;
  fade.Play();
}

// A tint cut short (the pill cleared by an accepted word's pulse, a new level) must not
// leave the next word red.
void SelectionComponent::EndTint() {
  if (!restingColor)
    return;
  if (Engine::ImageElement* background = Background.Get()) {
    UIAnimation::DestroyAllAnimations(background->Object());
    background->SetColor(*restingColor);
  }
  restingColor.reset();
}

void SelectionComponent::ZoomInZoomOutAndClear() {
  Engine::FireAndForget(ZoomInZoomOutAndClearAsync());
}

Engine::Task<void> SelectionComponent::ZoomInZoomOutAndClearAsync() {
  co_await BindTask();
  co_await UIAnimation::ZoomInZoomOutAsync(UiObjectExtensions::GetLayoutRect(Object()), 1.0f, 1.2f,
                                           0.5f);
  Clear();
}

// Nothing is spelled yet on a new level: an empty pill would sit above the wheel until the
// first letter is touched.
void SelectionComponent::LoadUxLevel(const std::shared_ptr<Model::UX::UXLevel>&) {
  Clear();
}

void SelectionComponent::RemapReferences(const Engine::CloneMap& map) {
  Text = map.Remap(Text);
  Background = map.Remap(Background);
}

}  // namespace Quorlane::UX::Component
