#include "engine/ui/TextElement.h"

#include "engine/platform/TextMetrics.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {

void TextElement::SetText(std::string value) {
  if (value == text)
    return;
  text = std::move(value);
  SetVerticesDirty();
  ApplyFit();
}

void TextElement::SetFontSize(float value) {
  if (value == fontSize)
    return;
  fontSize = value;
  SetVerticesDirty();
  ApplyFit();
}

void TextElement::SetAlignment(TextAlignment value) {
  if (value == alignment)
    return;
  alignment = value;
  SetVerticesDirty();
}

void TextElement::SetFace(TextFace value) {
  if (value == face)
    return;
  face = value;
  SetVerticesDirty();
  ApplyFit();
}

void TextElement::SetFit(TextFit value) {
  fit = value;
  ApplyFit();
}

Vector2 TextElement::PreferredSize() const {
  return GetScene().GetTextMetrics().MeasureIn(face, text, fontSize);
}

void TextElement::OnAttached(AttachKind kind) {
  Graphic::OnAttached(kind);
  if (kind == AttachKind::Added)
    ApplyFit();
}

void TextElement::ApplyFit() {
  if (fit == TextFit::None || !IsAttached())
    return;
  UiObject& object = Object();
  LayoutRect* layout = object.GetLayoutRect();
  if (!layout)
    layout = &object.AddComponent<LayoutRect>();
  const Vector2 preferred = PreferredSize();
  const Vector2 current = layout->Size();
  layout->SetSize({preferred.x, fit == TextFit::WidthAndHeight ? preferred.y : current.y});
}

}  // namespace Quorlane::Engine
