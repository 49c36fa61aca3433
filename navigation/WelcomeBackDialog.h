#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "util/Random.h"

namespace Quorlane::UX::Dialog {

// The daily gift. The player taps one of the closed boxes; the others vanish, the dialog
// reveals 30, 40 or 50 coins (which box was tapped does not matter), the coins fly one by
// one to the counter adding 10 each as they land, the gift's date is saved once the last
// has landed, and a second later the dialog closes itself. The first tap starts the
// sequence; later taps do nothing.
class WelcomeBackDialog final : public Engine::Component {
 public:
  // Each carries an Engine::Button.
  std::vector<Engine::Handle<Engine::UiObject>> Gifts;
  Engine::Handle<Engine::UiObject> GiftsHolder;
  // Holds the amount and is the parent of the flying coins.
  Engine::Handle<Engine::UiObject> CoinsContent;
  Engine::Handle<Engine::TextElement> CoinsText;
  Engine::Handle<Engine::UiObject> Coin;  // template
  Engine::Handle<Engine::UiObject> CoinDestination;
  float AnimationDuration = 0.2f;
  float Delay = 0.1f;

  // The amount for a number drawn from [0, 2.99]: its whole part picks from CoinsToAward.
  static int AmountFor(float drawn);

  // Seeds the draw; until then it follows Random's global seed.
  void SeedRandom(std::uint64_t seed) { random.Seed(seed); }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<WelcomeBackDialog>(*this);
  }

 protected:
  void OnCreate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static constexpr std::array<int, 3> CoinsToAward{30, 40, 50};
  static constexpr float MaxDraw = 2.99f;
  static constexpr int CloseDelayMilliseconds = 1000;

  void ChooseGift(int index);
  Engine::Task<void> ChooseGiftAsync(int index);
  Engine::Task<void> AwardGiftAndClose(int amount);
  Engine::Task<void> AwardGift(int coinsToAward);
  Engine::Task<void> MoveCoin(int coinsToAward, int index);

  Libraries::Random random{Libraries::Random::DefaultSeed()};
  bool chosen = false;
};

}  // namespace Quorlane::UX::Dialog
