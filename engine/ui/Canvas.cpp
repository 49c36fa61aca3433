#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {

void Canvas::OnAttached(AttachKind kind) {
  // A cloned canvas gets its cloned layout with the rest of the copy.
  if (kind == AttachKind::Added)
    Apply();
}

void Canvas::SetScreenSize(Vector2 pixels) {
  screenSize = pixels;
  Apply();
}

void Canvas::SetMatch(CanvasMatch value) {
  match = value;
  Apply();
}

float Canvas::ScaleFactor() const {
  const float byWidth = screenSize.x / ReferenceResolution.x;
  const float byHeight = screenSize.y / ReferenceResolution.y;
  switch (match) {
    case CanvasMatch::Width:
      return byWidth;
    case CanvasMatch::Height:
      return byHeight;
    case CanvasMatch::Expand:
      break;
  }
  return std::min(byWidth, byHeight);
}

Vector2 Canvas::Size() const {
  const float factor = ScaleFactor();
  return factor > 0.0f ? screenSize / factor : Vector2{};
}

void Canvas::Apply() {
  UiObject& object = Object();
  LayoutRect* layout = object.GetLayoutRect();
  if (!layout)
    layout = &object.AddComponent<LayoutRect>();
  const float factor = ScaleFactor();
  layout->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  layout->SetPivot({0.5f, 0.5f});
  layout->SetSizeDelta(Size());
  // A root anchors to the origin, so this puts the canvas centre at the screen centre.
  layout->SetAnchoredPosition(screenSize * 0.5f);
  object.SetLocalScale({factor, factor, 1.0f});
}

}  // namespace Quorlane::Engine
