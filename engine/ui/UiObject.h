#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"

namespace Quorlane::Engine {

class Component;
class LayoutRect;
class Scene;

// How SetParent treats the moved object.
enum class ParentMode {
  KeepWorldPosition,  // world position, rotation and scale stay; local values change
  KeepLocalLayout,    // local values (anchored position, size, scale) stay; it moves
};

enum class Activation { Active, Inactive };
enum class IncludeInactive { No, Yes };

// A named node of the scene's tree with ordered children and components. The scene
// owns it; it is freed only by the end-of-frame flush after Destroy(). Its local
// transform (position, scale, Euler rotation of which only z turns it) always exists;
// a LayoutRect component, when present, places it by anchors instead of by position.
class UiObject {
 public:
  UiObject(const UiObject&) = delete;
  UiObject& operator=(const UiObject&) = delete;
  ~UiObject();

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  Scene& GetScene() const { return *scene; }
  HandleId GetHandleId() const { return handleId; }

  // Tree.
  UiObject* Parent() const { return parent; }
  const std::vector<UiObject*>& Children() const { return children; }
  std::size_t ChildCount() const { return children.size(); }
  UiObject* Child(std::size_t index) const { return children.at(index); }
  void SetParent(UiObject* newParent, ParentMode mode = ParentMode::KeepWorldPosition);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsAncestorOf(const UiObject& other) const;
  // A descendant by name, or by a path of names "A/B/C"; the first match at each level.
  UiObject* Find(std::string_view path) const;

  // The render and hit layer, a free number the game assigns (0 by default).
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }

  // Activity.
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);

  // Components, in the order they were attached.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // Calls fn(T&) for every component of type T, in order, without building a list: the
  // per-frame walks use it. fn must not add or remove components of this object.
  template <typename T, typename Fn>
  void ForEachComponent(Fn&& fn) const;
  // Searches this object, then its descendants depth first.
  template <typename T>
  T* GetComponentInChildren(IncludeInactive include = IncludeInactive::No) const;
  // Searches this object, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const;
  std::vector<Component*> Components() const;

  // Requests destruction of this object and its subtree at the end of the frame.
  void Destroy();
  bool IsDestroyRequested() const { return destroyRequested; }

  // Transform. Positions are relative to the parent's pivot; world space is screen
  // pixels (the overlay canvas maps its layout units onto the screen).
  LayoutRect* GetLayoutRect() const { return layoutRect; }
  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 position);
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 scale);
  Vector3 LocalEulerAngles() const { return localEuler; }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 WorldPosition() const;
  void SetWorldPosition(Vector3 position);
  float WorldRotationZ() const;
  Vector3 WorldScale() const;
  // Local (pivot-relative) to world, cached until something above or here moves.
  const Affine2D& WorldMatrix() const;

  // Engine-internal: marks the cached world transform of this subtree out of date.
  void InvalidateTransform();

 private:
  friend class Scene;
  friend class LayoutRect;

  UiObject(Scene& scene, std::string name);

  std::size_t SiblingCount() const;
  std::vector<UiObject*>& SiblingList();
  void UpdateWorld() const;
  Vector3 StoredLocalPosition() const { return localPosition; }

  Scene* scene;
  std::string name;
  HandleId handleId;
  UiObject* parent = nullptr;
  std::vector<UiObject*> children;
  std::vector<std::unique_ptr<Component>> components;
  LayoutRect* layoutRect = nullptr;
  std::size_t ownerIndex = 0;  // place in the scene's object list
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool destroyRequested = false;

  Vector3 localPosition;  // x and y are unused while a LayoutRect places the object
  Vector3 localScale{1.0f, 1.0f, 1.0f};
  Vector3 localEuler;

  mutable bool worldDirty = true;
  mutable Affine2D world;
  mutable float worldZ = 0.0f;
  mutable float worldRotationZ = 0.0f;
  mutable Vector3 worldScale{1.0f, 1.0f, 1.0f};
};

}  // namespace Quorlane::Engine

#include "engine/ui/Component.h"
#include "engine/ui/Scene.h"

namespace Quorlane::Engine {

template <typename T, typename... Args>
T& UiObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  scene->Attach(*this, std::move(component), AttachKind::Added);
  return added;
}

template <typename T>
T* UiObject::GetComponent() const {
  for (const auto& component : components) {
    if (auto* match = dynamic_cast<T*>(component.get()))
      return match;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> UiObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components) {
    if (auto* match = dynamic_cast<T*>(component.get()))
      found.push_back(match);
  }
  return found;
}

template <typename T, typename Fn>
void UiObject::ForEachComponent(Fn&& fn) const {
  for (const auto& component : components) {
    if (auto* match = dynamic_cast<T*>(component.get()))
      fn(*match);
  }
}

template <typename T>
T* UiObject::GetComponentInChildren(IncludeInactive include) const {
  if (include == IncludeInactive::No && !activeInHierarchy)
    return nullptr;
  if (T* own = GetComponent<T>())
    return own;
  for (UiObject* child : children) {
    if (T* found = child->GetComponentInChildren<T>(include))
      return found;
  }
  return nullptr;
}

template <typename T>
T* UiObject::GetComponentInParent() const {
  for (const UiObject* node = this; node != nullptr; node = node->parent) {
    if (T* found = node->GetComponent<T>())
      return found;
  }
  return nullptr;
}

}  // namespace Quorlane::Engine
