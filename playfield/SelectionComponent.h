#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/TextElement.h"
#include "model/UXLevel.h"
#include "util/Color.h"

namespace Quorlane::UX::Component {

// The word pill above the wheel: shows the word being spelled in capitals, sized to its
// text every frame; pulses or shakes before it clears. A rejected word's pill turns red as
// it shakes and is back in its own colour by the time it clears.
class SelectionComponent final : public Engine::SingleInstanceComponent<SelectionComponent> {
 public:
  static constexpr int DefaultSideSpacing = 40;
  static constexpr int DefaultTopSpacing = 16;

  int SideSpacing = DefaultSideSpacing;
  int TopSpacing = DefaultTopSpacing;
  Libraries::Color RejectedColor{1.0f, 0.3f, 0.32f, 0.95f};
  Engine::Handle<Engine::TextElement> Text;
  Engine::Handle<Engine::ImageElement> Background;

  void SetSelectedWord(std::string_view word);
  void Clear();
  void ShakeAndClear();
  void ZoomInZoomOutAndClear();
  void LoadUxLevel(const std::shared_ptr<Model::UX::UXLevel>& uxlevel);

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<SelectionComponent>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;
  bool HasFrameStep() const override { return true; }
  void OnFrame() override;

 private:
  void FitBackground();
  void TintRejected();
  void EndTint();
  Engine::Task<void> ZoomInZoomOutAndClearAsync();

  // The pill's own colour while a tint runs: a second rejection during the first fades
  // back to it, not to a shade of red.
  std::optional<Libraries::Color> restingColor;
};

}  // namespace Quorlane::UX::Component
