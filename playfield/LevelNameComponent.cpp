/*
 * Writes the two lines of the level title and fades it in; the task from Hide ends with the
 * fade-out.
 */
#include "playfield/LevelNameComponent.h"

#include <fmt/format.h>

#include "animation/UIAnimation.h"

namespace Quorlane::UX::Component {

using Libraries::Animation::UIAnimation;

void LevelNameComponent::LoadUxLevel(const std::shared_ptr<Model::UX::UXLevel>& level) {
  if (level) {
    // Both numbers start at 0 and are shown from 1.
    if (Engine::TextElement* levelName = LevelName.Get())
      levelName->SetText(
          fmt::format("{} - {}", level->ThemeName.value_or(""), level->LevelSetNumber + 1));
    if (Engine::TextElement* levelNumber = LevelNumber.Get())
      levelNumber->SetText(fmt::format("Level {}", level->LevelNumber + 1));
  }
  // Runs for a null level too, which fades the title in with its old texts.
  Show();
}

void LevelNameComponent::Show() {
  UIAnimation::FadeIn(Object(), 1.0f, AnimationDuration);
}

Engine::Task<void> LevelNameComponent::Hide() {
  co_await UIAnimation::FadeOutAsync(Object(), 1.0f, AnimationDuration);
}

void LevelNameComponent::RemapReferences(const Engine::CloneMap& map) {
  LevelName = map.Remap(LevelName);
  LevelNumber = map.Remap(LevelNumber);
}

}  // namespace Quorlane::UX::Component
