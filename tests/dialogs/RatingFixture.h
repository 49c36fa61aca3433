#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/UiObjectExtensions.h"
#include "dialogs/RateAppDialog.h"
#include "dialogs/StoreRateAppDialog.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "flow/GameManager.h"
#include "navigation/NavigationManager.h"
#include "navigation/Wiring.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteSettingsManager.h"
#include "tests/services/ServicesFixture.h"

namespace Quorlane::Testing {

// The rating flow on a small scene of its own: the navigation manager with its overlay,
// the star dialog (five stars in a row along the bottom of a reference-sized canvas, and
// a close button), the store prompt (both dialogs rest at anchored y 0, as open dialogs do) (its
// reward part and rate button), the coin manager, analytics and the remote-settings manager. The
// loop runs at 60 frames per second.
class RatingFixture : public ServicesFixture {
 protected:
  static constexpr float Frame = 1.0f / 60.0f;
  static constexpr int StarCount = 5;
  static constexpr float StarSize = 100.0f;
  static constexpr Libraries::Vector2 RateButtonAt{500.0f, 450.0f};

  RatingFixture() {
    empty.texture = 1;
    filled.texture = 2;
    Engine::UiObject& managers = scene.CreateObject("Managers", &canvas);
    managers.AddComponent<Libraries::AnalyticsManager>();
    coins = &managers.AddComponent<Manager::GameManager>();
    Manager::WireToNavigation(*coins);
    remote = &managers.AddComponent<Assets::Scripts::Manager::RemoteSettingsManager>();
    navigation = &managers.AddComponent<Manager::NavigationManager>();

    overlay = &Box("Overlay", 0, 0, 1080, 1920);
    overlay->SetActive(false);
    navigation->Overlay = overlay;

    rateAppObject = &Box("RateAppDialog", 0, 0, 1080, 600);
    rateAppObject->SetActive(false);
    rateApp = &rateAppObject->AddComponent<UX::Dialog::RateAppDialog>();
    for (int i = 0; i < StarCount; ++i) {
      Engine::UiObject& star =
          Box("Star" + std::to_string(i), StarX(i), 100, StarSize, StarSize, rateAppObject);
      star.AddComponent<Engine::Button>();
      rateApp->Stars.push_back(&star);
    }
    rateApp->StarEmpty = empty;
    rateApp->StarFilled = filled;
    rateApp->CloseButton = &Box("CloseButton", 900, 500, 80, 80, rateAppObject);
    navigation->RateAppDialog = rateAppObject;
    Manager::WireToNavigation(*rateApp);

    storeObject = &Box("StoreRateAppDialog", 0, 0, 1080, 600);
    storeObject->SetActive(false);
    store = &storeObject->AddComponent<Assets::Scripts::UX::Dialog::StoreRateAppDialog>();
    store->Reward = &Box("Reward", 100, 100, 400, 100, storeObject);
    store->RateAppObject = &Box("RateAppObject", 400, 400, 200, 100, storeObject);
    store->RateAppObject->AddComponent<Engine::Button>();
    navigation->StoreRateAppDialog = storeObject;
    Manager::WireToNavigation(*store);

    canvas.SetActive(true);
    Step();
  }

  static float StarX(int index) { return 100.0f + 150.0f * static_cast<float>(index); }
  static Libraries::Vector2 StarAt(int index) { return {StarX(index) + 50.0f, 150.0f}; }

  Engine::UiObject& Box(const std::string& name, float x, float y, float w, float h,
                        Engine::UiObject* parent = nullptr) {
    return PointerBox(scene, parent ? *parent : canvas, name, x, y, w, h);
  }

  void Step() { driver.RunFrame(Frame); }
  void Run(float seconds) { driver.RunSeconds(seconds, Frame); }
  // A press and release at one point, delivered in the next step.
  void Tap(Libraries::Vector2 at) {
    scene.Input().Queue({Engine::PointerInputEvent::Kind::TouchBegan, at, 0});
    scene.Input().Queue({Engine::PointerInputEvent::Kind::TouchEnded, at, 0});
    Step();
  }
  // The star dialog, opened and settled.
  void OpenStarDialog() {
    navigation->ShowRateAppDialog();
    Run(0.3f);
  }
  void OpenStorePrompt() {
    navigation->ShowStoreRateAppDialog();
    Run(0.3f);
  }

  // Which stars show the filled image, left to right.
  std::vector<bool> Fills() const {
    std::vector<bool> fills;
    for (const Engine::Handle<Engine::UiObject>& handle : rateApp->Stars) {
      Engine::UiObject* star = handle.Get();
      const auto& sprite = star->GetComponent<Engine::ImageElement>()->GetSprite();
      fills.push_back(sprite && sprite->texture == filled.texture);
    }
    return fills;
  }
  // Event names the product-analytics client received since the last call.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> names;
    const auto& events = services.Analytics().Events();
    for (; eventsSeen < events.size(); ++eventsSeen)
      names.push_back(events[eventsSeen].Name);
    return names;
  }
  float OverlayAlpha() const {
    return Libraries::Extensions::UiObjectExtensions::GetAlpha(*overlay);
  }

  Engine::UiObject& canvas = [this]() -> Engine::UiObject& {
    Engine::UiObject& object = scene.CreateObject("Canvas", nullptr, Engine::Activation::Inactive);
    object.AddComponent<Engine::Canvas>();
    return object;
  }();
  Engine::Sprite empty;
  Engine::Sprite filled;
  Manager::GameManager* coins = nullptr;
  Assets::Scripts::Manager::RemoteSettingsManager* remote = nullptr;
  Manager::NavigationManager* navigation = nullptr;
  Engine::UiObject* overlay = nullptr;
  Engine::UiObject* rateAppObject = nullptr;
  UX::Dialog::RateAppDialog* rateApp = nullptr;
  Engine::UiObject* storeObject = nullptr;
  Assets::Scripts::UX::Dialog::StoreRateAppDialog* store = nullptr;

 private:
  std::size_t eventsSeen = 0;
};

}  // namespace Quorlane::Testing
