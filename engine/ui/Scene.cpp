/*
 * Carries components from attachment to release and drives them through the frame loop. Attach and
 * RefreshActivity lead to Awaken, which runs the creation and activation callbacks and queues the
 * first-frame step; Step then picks that up and goes on with the per-frame calls. Destruction has
 * two halves: a request sets flags, stops routines and queues handles, and FlushDestruction later
 * makes the closing callbacks and frees the memory. Callbacks may change the scene at any point,
 * so the loops hold handles and test the component's flags again before each call.
 */
#include "engine/ui/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/CloneMap.h"
#include "engine/platform/TextMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {
namespace {

template <typename T>
void EraseDead(std::vector<Handle<T>>& list) {
  std::erase_if(list, [](const Handle<T>& handle) { return !handle.IsAlive(); });
}

}  // namespace

Scene::Scene() : pointerRouter(std::make_unique<PointerRouter>(*this)) {
  inputHook = [this] { pointerRouter->Dispatch(); };
}

Scene::~Scene() {
  tearingDown = true;
  routines.StopAll();
  // Fire-and-forget frames go before the objects their locals may point at.
  tasks.DestroyDetached();
  // Every object is requested and flushed, so components see OnDeactivate/OnDestroy.
  const auto rootsCopy = roots;
  for (UiObject* root : rootsCopy)
    Destroy(*root);
  FlushDestruction();
  assert(objects.empty());
}

UiObject& Scene::CreateObject(std::string name, UiObject* parent) {
  return NewObject(std::move(name), parent, Activation::Active);
}

UiObject& Scene::CreateObject(std::string name, UiObject* parent, Activation activation) {
  return NewObject(std::move(name), parent, activation);
}

// Links the object into the handle table, the owning list and its parent's children (or the roots)
// before anything else can see it. ownerIndex records its slot in the owning list, which lets
// FreeSubtree remove it without a search.
UiObject& Scene::NewObject(std::string name, UiObject* parent, Activation activation) {
  assert(!parent || &parent->GetScene() == this);
  auto owned = std::unique_ptr<UiObject>(new UiObject(*this, std::move(name)));
  UiObject& object = *owned;
  object.handleId = ObjectHandles().Register(&object);
  object.ownerIndex = objects.size();
  objects.push_back(std::move(owned));
  object.parent = parent;
  (parent ? parent->children : roots).push_back(&object);
  object.activeSelf = activation == Activation::Active;
  object.activeInHierarchy = object.activeSelf && (!parent || parent->activeInHierarchy);
  // A child made under a parent already marked for destruction is marked too, so its components
  // get no steps before the flush.
  if (parent && parent->destroyRequested)
    MarkDestroyed(object);
  NoteChange();
  return object;
}

void Scene::Attach(UiObject& object, std::unique_ptr<Component> component, AttachKind kind) {
  Component& added = *component;
  added.owner = &object;
  added.handleId = ComponentHandles().Register(&added);
  object.components.push_back(std::move(component));
  // Only the first LayoutRect becomes the object's layout; a later one is kept as an ordinary
  // component.
  if (auto* layout = dynamic_cast<LayoutRect*>(&added); layout && !object.layoutRect) {
    object.layoutRect = layout;
    object.InvalidateTransform();
  }
  added.OnAttached(kind);
  NoteChange();
  if (added.HasFrameStep())
    frameComponents.emplace_back(added);
  // The component needs no queue entry of its own: it is finished and freed together with its
  // object.
  if (object.destroyRequested) {
    added.destroyRequested = true;
    return;
  }
  // A cloned component is not awakened here, since its references may still point into the
  // template until Clone has remapped them.
  if (kind == AttachKind::Added && object.activeInHierarchy)
    Awaken(added);
}

// Brings a component as far towards running as its state allows, and may be called again on each
// reactivation. The created flag limits OnCreate to the first time, while OnActivate follows every
// return from the deactivated state. Flags are set before their callbacks, so a nested call does
// not repeat them.
void Scene::Awaken(Component& component) {
  const Handle<Component> handle(component);
  if (!component.created) {
    component.created = true;
    component.BeforeCreate();
    component.OnCreate();
  }
  // OnCreate may have requested destruction or deactivated the object, in which case activation
  // must not follow.
  if (!handle || component.destroyRequested || !component.owner->activeInHierarchy)
    return;
  if (!component.activated) {
    component.activated = true;
    component.OnActivate();
  }
  // A component switched off and on before its first frame can be queued twice; RunFirstFrameSteps
  // drops the second entry by its started flag.
  if (handle && !component.started)
    pendingFirstFrame.push_back(handle);
}

