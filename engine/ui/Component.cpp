/*
 * Forwards a component's routine, removal and time requests to the scene of its owner object, so
 * these calls need a component that is already attached.
 */
#include "engine/ui/Component.h"

#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {

Scene& Component::GetScene() const {
  return owner->GetScene();
}

RoutineId Component::StartRoutine(Routine routine) {
  if (destroyRequested || !owner->ActiveInHierarchy())
    return 0;
  // Passing this component along ties the routine to it, which StopAllRoutines relies on.
  return GetScene().Routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineId id) {
  GetScene().Routines().Stop(id);
}

void Component::StopAllRoutines() {
  GetScene().Routines().StopAllOf(*this);
}

void Component::Destroy() {
  GetScene().Destroy(*this);
}

float Component::DeltaTime() const {
  return GetScene().GetTime().DeltaTime();
}

}  // namespace Quorlane::Engine
