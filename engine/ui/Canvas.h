#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/ui/Component.h"

namespace Quorlane::Engine {

// How the reference layout is scaled onto the real screen.
enum class CanvasMatch {
  Width,   // the reference width fills the screen's width
  Height,  // the reference height fills the screen's height
  Expand,  // the smaller of the two: the whole reference always fits on screen
};

// A screen-space overlay on a root object. Its children are laid out in reference units
// on a 1080 x 1920 portrait reference; the canvas scales them onto the screen, whose
// pixels are world space (origin lower left, y up). The default, Expand, keeps the
// whole reference visible: a taller phone gains height, a wider tablet gains width.
class Canvas final : public Component {
 public:
  static constexpr Vector2 ReferenceResolution{1080.0f, 1920.0f};

  Vector2 ScreenSize() const { return screenSize; }
  void SetScreenSize(Vector2 pixels);
  CanvasMatch Match() const { return match; }
  void SetMatch(CanvasMatch value);
  // Screen pixels per layout unit.
  float ScaleFactor() const;
  // The canvas rectangle in layout units.
  Vector2 Size() const;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

 protected:
  void OnAttached(AttachKind kind) override;
  void OnCreate() override { Apply(); }

 private:
  void Apply();

  Vector2 screenSize = ReferenceResolution;
  CanvasMatch match = CanvasMatch::Expand;
};

}  // namespace Quorlane::Engine
