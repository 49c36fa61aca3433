#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/UiObject.h"
#include "playfield/WheelLetter.h"

namespace Quorlane::Game {

class GameScene;

// A key as keyboard play sees it, free of any windowing library.
struct PlayKey {
  // Meaning: the '?' key, which shows what the word found last means.
  enum class Kind { Letter, Backspace, Enter, Space, Escape, Meaning };
  Kind kind = Kind::Letter;
  char32_t letter = 0;  // for Kind::Letter: a code point, either case
};

// Plays the game from the keyboard the way a finger would: a letter key moves a pointer of
// its own onto the next free wheel letter showing it, so the wheel applies its drag rules
// (backspace steps back onto the letter before, Enter lifts the pointer and submits).
// With no word typed, Enter presses the top dialog's default button: Next, the middle gift,
// OK or its close button. Space and Escape press the shuffle button, the top dialog's close button
// or the back button through the pointer router, so whatever covers them takes the press as it
// would a click. The events are delivered in the scene's next step. '?' opens the card of
// the word found last; Escape closes an open card before anything else.
class KeyboardPlay {
 public:
  // The touch id keyboard play presses with; no real finger gets so high.
  static constexpr int PointerId = 1000;

  // `game` must outlive this object.
  explicit KeyboardPlay(GameScene& game) : game(game) {}

  // False when the key means nothing now (a letter the wheel lacks, nothing to submit).
  bool Handle(const PlayKey& key);

  // How many wheel letters the keyboard has picked in the word being typed.
  std::size_t PickedCount() const { return picked.size(); }

 private:
  bool TypeLetter(char32_t letter);
  bool Backspace();
  bool Submit();
  bool Escape();
  bool ShowMeaning();
  bool CardOpen() const;
  bool PressDefault();
  bool PressNamed(Engine::UiObject* object);
  bool WheelTakesKeys() const;
  void ForgetStalePicks();
  void Queue(Engine::PointerInputEvent::Kind kind, const Engine::UiObject& at);

  GameScene& game;
  std::vector<Engine::Handle<UX::Component::WheelLetter>> picked;
};

}  // namespace Quorlane::Game
