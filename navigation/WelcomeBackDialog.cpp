/*
 * Runs the gift from the first tap to the closing of the dialog. OnCreate ties each gift's button
 * to ChooseGift, which lets one tap through to ChooseGiftAsync; that draws the amount and fades
 * from the gifts to the coins. AwardGiftAndClose then takes over as a task not bound to the
 * dialog: AwardGift runs the MoveCoin flights side by side, and once all have paid, the date is
 * saved and the dialog closed.
 */
#include "navigation/WelcomeBackDialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "animation/CoinFlight.h"
#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Handle.h"
#include "engine/ui/AboveCover.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiUtilities.h"
#include "flow/GameManager.h"
#include "navigation/NavigationManager.h"
#include "persistence/GameStateManager.h"
#include "services/AudioManager.h"
#include "util/Log.h"

namespace Quorlane::UX::Dialog {

using Libraries::Log;
using Libraries::Vector3;
using Libraries::Animation::CoinFlight;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::UiObjectExtensions;

// For example 0.7 gives 30, 1.2 gives 40 and 2.9 gives 50. The clamp keeps the index inside the
// array for other input: 3.5 floors to 3, becomes 2 and gives 50.
int WelcomeBackDialog::AmountFor(float drawn) {
  const int last = static_cast<int>(CoinsToAward.size()) - 1;
  const int index = std::clamp(static_cast<int>(std::floor(drawn)), 0, last);
  return CoinsToAward[static_cast<std::size_t>(index)];
}

void WelcomeBackDialog::OnCreate() {
  if (Engine::UiObject* coins = CoinsContent.Get())
    coins->SetActive(false);
  // The actions keep a handle instead of this, so a press after the dialog has gone finds nothing
  // and does nothing.
  Engine::Handle<WelcomeBackDialog> self(this);
  for (std::size_t i = 0; i < Gifts.size(); ++i) {
    Engine::UiObject* gift = Gifts[i].Get();
    auto* button = gift ? gift->GetComponent<Engine::Button>() : nullptr;
    if (!button)
      continue;
    button->RemoveAllPressActions();
    button->AddPressAction([self, index = static_cast<int>(i)] {
      if (WelcomeBackDialog* dialog = self.Get())
        dialog->ChooseGift(index);
    });
  }
}

void WelcomeBackDialog::ChooseGift(int index) {
  // Each tap would pay the gift again: only the first one counts.
  if (chosen)
    return;
  // Set before the task starts, so a tap during the fades is already turned away. Nothing in the
  // class sets it back.
  chosen = true;
  Engine::FireAndForget(ChooseGiftAsync(index));
}

Engine::Task<void> WelcomeBackDialog::ChooseGiftAsync(int index) {
  co_await BindTask();
  for (std::size_t i = 0; i < Gifts.size(); ++i) {
    if (Engine::UiObject* gift = Gifts[i].Get(); gift && static_cast<int>(i) != index)
      gift->SetActive(false);
  }

  // The third amount has the range from 2 to 2.99, a little less than the others: about 33.1%
  // against 33.4%. The top value still floors to 2, the last index.
  const float drawn = random.NextFloat() * MaxDraw;
  Log::Info(fmt::format("Random - {}", drawn));
  const int amount = AmountFor(drawn);

  if (Engine::UiObject* coins = CoinsContent.Get())
    coins->SetActive(true);
  if (Engine::TextElement* coinsText = CoinsText.Get())
    coinsText->SetText(fmt::format("+{} Coins", amount));

  if (Engine::UiObject* giftsHolder = GiftsHolder.Get())
    co_await UIAnimation::FadeOutAsync(*giftsHolder, 1.0f, AnimationDuration);
  // Begins only when the gifts have faded out, and looks the coins up again because of that wait.
  if (Engine::UiObject* coins = CoinsContent.Get())
    co_await UIAnimation::FadeInAsync(*coins, 1.0f, AnimationDuration);
  // Not bound: once the coins fly, the gift is paid and the day's gift taken even if the
  // dialog goes.
  Engine::FireAndForget(AwardGiftAndClose(amount));
}

Engine::Task<void> WelcomeBackDialog::AwardGiftAndClose(int amount) {
  co_await AwardGift(amount);
  if (Manager::GameStateManager* state = Manager::GameStateManager::Instance) {
    state->Settings.SetLastRewardedDate();
    state->SaveSettings();
  }
  co_await Engine::Delay(CloseDelayMilliseconds);
  if (Manager::NavigationManager* navigation = Manager::NavigationManager::Instance)
    navigation->HideWelcomeBackDialog();
}

Engine::Task<void> WelcomeBackDialog::AwardGift(int coinsToAward) {
  // The counter shows above the overlay while the coins fly to it, then goes back under.
  const auto lift = Engine::AboveCover::RaiseOver(CoinDestination.Get(), Object());
  std::vector<Engine::Task<void>> flights;
  // An amount of 30 makes three flights of 10. The division drops a remainder, so the amounts must
  // be multiples of ten: 35 would pay only 30.
  for (int index = 0; index < coinsToAward / 10; ++index)
    flights.push_back(MoveCoin(std::min(10, coinsToAward - 10 * index), index));
  co_await Engine::WhenAll(std::move(flights));
}

Engine::Task<void> WelcomeBackDialog::MoveCoin(int coinsToAward, int index) {
  Engine::UiObject* coin = Coin.Get();
  Engine::UiObject* coins = CoinsContent.Get();
  if (coin && coins) {
    // Each coin starts one Delay after the one before: with the defaults the third waits 0.2
    // seconds and flies for 0.2.
    co_await CoinFlight::Fly(CoinFlight::Launch(GetScene(), *coin, *coins, CoinDestination.Get()),
                             AnimationDuration, Delay * static_cast<float>(index));
    if (auto* audio = Assets::Scripts::Manager::AudioManager::Instance)
      audio->PlayCoin(0.0f);
  } else {
    // Without the flight the gift is still paid.
    Log::Error("The daily gift has no coin template or coin group: set both in the scene");
  }
  // After the flight only the parameter and the managers' instances are used, no member, because
  // the dialog may be gone by now.
  if (auto* game = Manager::GameManager::Instance)
    game->IncrementCoins(coinsToAward);
}

void WelcomeBackDialog::RemapReferences(const Engine::CloneMap& map) {
  Gifts = map.Remap(Gifts);
  GiftsHolder = map.Remap(GiftsHolder);
  CoinsContent = map.Remap(CoinsContent);
  CoinsText = map.Remap(CoinsText);
  Coin = map.Remap(Coin);
  CoinDestination = map.Remap(CoinDestination);
}

}  // namespace Quorlane::UX::Dialog
