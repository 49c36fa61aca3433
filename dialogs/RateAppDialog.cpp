/*
 * Runs one showing of the star rating. Initialize resets the stars and the submitted flag; a tap
 * goes to StarClicked, which fixes the rating, and SubmitRating logs it, closes the dialog and may
 * open the store prompt. Only Initialize clears the flag, so without it the stars of a later
 * showing would not react.
 */
#include "dialogs/RateAppDialog.h"

#include <string>

#include "engine/async/FireAndForget.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageElement.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteSettingsManager.h"

namespace Quorlane::UX::Dialog {

using Assets::Scripts::Manager::RemoteSettingsManager;
using Libraries::AnalyticsManager;

void RateAppDialog::OnCreate() {
  // The press actions hold a handle instead of this, so a press that comes after the dialog is
  // gone finds nothing to call.
  Engine::Handle<RateAppDialog> self(this);
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    Engine::UiObject* star = Stars[i].Get();
    Engine::Button* button = star ? star->GetComponent<Engine::Button>() : nullptr;
    // A star without a button is skipped, but the others keep their own index, so their ratings do
    // not shift.
    if (!button)
      continue;
    button->RemoveAllPressActions();
    button->AddPressAction([self, index = static_cast<int>(i)] {
      if (RateAppDialog* dialog = self.Get())
        dialog->StarClicked(index);
    });
  }
}

void RateAppDialog::RemapReferences(const Engine::CloneMap& map) {
  Stars = map.Remap(Stars);
  CloseButton = map.Remap(CloseButton);
}

void RateAppDialog::Initialize() {
  submitted = false;
  for (const Engine::Handle<Engine::UiObject>& star : Stars)
    SetStarImage(star.Get(), StarEmpty);
  if (Engine::UiObject* closeButton = CloseButton.Get()) {
    const RemoteSettingsManager* remote = RemoteSettingsManager::Instance;
    // Without remote settings the close button is shown.
    closeButton->SetActive(remote ? remote->RateAppCloseButton : true);
  }
}

void RateAppDialog::StarClicked(int index) {
  // A second tap while the dialog fades out would send a second rating.
  if (submitted)
    return;
  submitted = true;
  // A tap on index 2 fills stars 0 to 2 and rates 3, which does not lead to the store prompt;
  // index 3 rates 4, which does.
  for (std::size_t i = 0; i < Stars.size(); ++i)
    SetStarImage(Stars[i].Get(), static_cast<int>(i) <= index ? StarFilled : StarEmpty);
  rating = index + 1;
  Engine::FireAndForget(SubmitRating());
}

Engine::Task<void> RateAppDialog::SubmitRating() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance)
    analytics->LogEvent("rating_" + std::to_string(rating));
  if (Close)
    Close();
  if (rating > StoreRatingThreshold && OpenStorePrompt)
    OpenStorePrompt();
  co_return;
}

void RateAppDialog::SetStarImage(Engine::UiObject* star, const Engine::Sprite& sprite) const {
  if (Engine::ImageElement* image = star ? star->GetComponent<Engine::ImageElement>() : nullptr)
    image->SetSprite(sprite);
}

}  // namespace Quorlane::UX::Dialog
