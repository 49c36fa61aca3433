/*
 * Keeps the links between the objects of the tree and works out their world transforms on demand.
 * An object sits in one sibling list, its parent's children or the scene's roots. A change of
 * local values or of parent marks the subtree stale through InvalidateTransform, and the next
 * world getter runs UpdateWorld, which brings the ancestors up to date first. Activity and
 * destruction are handed to the scene.
 */
#include "engine/ui/UiObject.h"

#include <algorithm>
#include <cassert>

#include "engine/ui/LayoutRect.h"

namespace Quorlane::Engine {

UiObject::UiObject(Scene& scene, std::string name) : scene(&scene), name(std::move(name)) {}

UiObject::~UiObject() = default;

std::vector<UiObject*>& UiObject::SiblingList() {
  return parent ? parent->children : scene->roots;
}

std::size_t UiObject::SiblingCount() const {
  return parent ? parent->children.size() : scene->roots.size();
}

int UiObject::SiblingIndex() const {
  const auto& siblings = parent ? parent->children : scene->roots;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void UiObject::SetSiblingIndex(int index) {
  auto& siblings = SiblingList();
  const int count = static_cast<int>(siblings.size());
  // The object is in its own list, so count is at least 1 and the clamp's bounds are in order.
  index = std::clamp(index, 0, count - 1);
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  if (at - siblings.begin() == index)
    return;
  // The index counts without the object itself: in A, B, C, D, moving A to 2 gives B, C, A, D.
  siblings.erase(at);
  siblings.insert(siblings.begin() + index, this);
  scene->NoteChange();
}

bool UiObject::IsAncestorOf(const UiObject& other) const {
  for (const UiObject* node = other.parent; node != nullptr; node = node->parent) {
    if (node == this)
      return true;
  }
  return false;
}

// Each name is looked up among the direct children of the node reached, without going back: for
// "A/B", a first A that has no B gives null even if a second A has one. An empty path gives null.
UiObject* UiObject::Find(std::string_view path) const {
  const UiObject* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const auto& kids = node->children;
    auto it = std::find_if(kids.begin(), kids.end(),
                           [segment](const UiObject* child) { return child->name == segment; });
    if (it == kids.end())
      return nullptr;
    node = *it;
  }
  return node == this ? nullptr : const_cast<UiObject*>(node);
}

void UiObject::SetParent(UiObject* newParent, ParentMode mode) {
  assert(newParent != this && !(newParent && IsAncestorOf(*newParent)) &&
         "an object cannot become its own descendant");
  assert(!newParent || &newParent->GetScene() == scene);
  if (newParent == parent)
    return;

  // Read before the unlinking, while these values still come from the old parent.
  const Vector3 position = WorldPosition();
  const float rotation = WorldRotationZ();
  const Vector3 scale = WorldScale();

  // SiblingList follows parent, so the erase must come before parent changes and the insertion
  // after it.
  auto& oldSiblings = SiblingList();
  oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
  parent = newParent;
  SiblingList().push_back(this);
  scene->NoteChange();
  InvalidateTransform();
  if (layoutRect)
    layoutRect->SizeChanged();

  if (mode == ParentMode::KeepWorldPosition) {
    // At 90 degrees and scale 2, under a parent at 30 degrees and scale 4, the local values become
    // 60 and 0.5. A parent scale of 0 cannot be divided out, so the world value is kept as the
    // local one.
    const float parentRotation = parent ? parent->WorldRotationZ() : 0.0f;
    const Vector3 parentScale = parent ? parent->WorldScale() : Vector3{1.0f, 1.0f, 1.0f};
    auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
    localEuler.z = rotation - parentRotation;
    localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                  divide(scale.z, parentScale.z)};
    InvalidateTransform();
    SetWorldPosition(position);
  }
  // The parent is freed at the end of the frame, so an object moved under it is marked too.
  if (destroyRequested == false && parent && parent->destroyRequested)
    scene->MarkDestroyed(*this);
  scene->RefreshActivity(*this);
}

