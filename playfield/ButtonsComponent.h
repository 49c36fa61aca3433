#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "animation/CoinFlight.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "model/UXLevel.h"

namespace Quorlane::UX::Component {

// The side buttons: shuffle and hint, the free-coins button while a video is ready, and the
// extra-words button with its counter, whose words turn into coins at the end of a level.
// The buttons' home x positions are read when the object is created, so the scene sets
// every reference before this object is first active.
class ButtonsComponent final : public Engine::SingleInstanceComponent<ButtonsComponent> {
 public:
  Engine::Handle<Engine::UiObject> ShuffleButton;
  Engine::Handle<Engine::UiObject> HintsButton;
  Engine::Handle<Engine::UiObject> FreeCoinsButton;
  Engine::Handle<Engine::UiObject> ExtraWordsButton;
  Engine::Handle<Engine::TextElement> ExtraWordsText;
  float MovingDistance = 50.0f;
  float AnimationDuration = 0.2f;
  float ExtraWordsAnimationGap = 0.05f;
  Engine::Handle<Engine::UiObject> CoinImage;
  Engine::Handle<Engine::UiObject> CoinDestination;
  // Pays the coins as they land; handed over when the scene is wired, may be empty.
  std::function<void(int)> PayCoins;
  // A new extra word's flight into its button: a template whose text element shows the
  // word (its children, a "+1", travel along), the word display it sets off from, and the
  // part of the button that pops when it lands. Any may be empty: no flight, or no pop.
  Engine::Handle<Engine::UiObject> ExtraWordFlight;
  Engine::Handle<Engine::UiObject> WordDisplay;
  Engine::Handle<Engine::UiObject> ExtraWordsFace;
  float ExtraWordFlightDuration = 0.5f;

  void Show(const std::shared_ptr<Model::UX::UXLevel>& uxLevel);
  // Extra-word coins still in flight land at once: under a button that fades out they would
  // never arrive, and the level's end that waits for them would never finish.
  void Hide();
  void ShowFreeCoinsButton();
  void HideFreeCoinsButton();
  void ShowExtraWords(int count);
  void ShakeExtraWords();
  // Sends `word` from the word display into the extra-words button, which should be shown
  // first. The flight is a child of the button: it goes when the buttons hide or the
  // extra words are reset for the next level, whatever it has left to travel.
  void FlyExtraWord(std::string_view word);
  // Completes once the last coin has landed; at once for 0. While the buttons are hidden
  // the coins are paid without a flight. `onLanding` runs as each coin lands, just before
  // it is paid, in the same frame.
  Engine::Task<void> ClearExtraWords(int extraWordsCount, std::function<void()> onLanding = {});
  void ResetAndHideExtraWords();

  // The slides, public so that a caller holding a button can move it like the others.
  void ComeFromLeft(Engine::UiObject& uiObject, float finalPosition);
  void ComeFromRight(Engine::UiObject& uiObject, float finalPosition);
  void ExitLeft(Engine::UiObject& uiObject, float fromPosition);
  void ExitRight(Engine::UiObject& uiObject, float fromPosition);

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<ButtonsComponent>(*this);
  }

 protected:
  void OnCreate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Task<void> MoveCoinImageToCoinDestination(int index, std::function<void()> onLanding);
  void SetExtraWordsText(int count);
  void LandCoinsInFlight();
  void EndExtraWordFlights();
  void PopExtraWords();

  float shuffleButtonX = 0.0f;
  float hintsButtonX = 0.0f;
  float extraWordsButtonX = 0.0f;
  float freeCoinsButtonX = 0.0f;
  // From Hide to the next Show.
  bool hidden = false;
  std::vector<Libraries::Animation::CoinFlight> coinsInFlight;
  std::vector<Engine::Handle<Engine::UiObject>> wordsInFlight;
};

}  // namespace Quorlane::UX::Component