void Scene::RefreshActivity(UiObject& object) {
  const bool parentActive = !object.parent || object.parent->activeInHierarchy;
  const bool nowActive = object.activeSelf && parentActive;
  if (nowActive == object.activeInHierarchy)
    return;
  NoteChange();

  // Flip the whole affected subtree first so that every callback sees the final state,
  // then call out over a copy of the affected components.
  std::vector<Handle<Component>> affected;
  std::vector<UiObject*> stack{&object};
  while (!stack.empty()) {
    UiObject* node = stack.back();
    stack.pop_back();
    const bool active = node->activeSelf && (!node->parent || node->parent->activeInHierarchy);
    // An unchanged node shields its whole subtree. When a parent is switched on, a child whose own
    // activeSelf is false stays inactive, and so does everything below it.
    if (node != &object && active == node->activeInHierarchy)
      continue;
    node->activeInHierarchy = active;
    for (const auto& component : node->components)
      affected.emplace_back(*component);
    // Pushed in reverse so that the stack yields children in their list order, parents first.
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
      stack.push_back(*it);
  }

  for (const auto& handle : affected) {
    Component* component = handle.Get();
    if (!component || component->destroyRequested)
      continue;
    if (nowActive) {
      // Checked again because an earlier callback in this loop may have switched the object back.
      if (component->owner->activeInHierarchy)
        Awaken(*component);
    } else if (!component->owner->activeInHierarchy) {
      routines.StopAllOf(*component);
      if (component->activated) {
        component->activated = false;
        component->OnDeactivate();
      }
    }
  }
}

UiObject& Scene::Clone(const UiObject& original, UiObject* parent) {
  CloneMap map;
  std::vector<Component*> cloned;
  // Built inactive so that no creation step runs on a half-built, unmapped copy.
  UiObject& copy = CloneNode(original, parent, Activation::Inactive, map, cloned);
  // Remapping waits until the map holds the full subtree, since a component may refer to an object
  // that is copied after it.
  for (Component* component : cloned)
    component->RemapReferences(map);
  copy.SetActive(original.activeSelf);
  return copy;
}

// Copies a node, then its components, then its children, recording each pair in the map. Children
// take their own activeSelf at once, yet none is active in the hierarchy, because the root copy
// was built inactive; nothing awakens before Clone activates that root.
UiObject& Scene::CloneNode(const UiObject& original, UiObject* parent, Activation activation,
                           CloneMap& map, std::vector<Component*>& cloned) {
  UiObject& copy = NewObject(original.name, parent, activation);
  map.Add(original, copy);
  copy.localPosition = original.localPosition;
  copy.localScale = original.localScale;
  copy.localEuler = original.localEuler;
  copy.layer = original.layer;
  for (const auto& component : original.components) {
    auto duplicate = component->Clone();
    Component& added = *duplicate;
    Attach(copy, std::move(duplicate), AttachKind::Cloned);
    map.Add(*component, added);
    cloned.push_back(&added);
  }
  for (const UiObject* child : original.children) {
    CloneNode(*child, &copy, child->activeSelf ? Activation::Active : Activation::Inactive, map,
              cloned);
  }
  return copy;
}

// Marks the subtree with an explicit stack and queues each node, not just the top one. Once
// FreeSubtree has freed the top node, the handles queued for its descendants no longer resolve and
// the flush passes over them.
void Scene::MarkDestroyed(UiObject& object) {
  std::vector<UiObject*> stack{&object};
  while (!stack.empty()) {
    UiObject* node = stack.back();
    stack.pop_back();
    if (node->destroyRequested)
      continue;
    node->destroyRequested = true;
    NoteChange();
    objectsToDestroy.emplace_back(*node);
    for (const auto& component : node->components) {
      component->destroyRequested = true;
      routines.StopAllOf(*component);
    }
    for (UiObject* child : node->children)
      stack.push_back(child);
  }
}

void Scene::Destroy(UiObject& object) {
  if (object.destroyRequested)
    return;
  MarkDestroyed(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyRequested)
    return;
  component.destroyRequested = true;
  NoteChange();
  routines.StopAllOf(component);
  componentsToDestroy.emplace_back(component);
}

// Follows only the first root whose name matches; if the rest of the path fails beneath it, later
// roots of the same name are not tried. A path without a slash names the root itself.
UiObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (UiObject* root : roots) {
    if (root->Name() != first)
      continue;
    if (slash == std::string_view::npos)
      return root;
    return root->Find(path.substr(slash + 1));
  }
  return nullptr;
}

