/*
 * Reaches a UI object's size, position, scale and opacity in one call, attaching the needed
 * component when there is none. Layout calls go through GetLayoutRect and opacity calls through
 * GetOrCreateComponent, so even a getter can change the object it reads. No component is
 * remembered here between calls.
 */
#include "animation/UiObjectExtensions.h"

namespace Quorlane::Libraries::Extensions {

using Engine::GroupAlpha;
using Engine::LayoutRect;
using Engine::UiObject;

// Unlike GetOrCreateComponent, this also hands back a rectangle whose removal has been requested,
// so a write may land on one that is about to go.
LayoutRect& UiObjectExtensions::GetLayoutRect(UiObject& target) {
  // The engine places an object by its first layout rectangle only, so a second one
  // attached beside a dying first would never place anything.
  if (LayoutRect* layout = target.GetLayoutRect())
    return *layout;
  return target.AddComponent<LayoutRect>();
}

float UiObjectExtensions::GetWidth(UiObject& target) {
  return GetLayoutRect(target).Size().x;
}

float UiObjectExtensions::GetHeight(UiObject& target) {
  return GetLayoutRect(target).Size().y;
}

Vector2 UiObjectExtensions::GetDimensions(UiObject& target) {
  return GetLayoutRect(target).Size();
}

void UiObjectExtensions::SetWidth(UiObject& target, float width) {
  LayoutRect& layout = GetLayoutRect(target);
  // SetSize takes both axes, so the current height is passed back in: a 120 by 40 object given
  // width 200 becomes 200 by 40.
  layout.SetSize({width, layout.Size().y});
}

void UiObjectExtensions::SetDimensions(UiObject& target, float width, float height) {
  GetLayoutRect(target).SetSize({width, height});
}

void UiObjectExtensions::SetDimensions(UiObject& target, Vector2 size) {
  GetLayoutRect(target).SetSize(size);
}

Vector3 UiObjectExtensions::GetPosition(UiObject& target) {
  return GetLayoutRect(target).Object().WorldPosition();
}

void UiObjectExtensions::SetPosition(UiObject& target, Vector3 position) {
  GetLayoutRect(target).Object().SetWorldPosition(position);
}

Vector3 UiObjectExtensions::GetAnchoredPosition(UiObject& target) {
  return Vector3(GetLayoutRect(target).AnchoredPosition());
}

void UiObjectExtensions::SetAnchoredPosition(UiObject& target, Vector3 position) {
  GetLayoutRect(target).SetAnchoredPosition(position.XY());
}

void UiObjectExtensions::SetAnchoredX(UiObject& target, float x) {
  LayoutRect& layout = GetLayoutRect(target);
  // The current y is written back unchanged: from (10, 25), an x of 40 gives (40, 25).
  layout.SetAnchoredPosition({x, layout.AnchoredPosition().y});
}

void UiObjectExtensions::SetAnchoredY(UiObject& target, float y) {
  LayoutRect& layout = GetLayoutRect(target);
  layout.SetAnchoredPosition({layout.AnchoredPosition().x, y});
}

Vector3 UiObjectExtensions::GetLocalPosition(UiObject& target) {
  return GetLayoutRect(target).Object().LocalPosition();
}

void UiObjectExtensions::SetLocalPosition(UiObject& target, Vector3 position) {
  GetLayoutRect(target).Object().SetLocalPosition(position);
}

void UiObjectExtensions::SetLocalY(UiObject& target, float y) {
  UiObject& object = GetLayoutRect(target).Object();
  // This is a local copy that keeps x and z; the new y reaches the object only through
  // SetLocalPosition.
  Vector3 position = object.LocalPosition();
  position.y = y;
  object.SetLocalPosition(position);
}

void UiObjectExtensions::SetUniformScale(UiObject& target, float scale) {
  GetLayoutRect(target).Object().SetLocalScale({scale, scale, 1.0f});
}

void UiObjectExtensions::SetAlpha(UiObject& target, float alpha) {
  GetOrCreateComponent<GroupAlpha>(target).SetAlpha(alpha);
}

float UiObjectExtensions::GetAlpha(UiObject& target) {
  // When the only group alpha is on its way out, the value comes from a newly attached one, not
  // from the one being removed.
  return GetOrCreateComponent<GroupAlpha>(target).Alpha();
}

}  // namespace Quorlane::Libraries::Extensions