void UiObject::SetActive(bool active) {
  if (activeSelf == active)
    return;
  activeSelf = active;
  scene->RefreshActivity(*this);
}

std::vector<Component*> UiObject::Components() const {
  std::vector<Component*> list;
  list.reserve(components.size());
  for (const auto& component : components)
    list.push_back(component.get());
  return list;
}

void UiObject::Destroy() {
  scene->Destroy(*this);
}

Vector3 UiObject::LocalPosition() const {
  if (layoutRect) {
    const Vector2 xy = layoutRect->LocalPositionXY();
    return {xy.x, xy.y, localPosition.z};
  }
  return localPosition;
}

void UiObject::SetLocalPosition(Vector3 position) {
  if (layoutRect) {
    localPosition.z = position.z;
    layoutRect->SetLocalPositionXY(position.XY());
  } else {
    if (position == localPosition)
      return;
    localPosition = position;
  }
  InvalidateTransform();
}

void UiObject::SetLocalScale(Vector3 scale) {
  if (scale == localScale)
    return;
  localScale = scale;
  InvalidateTransform();
}

void UiObject::SetLocalEulerAngles(Vector3 degrees) {
  if (degrees == localEuler)
    return;
  localEuler = degrees;
  InvalidateTransform();
}

void UiObject::InvalidateTransform() {
  // A node that is already out of date has an out-of-date subtree: recomputing any node
  // recomputes its ancestors first, so the early return keeps repeated moves cheap.
  const bool rectStale = layoutRect == nullptr || layoutRect->rectDirty;
  if (worldDirty && rectStale)
    return;
  scene->NoteChange();
  worldDirty = true;
  if (layoutRect)
    layoutRect->rectDirty = true;
  for (UiObject* child : children)
    child->InvalidateTransform();
}

void UiObject::UpdateWorld() const {
  if (!worldDirty)
    return;
  const Vector3 local = LocalPosition();
  const Affine2D localMatrix =
      Affine2D::FromTrs(local.XY(), localEuler.z, {localScale.x, localScale.y});
  if (parent) {
    parent->UpdateWorld();
    world = parent->world * localMatrix;
    // Depth scales with the parent: a local z of 3 under a parent at z 10 with z scale 2 gives 16.
    worldZ = parent->worldZ + parent->worldScale.z * local.z;
    worldRotationZ = parent->worldRotationZ + localEuler.z;
    worldScale = {parent->worldScale.x * localScale.x, parent->worldScale.y * localScale.y,
                  parent->worldScale.z * localScale.z};
  } else {
    world = localMatrix;
    worldZ = local.z;
    worldRotationZ = localEuler.z;
    worldScale = localScale;
  }
  worldDirty = false;
}

const Affine2D& UiObject::WorldMatrix() const {
  UpdateWorld();
  return world;
}

Vector3 UiObject::WorldPosition() const {
  UpdateWorld();
  return {world.tx, world.ty, worldZ};
}

float UiObject::WorldRotationZ() const {
  UpdateWorld();
  return worldRotationZ;
}

Vector3 UiObject::WorldScale() const {
  UpdateWorld();
  return worldScale;
}

void UiObject::SetWorldPosition(Vector3 position) {
  Vector2 xy = position.XY();
  float z = position.z;
  if (parent) {
    // When the parent's matrix has no inverse, the world x and y are passed on as local ones.
    // WorldMatrix also refreshes the parent, which the direct reads of worldZ and worldScale below
    // rely on.
    if (auto inverse = parent->WorldMatrix().Inverse())
      xy = inverse->Apply(xy);
    const float parentZ = parent->worldZ;
    const float parentScaleZ = parent->worldScale.z;
    // Undoes the depth step of UpdateWorld: (16 - 10) / 2 = 3. With a z scale of 0 the local z is
    // left as it was.
    z = parentScaleZ != 0.0f ? (position.z - parentZ) / parentScaleZ : localPosition.z;
  }
  SetLocalPosition({xy.x, xy.y, z});
}

}  // namespace Quorlane::Engine