void Scene::Step(float frameTime) {
  // The clocks are set before any phase, so that waits begun by callbacks in this step count from
  // its time.
  time.Advance(frameTime);
  routines.SetClock(time.Seconds(), time.FrameCount());
  tasks.SetNow(time.Seconds());

  // Copied: a phase may replace or clear the hooks, and the frame opened must be closed.
  struct Closing {
    std::function<void()> closed;
    ~Closing() {
      if (closed)
        closed();
    }
  } closing;
  if (frameOpened) {
    frameOpened();
    // Set after the opening hook returns: if that hook throws, the closing one is not called, and
    // if it replaces the hooks, the new closing one runs. Without an opening hook the closing one
    // is not used.
    closing.closed = frameClosed;
  }
  if (inputHook)
    inputHook();
  RunFirstFrameSteps();
  RunFrameSteps();
  routines.RunDue();
  tasks.Drain();
  FlushDestruction();
}

void Scene::RunFirstFrameSteps() {
  if (pendingFirstFrame.empty())
    return;
  // The swap leaves the pending list free to collect components awakened by these callbacks, which
  // then wait for the next step.
  scratch.swap(pendingFirstFrame);
  pendingFirstFrame.clear();
  for (const auto& handle : scratch) {
    Component* component = handle.Get();
    if (!component || component->started || component->destroyRequested)
      continue;
    // Deactivated before its first frame: it is queued again when it is reactivated.
    if (!component->owner->activeInHierarchy)
      continue;
    component->started = true;
    component->BeforeFirstFrame();
    component->OnFirstFrame();
  }
  scratch.clear();
}

void Scene::RunFrameSteps() {
  if (frameComponents.empty())
    return;
  scratch.assign(frameComponents.begin(), frameComponents.end());
  for (const auto& handle : scratch) {
    Component* component = handle.Get();
    // A component attached earlier in this step is already in the list but not started, so OnFrame
    // cannot come before its first-frame step.
    if (!component || !component->started || component->destroyRequested)
      continue;
    if (!component->owner->activeInHierarchy)
      continue;
    component->OnFrame();
  }
  scratch.clear();
}

// Makes the closing callbacks that are still owed: OnDeactivate only if activated, OnDestroy only
// if created. Each flag is cleared before its call, so finishing the same component twice does no
// harm.
void Scene::FinishComponent(Component& component) {
  const Handle<Component> handle(component);
  if (component.activated) {
    component.activated = false;
    component.OnDeactivate();
  }
  if (handle && component.created) {
    component.created = false;
    component.OnDestroy();
    component.AfterDestroy();
  }
}

void Scene::FreeComponent(Component& component) {
  UiObject& object = *component.owner;
  if (object.layoutRect == &component) {
    // The object keeps standing where its layout placed it.
    const Vector3 position = object.LocalPosition();
    object.layoutRect = nullptr;
    object.localPosition = position;
    object.InvalidateTransform();
  }
  // Unregistered before the destructor runs, so handles stop resolving while the component is
  // being taken apart.
  ComponentHandles().Unregister(component.handleId);
  frameListHasDead = true;
  NoteChange();
  auto& list = object.components;
  auto it = std::find_if(list.begin(), list.end(),
                         [&component](const auto& owned) { return owned.get() == &component; });
  assert(it != list.end());
  // Taken out of the list before it is destroyed, so the destructor does not run in the middle of
  // the erase.
  auto owned = std::move(*it);
  list.erase(it);
  owned.reset();
}

void Scene::DetachFromParent(UiObject& object) {
  auto& siblings = object.SiblingList();
  // The object must be in this list, because erasing the end iterator is undefined.
  siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
  object.parent = nullptr;
}

