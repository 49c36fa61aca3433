#pragma once

#include <memory>
#include <string>

#include "engine/platform/TextMetrics.h"
#include "engine/ui/Graphic.h"

namespace Quorlane::Engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Which sides of the layout follow the measured text.
enum class TextFit { None, Width, WidthAndHeight };

// A graphic that shows a string. Its glyphs are drawn by the renderer from the text, so
// its mesh stays empty; SetVerticesDirty still tells the renderer the text changed.
// With a fit other than None, its layout's size is set to the measured text size at
// once on every change, so that code in the same frame reads the new size.
class TextElement : public Graphic {
 public:
  const std::string& Text() const { return text; }
  void SetText(std::string value);
  float FontSize() const { return fontSize; }
  void SetFontSize(float value);
  TextAlignment Alignment() const { return alignment; }
  void SetAlignment(TextAlignment value);
  TextFit Fit() const { return fit; }
  void SetFit(TextFit value);
  TextFace Face() const { return face; }
  void SetFace(TextFace value);

  // The size the text needs, by the scene's text metrics.
  Vector2 PreferredSize() const;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<TextElement>(*this); }

 protected:
  void OnAttached(AttachKind kind) override;
  void OnPopulateMesh(MeshBuilder& builder) override { builder.Clear(); }

 private:
  void ApplyFit();

  std::string text;
  float fontSize = 36.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  TextFit fit = TextFit::None;
  TextFace face = TextFace::Body;
};

}  // namespace Quorlane::Engine
