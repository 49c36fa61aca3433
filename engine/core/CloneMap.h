#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace Quorlane::Engine {

class UiObject;
class Component;

// Maps the objects and components of a cloned template subtree to their clones. A
// component whose fields refer to other objects or components overrides
// Component::RemapReferences and passes each reference through Remap: a reference into
// the cloned subtree then points at the clone, one to anything outside stays as it is.
class CloneMap {
 public:
  void Add(const UiObject& original, UiObject& clone) { objects[&original] = &clone; }
  void Add(const Component& original, Component& clone) { components[&original] = &clone; }

  UiObject* Remap(UiObject* original) const {
    auto it = objects.find(original);
    return it == objects.end() ? original : it->second;
  }
  template <typename T>
  T* Remap(T* original) const {
    auto it = components.find(original);
    return it == components.end() ? original : static_cast<T*>(it->second);
  }
  template <typename T>
  Handle<T> Remap(const Handle<T>& original) const {
    return Handle<T>(Remap(original.Get()));
  }
  template <typename T>
  std::vector<Handle<T>> Remap(const std::vector<Handle<T>>& originals) const {
    std::vector<Handle<T>> remapped;
    remapped.reserve(originals.size());
    for (const Handle<T>& original : originals)
      remapped.push_back(Remap(original));
    return remapped;
  }

 private:
  std::unordered_map<const UiObject*, UiObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

}  // namespace Quorlane::Engine
