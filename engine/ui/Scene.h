#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/ui/RoutineRunner.h"

namespace Quorlane::Engine {

class Component;
class Graphic;
class PointerRouter;
class TextMetrics;
class UiObject;
enum class Activation;
enum class AttachKind;

// Owns every UI object and component, and runs the frame loop.
//
// Step(frameTime) runs these phases, always in this order:
//   1. input: the installed input hook (the pointer router) delivers pending events;
//   2. first-frame steps of components created since the last step;
//   3. per-frame steps of active components, in the order they were attached;
//   4. routines whose wait is over, in the order they were started;
//   5. task continuations: Delay() timers that are due, then every queued continuation,
//      including those queued by phases 1-4 and by continuations of this phase;
//   6. end-of-frame destruction of everything whose destruction was requested.
// Each phase walks a copy: a callback may create, activate, start, stop or destroy
// anything, its own object included. Work added during a phase waits for the next step
// where that phase would already have run (a component attached in phase 3 gets its
// first-frame step in the next step).
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new object, last child of `parent` (or a new root). An object created inactive
  // runs its components' creation steps when it is first activated.
  UiObject& CreateObject(std::string name, UiObject* parent = nullptr);
  UiObject& CreateObject(std::string name, UiObject* parent, Activation activation);

  // Copies a template and its whole subtree with every component, as the last child of
  // `parent` (or a new root), keeping the template's local layout and active states.
  // References between objects inside the subtree are remapped to the clones by the
  // components that declare them (Component::RemapReferences). The copies' creation
  // steps run once the whole subtree is built and remapped.
  UiObject& Clone(const UiObject& original, UiObject* parent = nullptr);

  // Requests destruction at the end of the frame. The target keeps working as data
  // (readable, findable, its handle resolves) until then, but gets no more steps and
  // its routines stop now. Requests for what is already requested or gone are ignored.
  void Destroy(UiObject& object);
  void Destroy(Component& component);

  const std::vector<UiObject*>& Roots() const { return roots; }
  // A root by name, or a path "Root/Child/...".
  UiObject* Find(std::string_view path) const;

  void Step(float frameTime);

  Time& GetTime() { return time; }
  const Time& GetTime() const { return time; }
  RoutineRunner& Routines() { return routines; }
  TaskScheduler& Tasks() { return tasks; }

  // Phase 1. The scene's own pointer router is installed here at construction; a hook
  // set here replaces it.
  void SetInputHook(std::function<void()> hook) { inputHook = std::move(hook); }
  // Called before phase 1 and after phase 6 of every step, so work spread over a frame can
  // be done once for it (the game writes its save once per frame). The closing call must
  // not throw; it runs even when a phase does.
  void SetFrameHooks(std::function<void()> opened, std::function<void()> closed) {
    frameOpened = std::move(opened);
    frameClosed = std::move(closed);
  }
  // The pointer router: the platform queues its events here.
  PointerRouter& Input() { return *pointerRouter; }
  const PointerRouter& Input() const { return *pointerRouter; }

  // The service that measures text; a fixed-advance measurer until one is installed.
  // Not owned; it must outlive the scene or be replaced.
  const TextMetrics& GetTextMetrics() const;
  void SetTextMetrics(const TextMetrics* metrics) { textMetrics = metrics; }

  // Rebuilds the mesh of every graphic marked out of date since the last call, each at
  // most once. The renderer calls it once per drawn frame before drawing.
  void RebuildGraphics();
  void MarkGraphicDirty(Graphic& graphic);

  std::size_t ObjectCount() const { return objects.size(); }

  // The frame loop's idle test, so that a screen at rest costs nothing.
  // ChangeCount() moves whenever something that can alter the drawn picture changes:
  // objects created, destroyed, activated, re-parented or re-ordered, a transform or
  // layout, a graphic's mesh, text, tint or sprite, a group's opacity. A loop that drew
  // the frame of one count need not draw again until it moves.
  std::uint64_t ChangeCount() const { return changeCount; }
  // Engine-internal: called by whatever changed.
  void NoteChange() { ++changeCount; }
  // Unscaled seconds until a step would do work of its own: 0 when the next step has work
  // (queued input or continuations, first-frame steps, pending destruction, a routine
  // waiting a frame, a component that reports IsAnimating()), else the time to the
  // earliest routine wait or Delay() timer; none when only outside input can start work.
  std::optional<double> SecondsUntilWork() const;

  // Engine-internal: attaches a component; UiObject::AddComponent is the public door.
  void Attach(UiObject& object, std::unique_ptr<Component> component, AttachKind kind);

 private:
  friend class UiObject;

  UiObject& NewObject(std::string name, UiObject* parent, Activation activation);
  UiObject& CloneNode(const UiObject& original, UiObject* parent, Activation activation,
                      class CloneMap& map, std::vector<Component*>& cloned);
  void Awaken(Component& component);
  void RefreshActivity(UiObject& object);
  void MarkDestroyed(UiObject& object);
  void RunFirstFrameSteps();
  void RunFrameSteps();
  void FlushDestruction();
  void FinishComponent(Component& component);
  void FreeComponent(Component& component);
  void FreeSubtree(UiObject& object);
  void DetachFromParent(UiObject& object);

  // Declared first so that it is destroyed last: task frames freed with the objects
  // still withdraw their waits from it.
  TaskScheduler tasks;
  RoutineRunner routines;
  Time time;
  std::vector<std::unique_ptr<UiObject>> objects;
  std::vector<UiObject*> roots;
  std::vector<Handle<Component>> frameComponents;
  std::vector<Handle<Component>> pendingFirstFrame;
  std::vector<Handle<UiObject>> objectsToDestroy;
  std::vector<Handle<Component>> componentsToDestroy;
  // The batches FlushDestruction works through; empty outside it.
  std::vector<Handle<UiObject>> destroyingObjects;
  std::vector<Handle<Component>> destroyingComponents;
  std::vector<Handle<Component>> dirtyGraphics;
  // The batch RebuildGraphics works through; empty outside it.
  std::vector<Handle<Component>> rebuilding;
  std::vector<Handle<Component>> scratch;
  std::function<void()> inputHook;
  std::function<void()> frameOpened;
  std::function<void()> frameClosed;
  std::unique_ptr<PointerRouter> pointerRouter;
  const TextMetrics* textMetrics = nullptr;
  std::uint64_t changeCount = 0;
  bool frameListHasDead = false;
  bool tearingDown = false;
};

}  // namespace Quorlane::Engine
