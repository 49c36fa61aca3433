#include "flow/GameManager.h"

#include "engine/async/FireAndForget.h"
#include "flow/GameScreen.h"
#include "persistence/GameStateManager.h"
#include "playfield/ButtonsComponent.h"
#include "playfield/CoinCounterComponent.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/RatingsUtility.h"
#include "util/Log.h"

namespace Quorlane::Manager {

using Assets::Scripts::Manager::AudioManager;
using Libraries::AdsManager;
using Libraries::AnalyticsManager;
using UX::Component::ButtonsComponent;
using UX::Component::CoinCounterComponent;
using UX::Screen::GameScreen;

namespace {

// The store page of this app. The rating flow's own utility takes this over once it exists.
void LogEvent(const char* eventName) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance)
    analytics->LogEvent(eventName);
}

}  // namespace

// The actions reach the coin manager through Instance when they run: the ads manager
// may outlive this object.
void GameManager::OnFirstFrame() {
  AdsManager* ads = AdsManager::Instance;
  if (!ads) {
    Libraries::Log::Error("No ads manager in the scene: rewarded videos will not pay coins");
    return;
  }
  ads->RewardUserAction = [](const Engine::Reward&) {
    if (GameManager* coins = GameManager::Instance)
      coins->IncrementCoins(RewardedVideoCoins);
  };
  ads->VideoAdAvailableAction = [] {
    if (ButtonsComponent* buttons = ButtonsComponent::Instance)
      buttons->ShowFreeCoinsButton();
  };
}

void GameManager::IncrementCoins(int coins) {
  auto& balance = GameStateManager::Instance->Settings.CoinsAvailable;
  balance = Model::Data::GameState::CoinsAfter(balance, coins);
  if (CoinCounterComponent* counter = CoinCounterComponent::Instance)
    counter->UpdateCoinsCount();
  GameStateManager::Instance->SaveSettings();
}

void GameManager::HintPressed() {
  if (GameStateManager::Instance->Settings.CoinsAvailable < CoinsPerHint) {
    if (AudioManager* audio = AudioManager::Instance)
      audio->PlayInvalidWord();
    if (CoinCounterComponent* counter = CoinCounterComponent::Instance)
      counter->Shake();
    // Coins for a video instead, when one is loaded; otherwise the feedback is all.
    if (OpenFreeCoinsDialog)
      OpenFreeCoinsDialog();
    return;
  }
  GameScreen* screen = GameScreen::Instance;
  if (!screen || !screen->CanShowHint())
    return;
  LogEvent("hint_used");
  screen->ShowHint();
  // The debit goes through IncrementCoins, which refreshes the counter and saves the
  // revealed cell with the balance.
  IncrementCoins(-CoinsPerHint);
  Engine::FireAndForget(screen->CheckGameOverAndLoadNextLevel());
}

void GameManager::RewardUser(const Engine::Reward&) {
  IncrementCoins(CoinsPerVideo);
}

void GameManager::Shuffle() {
  if (GameScreen* screen = GameScreen::Instance)
    screen->Shuffle();
}

void GameManager::FreeCoinsPressed() {
  LogEvent("free_coins_pressed");
  if (AdsManager* ads = AdsManager::Instance)
    ads->ShowVideoAd();
  if (ButtonsComponent* buttons = ButtonsComponent::Instance)
    buttons->HideFreeCoinsButton();
}

void GameManager::ShowVideoAd() {
  if (AdsManager* ads = AdsManager::Instance)
    ads->ShowVideoAd();
}

void GameManager::ShowVideoAdFromDialog() {
  ShowVideoAd();
  if (CloseFreeCoinsDialog)
    CloseFreeCoinsDialog();
}

void GameManager::RateApp() {
  if (CloseStoreRateAppDialog)
    CloseStoreRateAppDialog();
  GameStateManager::Instance->Settings.RatedApp = true;
  GameStateManager::Instance->SaveSettings();
  Assets::Libraries::Utility::RatingsUtility::RateApp();
}

}  // namespace Quorlane::Manager
