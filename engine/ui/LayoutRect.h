#pragma once

#include <memory>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/ui/Component.h"

namespace Quorlane::Engine {

// The anchored layout of a UI object inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 lower left, 1,1 upper right).
// Equal minimum and maximum anchors on an axis pin the object to a point; different
// ones stretch it between two points. With the parent's rectangle P:
//   anchor box  = from P.min + P.size * anchorMin to P.min + P.size * anchorMax
//   size        = anchor box size + sizeDelta     (sizeDelta is the size for point anchors)
//   local xy    = anchor box min + anchor box size * pivot + anchoredPosition
//   rectangle   = (-pivot * size, size), in the object's own pivot-relative space
// An object whose parent has no LayoutRect (or that has no parent) anchors to a
// zero-sized rectangle at the parent's origin.
class LayoutRect final : public Component {
 public:
  Vector2 AnchorMin() const { return anchorMin; }
  Vector2 AnchorMax() const { return anchorMax; }
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return pivot; }
  void SetPivot(Vector2 value);
  Vector2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(Vector2 value);
  // The stored size: width and height for point anchors, the size relative to the
  // anchor box for stretched ones.
  Vector2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vector2 value);
  // The resulting width and height, and setting them with the current anchors.
  Vector2 Size() const { return GetRect().Size(); }
  void SetSize(Vector2 size);

  // The computed rectangle in local, pivot-relative space.
  Rect GetRect() const;
  // Where the pivot sits in the parent's space.
  Vector2 LocalPositionXY() const { return AnchorReference() + anchoredPosition; }
  void SetLocalPositionXY(Vector2 position);

  // Screen space is pixels from the lower-left corner, y up; the overlay canvas needs no
  // camera, so world and screen coincide. None when the object is scaled to nothing.
  std::optional<Vector2> ScreenPointToLocal(Vector2 screenPoint) const;
  Vector2 LocalToScreenPoint(Vector2 localPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  static Vector2 WorldToScreenPoint(Vector3 worldPosition) { return worldPosition.XY(); }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutRect>(*this); }

 protected:
  void OnAttached(AttachKind kind) override;

 private:
  friend class UiObject;

  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  void PlacementChanged();
  void SizeChanged();

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.0f, 100.0f};

  mutable bool rectDirty = true;
  mutable Rect rect;
};

}  // namespace Quorlane::Engine
