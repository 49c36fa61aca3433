#pragma once

#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiObject.h"
#include "util/Vector.h"

namespace Quorlane::Libraries::Extensions {

// One-call reads and writes of a UI object's layout rectangle and group opacity. The
// layout rectangle always comes through GetLayoutRect, so each of these gives an object
// without one a layout rectangle first.
class UiObjectExtensions {
 public:
  // The first component of kind T whose removal has not been requested, or none. A
  // component on its way out is skipped: a write to it would be lost at the end of the
  // frame (a fade started in the frame in which an earlier fade removed its group).
  template <typename T>
  static T* FindComponent(const Engine::UiObject& target);

  // That component, attached first when the object has none.
  template <typename T>
  static T& GetOrCreateComponent(Engine::UiObject& target);

  // The layout rectangle that places the object, attached first when it has none.
  static Engine::LayoutRect& GetLayoutRect(Engine::UiObject& target);

  static float GetWidth(Engine::UiObject& target);
  static float GetHeight(Engine::UiObject& target);
  static Vector2 GetDimensions(Engine::UiObject& target);
  static void SetWidth(Engine::UiObject& target, float width);
  static void SetDimensions(Engine::UiObject& target, float width, float height);
  static void SetDimensions(Engine::UiObject& target, Vector2 size);

  static Vector3 GetPosition(Engine::UiObject& target);
  static void SetPosition(Engine::UiObject& target, Vector3 position);
  static Vector3 GetAnchoredPosition(Engine::UiObject& target);
  // z is ignored.
  static void SetAnchoredPosition(Engine::UiObject& target, Vector3 position);
  static void SetAnchoredX(Engine::UiObject& target, float x);
  static void SetAnchoredY(Engine::UiObject& target, float y);
  static Vector3 GetLocalPosition(Engine::UiObject& target);
  static void SetLocalPosition(Engine::UiObject& target, Vector3 position);
  static void SetLocalY(Engine::UiObject& target, float y);
  // (scale, scale, 1): z is always reset to 1.
  static void SetUniformScale(Engine::UiObject& target, float scale);

  // A group-alpha component attached here keeps the default pointer-input setting and
  // stays on the object.
  static void SetAlpha(Engine::UiObject& target, float alpha);
  static float GetAlpha(Engine::UiObject& target);
};

template <typename T>
T* UiObjectExtensions::FindComponent(const Engine::UiObject& target) {
  for (T* component : target.GetComponents<T>()) {
    if (!component->IsDestroyRequested())
      return component;
  }
  return nullptr;
}

template <typename T>
T& UiObjectExtensions::GetOrCreateComponent(Engine::UiObject& target) {
  if (T* found = FindComponent<T>(target))
    return *found;
  return target.AddComponent<T>();
}

}  // namespace Quorlane::Libraries::Extensions
