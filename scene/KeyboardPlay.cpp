#include "scene/KeyboardPlay.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextElement.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelLetter.h"
#include "scene/GameScene.h"
#include "util/StringExtensions.h"
#include "util/Utf8.h"

namespace Quorlane::Game {

namespace {

using Kind = Engine::PointerInputEvent::Kind;
using UX::Component::WheelLetter;

bool Usable(const Engine::UiObject* object) {
  return object && object->ActiveInHierarchy() && !object->IsDestroyRequested();
}

Vector2 ScreenCentre(const Engine::UiObject& object) {
  if (const Engine::LayoutRect* rect = object.GetLayoutRect())
    return rect->LocalToScreenPoint(rect->GetRect().Center());
  return object.WorldPosition().XY();
}

}  // namespace

bool KeyboardPlay::Handle(const PlayKey& key) {
  ForgetStalePicks();
  switch (key.kind) {
    case PlayKey::Kind::Letter:
      return TypeLetter(key.letter);
    case PlayKey::Kind::Backspace:
      return Backspace();
    case PlayKey::Kind::Enter:
      return picked.empty() ? PressDefault() : Submit();
    case PlayKey::Kind::Space:
      if (!picked.empty() || !WheelTakesKeys())
        return false;
      return PressNamed(game.GameScreenObject->Find("SideButtons/ShuffleButton"));
    case PlayKey::Kind::Escape:
      return Escape();
    case PlayKey::Kind::Meaning:
      return ShowMeaning();
  }
  return false;
}

bool KeyboardPlay::CardOpen() const {
  const UX::Dialog::MeaningCard* card = game.MeaningCard.Get();
  return card && card->IsOpen();
}

bool KeyboardPlay::ShowMeaning() {
  const LastFoundWord* last = game.LastFound.Get();
  UX::Dialog::MeaningCard* card = game.MeaningCard.Get();
  if (!picked.empty() || !last || last->Word().empty() || !card ||
      !Usable(game.GameScreenObject.Get()))
    return false;
  card->Show(last->Word());
  return true;
}

bool KeyboardPlay::WheelTakesKeys() const {
  if (!Usable(game.GameScreenObject.Get()) || !Usable(&game.Wheel->Object()) || CardOpen())
    return false;
  // A dialog over the wheel would take a click there; it takes the keys too.
  return std::none_of(
      game.Dialogs.begin(), game.Dialogs.end(),
      [](const Engine::Handle<Engine::UiObject>& dialog) { return Usable(dialog.Get()); });
}

void KeyboardPlay::ForgetStalePicks() {
  if (picked.empty())
    return;
  const bool letterGone = std::any_of(picked.begin(), picked.end(),
                                      [](const auto& handle) { return handle.Get() == nullptr; });
  // The wheel dropped the selection itself (a level ended, the mouse let go) once every
  // event sent has been delivered.
  const bool wheelDropped =
      game.Wheel->SelectedLetters().empty() && game.GetScene().Input().QueuedCount() == 0;
  if (letterGone || wheelDropped || !WheelTakesKeys())
    picked.clear();
}

bool KeyboardPlay::TypeLetter(char32_t letter) {
  if (!WheelTakesKeys())
    return false;
  std::string typed;
  Libraries::Utf8::Append(typed, letter);
  // The mouse is spelling a word of its own.
  if (picked.empty() && !game.Wheel->SelectedLetters().empty())
    return false;
  for (const auto& handle : game.Wheel->WheelLetters()) {
    WheelLetter* candidate = handle.Get();
    if (!candidate || candidate->IsDestroyRequested() || !candidate->Text)
      continue;
    if (std::find(picked.begin(), picked.end(), handle) != picked.end())
      continue;
    if (!Libraries::Extensions::StringExtensions::EqualsIgnoreCase(candidate->Text->Text(),
                                                                   std::string_view(typed)))
      continue;
    Queue(picked.empty() ? Kind::TouchBegan : Kind::TouchMoved, candidate->Object());
    picked.push_back(handle);
    return true;
  }
  return false;
}

bool KeyboardPlay::Backspace() {
  if (picked.empty())
    return false;
  if (picked.size() == 1) {
    // The wheel has no way to drop its only letter but ending the press, which submits it:
    // a single letter is never a word, so nothing is found.
    Queue(Kind::TouchCancelled, picked.front().Get()->Object());
    picked.clear();
    return true;
  }
  // Back onto the letter before: the wheel's drag rule takes the last one off.
  Queue(Kind::TouchMoved, picked[picked.size() - 2].Get()->Object());
  picked.pop_back();
  return true;
}

bool KeyboardPlay::Submit() {
  if (picked.empty())
    return false;
  Queue(Kind::TouchEnded, picked.back().Get()->Object());
  picked.clear();
  return true;
}

bool KeyboardPlay::Escape() {
  if (!picked.empty()) {
    // Stepped back to one letter first: ending the press submits what is selected.
    while (!picked.empty())
      Backspace();
    return true;
  }
  if (CardOpen()) {
    game.MeaningCard->Close();
    return true;
  }
  for (auto it = game.Dialogs.rbegin(); it != game.Dialogs.rend(); ++it) {
    if (Usable(it->Get()))
      return PressNamed((*it)->Find("CloseButton"));
  }
  if (Usable(game.GameScreenObject.Get()))
    return PressNamed(game.GameScreenObject->Find("BackButton"));
  return false;
}

bool KeyboardPlay::PressDefault() {
  // Each dialog's answer that moves the game on (the next level, a gift) or else leaves the
  // dialog; never one that spends coins, starts a video or leaves the game.
  static constexpr std::string_view Defaults[] = {"NextLevelButton", "GiftsHolder/Gifts/Gift1",
                                                  "OkButton", "CloseButton"};
  for (auto it = game.Dialogs.rbegin(); it != game.Dialogs.rend(); ++it) {
    if (!Usable(it->Get()))
      continue;
    for (std::string_view path : Defaults) {
      if (Engine::UiObject* button = (*it)->Find(path); Usable(button))
        return PressNamed(button);
    }
    return false;
  }
  return false;
}

bool KeyboardPlay::PressNamed(Engine::UiObject* object) {
  if (!Usable(object))
    return false;
  const Vector2 centre = ScreenCentre(*object);
  Engine::PointerRouter& input = game.GetScene().Input();
  input.Queue({Kind::MouseButtonDown, centre, 0});
  input.Queue({Kind::MouseButtonUp, centre, 0});
  return true;
}

void KeyboardPlay::Queue(Kind kind, const Engine::UiObject& at) {
  game.GetScene().Input().Queue({kind, ScreenCentre(at), PointerId});
}

}  // namespace Quorlane::Game
