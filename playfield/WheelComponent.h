#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/UiObject.h"
#include "model/UXLevel.h"
#include "playfield/UILine.h"
#include "playfield/WheelLetter.h"
#include "util/Vector.h"

namespace Quorlane::UX::Component {

// The field `WheelLetter` (the template) hides the class's name inside WheelComponent.
using WheelLetterType = WheelLetter;

// The letter wheel: the level's letters evenly on a circle; press one and drag across
// others to spell a word, which goes to the game screen on release. All positions are in
// the wheel's local frame (y up). The scene anchors the letter template at the wheel's
// centre, so that a letter's anchored and local positions agree, and gives the wheel a
// graphic that takes pointer input over its rectangle.
class WheelComponent final : public Engine::SingleInstanceComponent<WheelComponent>,
                             public Engine::PointerDownHandler,
                             public Engine::DragHandler,
                             public Engine::PointerUpHandler {
 public:
  // The letter template, cloned once per letter; it carries a WheelLetter component.
  Engine::Handle<Engine::UiObject> WheelLetter;
  // Radius of the circle of letter centres. 250 keeps a 180-unit letter disc inside a
  // 720-unit wheel on the 1080 x 1920 canvas.
  float LetterDistance = 250.0f;
  // Hit radius about a letter's centre, boundary included. With 7 letters at distance
  // 250 neighbouring centres lie 2 * 250 * sin(180 / 7 degrees) = 216.9 apart, so 100
  // never lets two hit circles overlap for up to 7 letters.
  float LetterSelectionRadius = 100.0f;
  // The selection line; it shares the wheel's local frame.
  Engine::Handle<UILine> Line;
  // Seconds of the show and hide scaling and of the shuffle move.
  float AnimationDuration = 0.2f;
  // Handed over when the scene is wired; each may be empty. SubmitWord judges a word and
  // completes once it has been handled (an invalid task when nobody judges it);
  // SelectionChanged shows the letters selected so far.
  std::function<Engine::Task<void>(std::string)> SubmitWord;
  std::function<void(std::string_view)> SelectionChanged;

  // Builds the letters of `level` (its Characters, coloured by its LevelSetColor) and
  // plays the show animation. The letters of an earlier level must be gone (Hide).
  void LoadUxLevel(const std::shared_ptr<Model::UX::UXLevel>& level);
  // Shrinks the wheel away, deactivates it and destroys its letters.
  [[nodiscard]] Engine::Task<void> Hide();
  // Moves every letter to a new slot (each one leaves its own when there are two or more).
  void Shuffle();

  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnDrag(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override;

  // The letters in slot order, and the selection in the order it was picked. A hidden
  // wheel's letters are gone: their handles resolve to nothing.
  const std::vector<Engine::Handle<WheelLetterType>>& WheelLetters() const { return wheelLetters; }
  const std::vector<Engine::Handle<WheelLetterType>>& SelectedLetters() const {
    return selectedLetters;
  }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<WheelComponent>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  WheelLetterType* GetBestSelectedWheelLetter(const Engine::PointerEventData& eventData) const;
  void UpdateLine(std::optional<Libraries::Vector2> currentPosition);
  Libraries::Vector2 GetPointForIndex(int index, int length) const;
  std::string GetCurrentWord() const;
  void ShowAnimation();
  [[nodiscard]] Engine::Task<void> HideAnimation();

  // The event's position in the wheel's local frame; none while the wheel is scaled to
  // nothing.
  std::optional<Libraries::Vector2> ToLocalPoint(const Engine::PointerEventData& eventData) const;
  bool IsSelected(const WheelLetterType& letter) const;
  void AddToSelection(WheelLetterType& letter);
  void NotifySelectionChanged() const;
  [[nodiscard]] Engine::Task<void> SubmitAsync(std::string word);

  std::vector<Engine::Handle<WheelLetterType>> wheelLetters;
  std::vector<Engine::Handle<WheelLetterType>> selectedLetters;
  // The points handed to the line, kept because a drag updates them every frame.
  std::vector<Vector2> linePoints;
};

}  // namespace Quorlane::UX::Component
