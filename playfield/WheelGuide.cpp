/*
 * Decides each frame whether a new player needs the drag shown, and if so animates a marker and
 * its trail along a word on the wheel. OnFrame runs through the reasons to stay hidden, asks
 * WordPath for the letter centres and passes them to Show. Show advances one looping clock, and
 * PoseAt turns a time on that clock into a position and an alpha, so the trail dots are simply the
 * marker's pose a little earlier. Hiding resets the loop, so the next showing starts at the first
 * letter.
 */
#include "playfield/WheelGuide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextElement.h"
#include "persistence/GameStateManager.h"
#include "util/StringExtensions.h"

namespace Quorlane::UX::Component {

using Libraries::Extensions::StringExtensions;

void WheelGuide::OnFrame() {
  // IsDone has to come first: it is true when there is no level, and WordPath uses CurrentLevel
  // and its result without checking them again.
  if (IsDone() || IsCovered()) {
    HideMarker();
    return;
  }
  const WheelComponent* wheel = Wheel.Get();
  // A finger on the wheel, or the wheel coming or going, has the player's eye already.
  if (!wheel || !wheel->Object().ActiveInHierarchy() || wheel->Object().LocalScale().x < 0.999f ||
      !wheel->SelectedLetters().empty()) {
    HideMarker();
    return;
  }
  const std::vector<Vector2> path = WordPath();
  // PoseAt needs at least two points: it subtracts 2 from the unsigned size, which would wrap
  // around for a single one.
  if (path.size() < 2) {
    HideMarker();
    return;
  }
  Show(path);
}

// Without a game state or a level there is nothing to teach, so both count as done. Though const,
// the method sets the mark in the shared game state, and later calls return early on it.
bool WheelGuide::IsDone() const {
  Manager::GameStateManager* manager = Manager::GameStateManager::Instance;
  if (!manager)
    return true;
  Model::Data::GameState& state = manager->Settings;
  if (state.WheelGuideDone)
    return true;
  const std::shared_ptr<Model::UX::UXLevel> level = CurrentLevel ? CurrentLevel() : nullptr;
  if (!level)
    return true;
  // A save from before the guide existed holds no mark: any progress in it says the player
  // knows the drag already.
  const bool foundAny =
      !level->WordsFound.Empty() || (level->ExtraWordsFound && !level->ExtraWordsFound->Empty());
  if (state.LevelNumber > 0 || level->GlobalLevelNumber > 0 || foundAny) {
    state.WheelGuideDone = true;
    return true;
  }
  return false;
}

// No covers, or covers that no longer resolve, leave the guide uncovered.
bool WheelGuide::IsCovered() const {
  return std::any_of(Covers.begin(), Covers.end(), [](const auto& cover) {
    const Engine::UiObject* object = cover.Get();
    return object && object->ActiveInHierarchy();
  });
}

// Spells the level's first word with the wheel's letters, ignoring case, taking the first unused
// letter that fits each time. For ADD on a wheel holding D, A, D the path visits indices 1, 0, 2;
// `used` keeps the second D from landing on the first again. A missing word gives an empty path.
std::vector<Vector2> WheelGuide::WordPath() const {
  const std::shared_ptr<Model::UX::UXLevel> level = CurrentLevel();
  if (level->Words.Empty())
    return {};
  std::string rest =
      StringExtensions::ToUpperInvariant(level->Words.begin()->ActualWord.value_or(std::string()));
  const auto& letters = Wheel->WheelLetters();
  std::vector<bool> used(letters.size(), false);
  std::vector<Vector2> path;
  while (!rest.empty()) {
    bool matched = false;
    for (std::size_t i = 0; i < letters.size() && !matched; ++i) {
      const WheelLetterType* letter = letters[i].Get();
      const Engine::TextElement* text = letter ? letter->Text.Get() : nullptr;
      if (used[i] || !text)
        continue;
      const std::string face = StringExtensions::ToUpperInvariant(text->Text());
      // Every string starts with an empty one, so a blank letter would count as a match without
      // shortening the rest.
      if (face.empty() || !rest.starts_with(face))
        continue;
      used[i] = true;
      matched = true;
      // Erases the face's whole byte length, so letters of several bytes are consumed in one
      // piece.
      rest.erase(0, face.size());
      path.push_back(letter->Object().GetLayoutRect()->AnchoredPosition());
    }
    if (!matched)
      return {};
  }
  return path;
}

void WheelGuide::Show(const std::vector<Vector2>& path) {
  Engine::ImageElement* marker = Marker.Get();
  if (!marker)
    return;
  if (!showing)
    elapsed = 0.0f;
  showing = true;
  // One loop is the travel plus the rest: three letters take 0.45 * 2 + 0.7 = 1.6 seconds by
  // default. fmod carries the overshoot into the next round.
  const float loop = StepDuration * static_cast<float>(path.size() - 1) + RestDuration;
  elapsed = std::fmod(elapsed + DeltaTime(), loop);
  Place(*marker, PoseAt(path, elapsed));
  // Each dot further back is fainter, so the trail thins out behind the tip.
  const float dots = static_cast<float>(Trail.size());
  for (std::size_t i = 0; i < Trail.size(); ++i) {
    const float behind = elapsed - TrailSpacing * static_cast<float>(i + 1);
    Engine::ImageElement* dot = Trail[i].Get();
    if (!dot)
      continue;
    // Early in a loop a dot's time is still negative; the default pose has alpha 0, so Place keeps
    // the dot hidden until the marker has moved on.
    Pose pose = behind < 0.0f ? Pose{} : PoseAt(path, behind);
    // With four dots the factors are 0.5, 0.375, 0.25 and 0.125 of the pose's alpha.
    pose.alpha *= 0.5f * (dots - static_cast<float>(i)) / dots;
    Place(*dot, pose);
  }
}

WheelGuide::Pose WheelGuide::PoseAt(const std::vector<Vector2>& path, float at) const {
  const float travel = StepDuration * static_cast<float>(path.size() - 1);
  if (at >= travel)
    // Fades out resting on the last letter.
    return {path.back(), MarkerAlpha * (1.0f - (at - travel) / RestDuration)};
  const float steps = at / StepDuration;
  // The upper bound keeps from + 1 inside the path even if the division rounds up to the last
  // letter. With three letters, 0.675 seconds gives 1.5 steps: from 1, t 0.5, halfway between the
  // second and third.
  const std::size_t from = std::min(static_cast<std::size_t>(steps), path.size() - 2);
  const float t = steps - static_cast<float>(from);
  // Eased at each letter, as a finger slows over it.
  const float eased = t * t * (3.0f - 2.0f * t);
  // Fades in from the first letter.
  return {path[from] + (path[from + 1] - path[from]) * eased,
          MarkerAlpha * std::min(1.0f, at / StepDuration * 2.0f)};
}

void WheelGuide::Place(Engine::ImageElement& image, const Pose& pose) {
  image.Object().GetLayoutRect()->SetAnchoredPosition(pose.position);
  Libraries::Color color = image.GetColor();
  color.a = pose.alpha;
  image.SetColor(color);
  // Fully faded images are switched off, and come back on as soon as their alpha rises above zero.
  image.Object().SetActive(pose.alpha > 0.0f);
}

void WheelGuide::HideMarker() {
  // Makes the next Show restart the loop, and IsAnimating report false meanwhile.
  showing = false;
  if (Engine::ImageElement* marker = Marker.Get())
    marker->Object().SetActive(false);
  for (const auto& handle : Trail)
    if (Engine::ImageElement* dot = handle.Get())
      dot->Object().SetActive(false);
}

void WheelGuide::RemapReferences(const Engine::CloneMap& map) {
  Wheel = map.Remap(Wheel);
  Marker = map.Remap(Marker);
  for (auto& dot : Trail)
    dot = map.Remap(dot);
  for (auto& cover : Covers)
    cover = map.Remap(cover);
}

}  // namespace Quorlane::UX::Component
