#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/platform/Sprite.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::UX::Dialog {

// The star-rating dialog: tapping a star fills it and every star to its left, sends
// "rating_{n}" and closes the dialog; a rating above 3 opens the store prompt in the same
// frame. One tap counts per showing. Its close button (shown only while the remote flag allows it)
// is bound in the scene to NavigationManager::HideRateAppDialog, and the scene hands it the two
// steps a rating takes in the navigation manager.
class RateAppDialog final : public Engine::SingleInstanceComponent<RateAppDialog> {
 public:
  // Ratings above this lead on to the store prompt.
  static constexpr int StoreRatingThreshold = 3;

  // Left to right; each has an Engine::Button and an Engine::ImageElement.
  std::vector<Engine::Handle<Engine::UiObject>> Stars;
  Engine::Sprite StarEmpty;
  Engine::Sprite StarFilled;
  Engine::Handle<Engine::UiObject> CloseButton;
  // Set when the scene is wired; either may be empty.
  std::function<void()> Close;
  std::function<void()> OpenStorePrompt;

  // Before each showing: every star empty, the close button as the remote flag says.
  void Initialize();

  // The rating the player picked last, 1 to the number of stars; 0 before any.
  int Rating() const { return rating; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<RateAppDialog>(*this);
  }

 protected:
  // Binds each star's button to StarClicked with its position.
  void OnCreate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void StarClicked(int index);
  // Runs to its end at once: nothing in it waits.
  Engine::Task<void> SubmitRating();
  void SetStarImage(Engine::UiObject* star, const Engine::Sprite& sprite) const;

  int rating = 0;
  // Set by the first star tapped after Initialize.
  bool submitted = false;
};

}  // namespace Quorlane::UX::Dialog
