/*
 * Computes an object's rectangle and local position from its anchors, pivot, offset and size
 * delta, reading the parent's rectangle on the way. GetRect works on demand and caches the result.
 * The setters ignore unchanged values; a move only invalidates the transform, while a change of
 * anchors, pivot or size also outdates the meshes that depend on it.
 */
#include "engine/ui/LayoutRect.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {
namespace {

bool Stretches(const LayoutRect& layout) {
  return layout.AnchorMin().x != layout.AnchorMax().x ||
         layout.AnchorMin().y != layout.AnchorMax().y;
}

// Meshes are built in the rectangle's space, so a new size outdates them; children
// stretched over this rectangle change size with it.
void MeshesOutdated(UiObject& object) {
  object.ForEachComponent<Graphic>([](Graphic& graphic) { graphic.SetVerticesDirty(); });
  for (UiObject* child : object.Children()) {
    // A child with point anchors keeps its size whatever the parent's, so the walk stops there and
    // leaves its subtree's meshes alone.
    if (LayoutRect* layout = child->GetLayoutRect(); layout && Stretches(*layout)) {
      MeshesOutdated(*child);
    }
  }
}

}  // namespace

void LayoutRect::OnAttached(AttachKind kind) {
  // An object that gains a layout keeps where it stood; a cloned layout keeps its values.
  if (kind == AttachKind::Added) {
    const Vector3 stored = Object().StoredLocalPosition();
    // The inverse of LocalPositionXY: an object stored at (30, 10) with its anchor reference at
    // (50, 0) gets the offset (-20, 10) and does not move.
    anchoredPosition = stored.XY() - AnchorReference();
  }
}

void LayoutRect::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin && max == anchorMax)
    return;
  anchorMin = min;
  anchorMax = max;
  SizeChanged();
}

void LayoutRect::SetPivot(Vector2 value) {
  if (value == pivot)
    return;
  pivot = value;
  // The size stays the same, but the rectangle shifts around the pivot and the mesh vertices are
  // relative to it, so meshes are outdated too.
  SizeChanged();
}

void LayoutRect::SetAnchoredPosition(Vector2 value) {
  if (value == anchoredPosition)
    return;
  anchoredPosition = value;
  PlacementChanged();
}

void LayoutRect::SetSizeDelta(Vector2 value) {
  if (value == sizeDelta)
    return;
  sizeDelta = value;
  SizeChanged();
}

void LayoutRect::SetSize(Vector2 size) {
  const Rect parentRect = ParentRect();
  const Vector2 span{parentRect.width * (anchorMax.x - anchorMin.x),
                     parentRect.height * (anchorMax.y - anchorMin.y)};
  // With a parent 400 wide and anchors from 0 to 1, asking for 300 stores -100, which GetRect adds
  // back to the span of 400. The result is not kept if the parent is resized later.
  SetSizeDelta(size - span);
}

Rect LayoutRect::ParentRect() const {
  const UiObject* parent = Object().Parent();
  const LayoutRect* parentLayout = parent ? parent->GetLayoutRect() : nullptr;
  return parentLayout ? parentLayout->GetRect() : Rect{};
}

Vector2 LayoutRect::AnchorReference() const {
  const Rect p = ParentRect();
  const Vector2 boxMin{p.xMin + p.width * anchorMin.x, p.yMin + p.height * anchorMin.y};
  const Vector2 boxSize{p.width * (anchorMax.x - anchorMin.x),
                        p.height * (anchorMax.y - anchorMin.y)};
  // For a parent from x = -200 with width 400, anchors 0.5 to 1 and pivot 0.5, the box starts at
  // 0, is 200 wide and gives the reference x = 100.
  return {boxMin.x + boxSize.x * pivot.x, boxMin.y + boxSize.y * pivot.y};
}

Rect LayoutRect::GetRect() const {
  if (rectDirty) {
    const Rect p = ParentRect();
    const Vector2 size{p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    // The pivot is the origin of this space: a width of 100 with pivot 0.5 runs from -50 to 50.
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    rectDirty = false;
  }
  return rect;
}

void LayoutRect::SetLocalPositionXY(Vector2 position) {
  SetAnchoredPosition(position - AnchorReference());
}

std::optional<Vector2> LayoutRect::ScreenPointToLocal(Vector2 screenPoint) const {
  const auto inverse = Object().WorldMatrix().Inverse();
  if (!inverse)
    return std::nullopt;
  return inverse->Apply(screenPoint);
}

Vector2 LayoutRect::LocalToScreenPoint(Vector2 localPoint) const {
  return Object().WorldMatrix().Apply(localPoint);
}

bool LayoutRect::ContainsScreenPoint(Vector2 screenPoint) const {
  const auto local = ScreenPointToLocal(screenPoint);
  // Without an inverse matrix there is no local point, and the object counts as not hit.
  return local && GetRect().Contains(*local);
}

void LayoutRect::PlacementChanged() {
  Object().InvalidateTransform();
}

void LayoutRect::SizeChanged() {
  Object().InvalidateTransform();
  MeshesOutdated(Object());
}

}  // namespace Quorlane::Engine
