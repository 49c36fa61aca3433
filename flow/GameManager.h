#pragma once

#include <functional>
#include <memory>

#include "engine/platform/AdNetwork.h"
#include "engine/ui/SingleInstanceComponent.h"

namespace Quorlane::Manager {

// Keeps the coin balance (GameState.CoinsAvailable) and turns the side buttons' presses
// into game actions. Every payment goes through IncrementCoins, which refreshes the coin
// counter and saves; only a hint takes coins away, and only when they are held.
class GameManager final : public Engine::SingleInstanceComponent<GameManager> {
 public:
  static constexpr int CoinsPerHint = 60;
  // What RewardUser pays. Nothing calls RewardUser: a watched video pays
  // RewardedVideoCoins through the action installed on the ads manager.
  static constexpr int CoinsPerVideo = 30;
  static constexpr int RewardedVideoCoins = 25;

  // The dialogs it opens and closes, handed over when the scene is wired; either may be empty.
  std::function<void()> OpenFreeCoinsDialog;
  std::function<void()> CloseFreeCoinsDialog;
  std::function<void()> CloseStoreRateAppDialog;

  // Adds `coins` (negative takes them away), refreshes the counter and saves. The balance
  // saturates at GameState::MaxCoins and never drops below 0.
  void IncrementCoins(int coins);
  // With fewer than CoinsPerHint coins: the invalid-word sound and a shake of the coin
  // counter, then the free-coins dialog, which opens only while a video is loaded.
  void HintPressed();
  void Shuffle();
  void FreeCoinsPressed();
  void ShowVideoAd();
  void ShowVideoAdFromDialog();
  void RateApp();
  // Kept for a caller that pays a fixed amount per video; the reward is not read.
  void RewardUser(const Engine::Reward& reward);

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<GameManager>(*this);
  }

 protected:
  void OnFirstFrame() override;
};

}  // namespace Quorlane::Manager
