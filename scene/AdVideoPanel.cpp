/*
 * Shows a video's countdown and ends the video when the player closes the panel. Present takes
 * shared ownership, each frame refreshes the text, and Close lets go of the video.
 */
#include "scene/AdVideoPanel.h"

#include <utility>

#include <fmt/format.h>

#include "engine/ui/Button.h"

namespace Quorlane::Game {

void AdVideoPanel::OnCreate() {
  Engine::UiObject* closeButton = CloseButton.Get();
  if (!closeButton)
    return;
  if (auto* button = closeButton->GetComponent<Engine::Button>()) {
    // Old actions are removed so that one press closes only once.
    button->RemoveAllPressActions();
    // A handle instead of a bare pointer: a press after the panel is gone does nothing.
    Engine::Handle<AdVideoPanel> self(this);
    button->AddPressAction([self] {
      if (AdVideoPanel* panel = self.Get())
        panel->Close();
    });
  }
}

void AdVideoPanel::Present(std::shared_ptr<Video> shown) {
  // A video still on screen is closed first: only one plays at a time.
  if (video && video != shown)
    video->Close();
  video = std::move(shown);
  Object().SetActive(true);
  ShowCountdown();
}

// With no video held, this only hides the panel.
void AdVideoPanel::Close() {
  // Cleared before closing: the closed event may start loading or showing the next video.
  const std::shared_ptr<Video> closing = std::move(video);
  video = nullptr;
  Object().SetActive(false);
  if (closing)
    closing->Close();
}

void AdVideoPanel::OnFrame() {
  ShowCountdown();
}

void AdVideoPanel::ShowCountdown() {
  Engine::TextElement* countdown = CountdownText.Get();
  if (!countdown || !video)
    return;
  // Finishing changes only the text; the panel stays until it is closed.
  const std::string text = video->Finished()
                               ? std::string("Thanks for watching! Your coins are in.")
                               : fmt::format("Your coins arrive in {}", video->SecondsLeft());
  // Runs every frame, so the text is set only when it differs.
  if (countdown->Text() != text)
    countdown->SetText(text);
}

void AdVideoPanel::RemapReferences(const Engine::CloneMap& map) {
  CountdownText = map.Remap(CountdownText);
  CloseButton = map.Remap(CloseButton);
}

}  // namespace Quorlane::Game
