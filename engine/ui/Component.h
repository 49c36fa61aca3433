#pragma once

#include <memory>

#include "engine/async/OwnerBinding.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Handle.h"
#include "engine/ui/Routine.h"

namespace Quorlane::Engine {

class UiObject;
class Scene;

// Why a component is being attached: added by code, or copied from a template.
enum class AttachKind { Added, Cloned };

// Behaviour and data attached to a UI object. The scene owns every component and calls
// its lifecycle steps:
// - OnCreate: once, when attached to an object that is active in the hierarchy, or when
//   its object first becomes active.
// - OnActivate / OnDeactivate: each time the object becomes active or inactive in the
//   hierarchy (OnActivate right after OnCreate). Deactivation stops its routines.
// - OnFirstFrame: once, in the step after creation (or the first step in which the
//   object is active), before its first OnFrame.
// - OnFrame: every step while the object is active in the hierarchy, for components whose
//   HasFrameStep() returns true.
// - OnDestroy: at the end-of-frame flush that frees a component that was created.
// After Destroy() a component gets no further steps but OnDeactivate/OnDestroy; it stays
// readable until the flush.
//
// A component type implements Clone() (usually `return std::make_unique<T>(*this);`) so
// that templates can be cloned; the base copy gives the clone its own identity and state.
class Component {
 public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  UiObject& Object() const { return *owner; }
  Scene& GetScene() const;
  HandleId GetHandleId() const { return handleId; }

  template <typename T>
  T* GetComponent() const;

  // Runs the routine at once up to its first wait. A routine started on a component that
  // is not active in the hierarchy, or whose removal was requested, does not run at all
  // and 0 is returned.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Binds the member coroutine that awaits it, a Task<void>, to this component:
  //   Task<void> GameScreen::Hide() {
  //     co_await BindTask();
  //     ...
  // From then on, each time a wait of it ends the coroutine goes on only if this component
  // still exists (its handle resolves: also while deactivated, and until the flush that
  // frees it); otherwise it is never resumed, and its task completes there as if it had
  // returned, so whoever awaits it goes on. Work that must finish without its owner (paying
  // coins, saving) is not bound.
  Detail::OwnerBinding<Handle<Component>> BindTask() const {
    return Detail::OwnerBinding<Handle<Component>>(*this);
  }

  // Requests removal at the end of the frame.
  void Destroy();
  bool IsDestroyRequested() const { return destroyRequested; }
  bool IsCreated() const { return created; }
  bool HasStarted() const { return started; }

  // The scene's scaled frame time of the current step.
  float DeltaTime() const;

  // True while the component will change something by itself in a later per-frame step
  // (a playing tween); the idle frame loop keeps stepping while any active one says so.
  virtual bool IsAnimating() const { return false; }

 protected:
  Component() = default;
  // Copies nothing of the base: the clone is attached, created and started on its own.
  Component(const Component&) {}

  bool IsAttached() const { return owner != nullptr; }

  // Engine-internal: called as soon as the component is attached, before any step.
  virtual void OnAttached(AttachKind) {}
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}

  // Asked once, at attach: does this component need OnFrame?
  virtual bool HasFrameStep() const { return false; }

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void RemapReferences(const CloneMap&) {}

 private:
  friend class Scene;
  friend class UiObject;

  // Engine-internal, for SingleInstanceComponent: just before OnCreate and OnFirstFrame,
  // and right after OnDestroy.
  virtual void BeforeCreate() {}
  virtual void BeforeFirstFrame() {}
  virtual void AfterDestroy() {}

  UiObject* owner = nullptr;
  HandleId handleId;
  bool created = false;
  bool activated = false;
  bool started = false;
  bool destroyRequested = false;
};

}  // namespace Quorlane::Engine

#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {

template <typename T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}

}  // namespace Quorlane::Engine