void Scene::FreeSubtree(UiObject& object) {
  // Every callback first, while the whole subtree is still intact and readable.
  std::vector<Handle<Component>> toFinish;
  std::vector<UiObject*> stack{&object};
  while (!stack.empty()) {
    UiObject* node = stack.back();
    stack.pop_back();
    for (const auto& component : node->components)
      toFinish.emplace_back(*component);
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
      stack.push_back(*it);
  }
  for (const auto& handle : toFinish) {
    if (Component* component = handle.Get())
      FinishComponent(*component);
  }

  // Then free: children before their parents, components before their objects.
  const Handle<UiObject> self(object);
  if (!self)
    return;
  DetachFromParent(object);
  std::vector<UiObject*> order;
  stack.assign(1, &object);
  while (!stack.empty()) {
    UiObject* node = stack.back();
    stack.pop_back();
    order.push_back(node);
    for (UiObject* child : node->children)
      stack.push_back(child);
  }
  // Parents enter the order before their children, so walking it backwards frees children first.
  // For A with children B and C, and D under B, the order is A, C, B, D and the freeing goes D, B,
  // C, A.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    UiObject* node = *it;
    // Its children are already freed, and its own layout need not be kept.
    node->children.clear();
    node->layoutRect = nullptr;
    while (!node->components.empty())
      FreeComponent(*node->components.back());
    ObjectHandles().Unregister(node->handleId);
    NoteChange();
    // Swap-remove from the scene's list; the moved object learns its new place.
    const std::size_t index = node->ownerIndex;
    // With five objects, freeing index 1 moves the one at index 4 into slot 1 and sets its
    // ownerIndex to 1; the pop then destroys the node, now last.
    std::swap(objects[index], objects.back());
    objects[index]->ownerIndex = index;
    objects.pop_back();
  }
}

void Scene::FlushDestruction() {
  while (!objectsToDestroy.empty() || !componentsToDestroy.empty()) {
    // Each queue trades places with its batch, so neither loses its capacity; what the
    // batch's destructors queue goes round the loop again.
    destroyingComponents.swap(componentsToDestroy);
    for (const auto& handle : destroyingComponents) {
      Component* component = handle.Get();
      if (!component)
        continue;
      FinishComponent(*component);
      // Resolved again, because the callbacks just made may have led to the component being freed.
      if ((component = handle.Get()))
        FreeComponent(*component);
    }
    destroyingComponents.clear();
    destroyingObjects.swap(objectsToDestroy);
    for (const auto& handle : destroyingObjects) {
      if (UiObject* object = handle.Get())
        FreeSubtree(*object);
    }
    destroyingObjects.clear();
  }
  // Dead handles are swept once per flush rather than once for each freed component.
  if (frameListHasDead) {
    EraseDead(frameComponents);
    EraseDead(pendingFirstFrame);
    EraseDead(dirtyGraphics);
    frameListHasDead = false;
  }
}

const TextMetrics& Scene::GetTextMetrics() const {
  static const FixedAdvanceTextMetrics fallback;
  return textMetrics ? *textMetrics : fallback;
}

void Scene::MarkGraphicDirty(Graphic& graphic) {
  dirtyGraphics.emplace_back(graphic);
  NoteChange();
}

std::optional<double> Scene::SecondsUntilWork() const {
  if (pointerRouter->QueuedCount() > 0 || !pendingFirstFrame.empty() || tasks.QueuedCount() > 0 ||
      !objectsToDestroy.empty() || !componentsToDestroy.empty())
    return 0.0;
  for (const auto& handle : frameComponents) {
    const Component* component = handle.Get();
    if (component && component->started && !component->destroyRequested &&
        component->owner->activeInHierarchy && component->IsAnimating())
      return 0.0;
  }
  std::optional<double> due = routines.NextResumeTime();
  if (const auto timer = tasks.NextTimerDue(); timer && (!due || *timer < *due))
    due = timer;
  if (!due)
    return std::nullopt;
  // A routine waiting for the next frame has nothing remaining, so it returns 0 even while game
  // time is frozen.
  const double remaining = *due - time.Seconds();
  if (remaining <= 0.0)
    return 0.0;
  // Frozen game time never reaches a timed wait.
  if (time.TimeScale() <= 0.0f)
    return std::nullopt;
  // Converts game time to real time: 2 game seconds left at a scale of 0.5 take 4 unscaled
  // seconds.
  return remaining / static_cast<double>(time.TimeScale());
}

void Scene::RebuildGraphics() {
  if (dirtyGraphics.empty())
    return;
  // A graphic marked again during its own rebuild waits for the next drawn frame.
  // The two lists trade places, so both keep their capacity from frame to frame.
  rebuilding.swap(dirtyGraphics);
  for (const auto& handle : rebuilding) {
    // The downcast holds because MarkGraphicDirty, which fills this list, accepts only a Graphic.
    // A graphic freed since it was marked resolves to null and is passed over.
    if (auto* graphic = static_cast<Graphic*>(handle.Get()))
      graphic->RebuildMesh();
  }
  rebuilding.clear();
}

}  // namespace Quorlane::Engine
