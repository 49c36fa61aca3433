#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/TextElement.h"

namespace Quorlane::UX::Dialog {

// A small card telling what a word means: the word, how it relates to its base ("plural of
// ram") and up to three senses, most common first. Its object covers the screen behind the
// card, so that a tap outside the card lands on it and closes it (the scene wires that
// tap), and nothing under it is pressed meanwhile. It only reads: it never changes the
// puzzle, the coins or the save.
class MeaningCard final : public Engine::Component {
 public:
  static constexpr float DefaultAnimationDuration = 0.15f;

  Engine::Handle<Engine::TextElement> WordText;
  Engine::Handle<Engine::TextElement> NoteText;
  // A blank line between two senses; the element wraps them to its width.
  Engine::Handle<Engine::TextElement> SensesText;
  float AnimationDuration = DefaultAnimationDuration;

  // Opens the card for `word` (any letter case), over whatever is open, or shows the new
  // word on a card already open. The meanings are read when the first card opens; while
  // their file is still on its way the card says so, and shows the word's once it came.
  void Show(std::string_view word);
  void Close();
  bool IsOpen() const;
  // The word on the card, upper case; empty before the first.
  const std::string& Word() const { return word; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<MeaningCard>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::string word;
};

}  // namespace Quorlane::UX::Dialog
