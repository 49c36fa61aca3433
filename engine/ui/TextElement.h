#pragma once

#include <memory>
#include <string>

#include "engine/platform/TextMetrics.h"
#include "engine/ui/Graphic.h"

namespace Quorlane::Engine {

class TextMetrics;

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

// What a text does that would not fit its rectangle, when the layout does not follow it.
enum class TextOverflow {
  Spill,   // drawn at its font size, past the rectangle's edges
  Shrink,  // its own lines, the font size lowered until they fit
  // Broken between words into lines no wider than the rectangle (a word wider than a line
  // before a '/' of it, else between letters), the font size lowered as well when the
  // lines would be taller than the rectangle.
  Wrap,
};

// A graphic that shows a string. Its glyphs are drawn by the renderer from the text, so
// its mesh stays empty; SetVerticesDirty still tells the renderer the text changed.
// With a fit other than None, its layout's size is set to the measured text size at
// once on every change, so that code in the same frame reads the new size. Otherwise
// its overflow decides how the text keeps inside the rectangle: the renderer draws
// ShownText() at ShownFontSize(), worked out again whenever the text, the font size or
// the rectangle's size has changed, while Text() stays what was set.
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
  TextOverflow Overflow() const { return overflow; }
  void SetOverflow(TextOverflow value);
  TextFace Face() const { return face; }
  void SetFace(TextFace value);

  // The size the text needs, by the scene's text metrics.
  Vector2 PreferredSize() const;

  // Whether the text is fitted into its rectangle: no fit and an overflow other than Spill.
  bool KeepsInside() const { return fit == TextFit::None && overflow != TextOverflow::Spill; }
  // The text as drawn, with the line breaks a wrap adds, and the font size it is drawn at.
  const std::string& ShownText() const;
  float ShownFontSize() const;
  // Where a drawn block of `size` sits in the rectangle by the alignment, in the layout's
  // local space.
  Rect BlockRect(Vector2 size) const;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<TextElement>(*this); }

 protected:
  void OnAttached(AttachKind kind) override;
  void OnPopulateMesh(MeshBuilder& builder) override { builder.Clear(); }

 private:
  // What was worked out for the text, the font size and the rectangle it was fitted to.
  struct Shown {
    std::string text;
    float fontSize = 0.0f;
    Vector2 box;
    const TextMetrics* metrics = nullptr;
    bool valid = false;
  };

  void ApplyFit();
  const Shown& Fitted() const;

  std::string text;
  float fontSize = 36.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  TextFit fit = TextFit::None;
  TextOverflow overflow = TextOverflow::Spill;
  mutable Shown shown;
  TextFace face = TextFace::Body;
};

}  // namespace Quorlane::Engine
