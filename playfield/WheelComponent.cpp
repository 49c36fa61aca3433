/*
 * Builds a ring of letters for a level and turns a press, drag and release into a word.
 * LoadUxLevel fills wheelLetters, whose order is the slot order that GetPointForIndex places and
 * Shuffle permutes. Pointer events are converted to the wheel's local frame and hit-tested against
 * those letters; hits grow or shrink selectedLetters, from which both the line and the current
 * word are derived. Release reads the word, clears the selection and hands the word to SubmitWord
 * in a detached task. Hide must have finished before the next level is loaded, because loading
 * only drops the old handles and destroys no letters.
 */
#include "playfield/WheelComponent.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/FireAndForget.h"
#include "engine/ui/LayoutRect.h"
#include "services/AudioManager.h"
#include "util/ColorConversionUtility.h"
#include "util/EnumerableExtensions.h"
#include "util/Utf8.h"

namespace Quorlane::UX::Component {

using Assets::Libraries::Utility::ColorConversionUtility;
using Assets::Scripts::Manager::AudioManager;
using Libraries::Vector2;
using Libraries::Vector3;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::EnumerableExtensions;
using Libraries::Extensions::UiObjectExtensions;

void WheelComponent::LoadUxLevel(const std::shared_ptr<Model::UX::UXLevel>& level) {
  const Libraries::Color color = ColorConversionUtility::GetColor(level->LevelSetColor);
  if (UILine* line = Line.Get())
    line->SetColor(color);

  // One wheel letter per code point of the level's characters.
  const std::vector<std::string_view> characters =
      Libraries::Utf8::Split(level->Characters ? std::string_view(*level->Characters) : "");
  const int count = static_cast<int>(characters.size());
  // Only the handles are dropped here; destroying the letter objects is Hide's work.
  wheelLetters.clear();
  selectedLetters.clear();

  Engine::UiObject* letterTemplate = WheelLetter.Get();
  for (int i = 0; i < count; ++i) {
    if (letterTemplate == nullptr)
      break;
    Engine::UiObject& clone = GetScene().Clone(*letterTemplate, &Object());
    // The clone is switched on explicitly, so the template itself can stay inactive in the scene.
    clone.SetActive(true);
    auto* letter = clone.GetComponent<WheelLetterType>();
    if (letter == nullptr)
      continue;
    letter->Initialize(i, characters[static_cast<std::size_t>(i)], color);
    wheelLetters.emplace_back(letter);
    UiObjectExtensions::SetUniformScale(clone, 1.0f);
    // Slots are spaced by the full character count, so index i keeps its place on the circle
    // whatever happens to the other clones.
    UiObjectExtensions::SetLocalPosition(clone, Vector3(GetPointForIndex(i, count)));
  }

  ShowAnimation();
}

Engine::Task<void> WheelComponent::Hide() {
  co_await BindTask();
  // The shrink has to finish before the wheel is deactivated and its letters destroyed, or the
  // player would see them vanish at once.
  co_await HideAnimation();
  Object().SetActive(false);
  for (const auto& handle : wheelLetters) {
    if (WheelLetterType* letter = handle.Get())
      letter->Object().Destroy();
  }
}

// Reorders the handles first, then slides each letter to the slot of its new index. The selection
// is not touched, so letters already picked stay picked in the same order.
void WheelComponent::Shuffle() {
  EnumerableExtensions::Shuffle(wheelLetters);
  const int count = static_cast<int>(wheelLetters.size());
  for (int i = 0; i < count; ++i) {
    WheelLetterType* letter = wheelLetters[static_cast<std::size_t>(i)].Get();
    if (letter == nullptr)
      continue;
    const Vector2 slot = GetPointForIndex(i, count);
    Engine::LayoutRect& layout = UiObjectExtensions::GetLayoutRect(letter->Object());
    UIAnimation::PositionX(layout, slot.x, AnimationDuration).Play();
    UIAnimation::PositionY(layout, slot.y, AnimationDuration).Play();
  }
}

void WheelComponent::OnPointerDown(const Engine::PointerEventData& eventData) {
  WheelLetterType* letter = GetBestSelectedWheelLetter(eventData);
  // A press on a letter that is already picked changes nothing; stepping back is left to OnDrag.
  if (letter == nullptr || IsSelected(*letter))
    return;
  AddToSelection(*letter);
}

void WheelComponent::OnDrag(const Engine::PointerEventData& eventData) {
  if (WheelLetterType* letter = GetBestSelectedWheelLetter(eventData)) {
    if (!IsSelected(*letter)) {
      // Dragging back onto the letter before the last one undoes the last pick. With C, A, T
      // picked, returning to A resets T and leaves C, A. Touching any other picked letter, such as
      // C or T itself, has no effect, so no letter is used twice.
      AddToSelection(*letter);
    } else if (selectedLetters.size() > 1 && selectedLetters[selectedLetters.size() - 2] ==
                                                 Engine::Handle<WheelLetterType>(letter)) {
      if (WheelLetterType* last = selectedLetters.back().Get())
        last->ResetSelection();
      selectedLetters.pop_back();
      NotifySelectionChanged();
    }
  }
  // Redrawn on every drag event, hit or not, so that the line's loose end follows the pointer.
  if (const auto point = ToLocalPoint(eventData))
    UpdateLine(*point);
}

void WheelComponent::OnPointerUp(const Engine::PointerEventData&) {
  for (const auto& handle : wheelLetters) {
    if (WheelLetterType* letter = handle.Get())
      letter->ResetSelection();
  }
  // The word must be read before the selection is cleared, since it is put together from the
  // selected letters. Clearing before UpdateLine in turn leaves the line without points. A release
  // with nothing selected submits an empty word.
  std::string word = GetCurrentWord();
  selectedLetters.clear();
  UpdateLine(std::nullopt);
  Engine::FireAndForget(SubmitAsync(std::move(word)));
}

// Takes the word by value so that the coroutine owns it after OnPointerUp has returned.
Engine::Task<void> WheelComponent::SubmitAsync(std::string word) {
  // The check's outcome is the game screen's business; the wheel only waits for it.
  if (!SubmitWord)
    co_return;
  // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
  Engine::Task<void> check = SubmitWord(std::move(word));
  if (check.IsValid())
    co_await check;
}

WheelLetterType* WheelComponent::GetBestSelectedWheelLetter(
    const Engine::PointerEventData& eventData) const {
  const auto point = ToLocalPoint(eventData);
  if (!point)
    return nullptr;
  // Every letter is visited and the last hit kept; the default radius keeps hit circles
  // apart, so at most one letter can be hit.
  WheelLetterType* hit = nullptr;
  for (const auto& handle : wheelLetters) {
    WheelLetterType* letter = handle.Get();
    // A letter can still resolve after its destruction was requested; it must no longer be picked.
    if (letter == nullptr || letter->IsDestroyRequested())
      continue;
    const Vector2 anchored = UiObjectExtensions::GetAnchoredPosition(letter->Object()).XY();
    if ((*point - anchored).Length() <= LetterSelectionRadius)
      hit = letter;
  }
  return hit;
}

// Rebuilds the whole line: the selected letters' centres in picking order, then the pointer as a
// loose end if a position is given. Clearing the kept vector retains its capacity, which spares an
// allocation on each drag.
void WheelComponent::UpdateLine(std::optional<Vector2> currentPosition) {
  std::vector<Vector2>& points = linePoints;
  points.clear();
  for (const auto& handle : selectedLetters) {
    if (WheelLetterType* letter = handle.Get())
      points.push_back(UiObjectExtensions::GetLocalPosition(letter->Object()).XY());
  }
  if (currentPosition)
    points.push_back(*currentPosition);
  if (UILine* line = Line.Get())
    line->SetPoints(points);
}

// Slot 0 is at the top and the others follow counter-clockwise. With 4 letters at distance 250,
// index 1 gives 360 / 4 * 1 + 90 = 180 degrees, the point (-250, 0) on the left. `length` must be
// above zero, which holds because both callers loop over `length` letters.
Vector2 WheelComponent::GetPointForIndex(int index, int length) const {
  const float degrees = 360.0f / static_cast<float>(length) * static_cast<float>(index) + 90.0f;
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  return {LetterDistance * static_cast<float>(std::cos(radians)),
          LetterDistance * static_cast<float>(std::sin(radians))};
}

// Joins the letters' displayed texts in picking order; a letter that no longer resolves adds
// nothing.
std::string WheelComponent::GetCurrentWord() const {
  std::string word;
  for (const auto& handle : selectedLetters) {
    const WheelLetterType* letter = handle.Get();
    if (letter != nullptr && letter->Text)
      word += letter->Text->Text();
  }
  return word;
}

void WheelComponent::ShowAnimation() {
  Object().SetActive(true);
  // Starts from nothing so that the wheel grows into view, also when it was already at full size.
  UiObjectExtensions::SetUniformScale(Object(), 0.0f);
  UIAnimation::EaseOutUniformScale(UiObjectExtensions::GetLayoutRect(Object()), 1.0f,
                                   AnimationDuration);
}

Engine::Task<void> WheelComponent::HideAnimation() {
  co_await UIAnimation::EaseOutUniformScaleAsync(UiObjectExtensions::GetLayoutRect(Object()), 0.0f,
                                                 AnimationDuration);
}

std::optional<Vector2> WheelComponent::ToLocalPoint(
    const Engine::PointerEventData& eventData) const {
  const Engine::LayoutRect* layout = Object().GetLayoutRect();
  if (layout == nullptr)
    return std::nullopt;
  return layout->ScreenPointToLocal(eventData.position);
}

// Compares handles, so two letters showing the same character count as different ones.
bool WheelComponent::IsSelected(const WheelLetterType& letter) const {
  const Engine::Handle<WheelLetterType> handle(letter);
  for (const auto& selected : selectedLetters) {
    if (selected == handle)
      return true;
  }
  return false;
}

// Callers check IsSelected first, as no duplicate check is made here. The letter is appended
// before the sound and the notification because both depend on the new selection: the first pick
// plays sound index 0, the second 1, and so on.
void WheelComponent::AddToSelection(WheelLetterType& letter) {
  selectedLetters.emplace_back(letter);
  if (AudioManager* audio = AudioManager::Instance)
    audio->PlayLetterSelect(static_cast<int>(selectedLetters.size()) - 1);
  letter.Select();
  NotifySelectionChanged();
}

void WheelComponent::NotifySelectionChanged() const {
  if (SelectionChanged)
    SelectionChanged(GetCurrentWord());
}

// A cloned wheel starts with the original's handles; remapping them points it at its own template,
// line and letters. The callbacks are copied unchanged.
void WheelComponent::RemapReferences(const Engine::CloneMap& map) {
  WheelLetter = map.Remap(WheelLetter);
  Line = map.Remap(Line);
  wheelLetters = map.Remap(wheelLetters);
  selectedLetters = map.Remap(selectedLetters);
}

}  // namespace Quorlane::UX::Component
