/*
 * Moves an object beside its cover while lifts are held, and back afterwards. Raise, Drop and the
 * frame step all end in Settle, which discards lifts whose holder is gone or inactive and then
 * calls Rise or Return. Both can be called repeatedly, since `home` tells whether the object is
 * away from its own parent.
 */
#include "engine/ui/AboveCover.h"

#include <algorithm>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/ui/GroupAlpha.h"

namespace Quorlane::Engine {

CoverLift::CoverLift(CoverLift&& other) noexcept
    : owner(std::exchange(other.owner, {})), id(std::exchange(other.id, 0)) {}

CoverLift& CoverLift::operator=(CoverLift&& other) noexcept {
  if (this != &other) {
    // Without this the old id would stay in its owner's list and keep that object up.
    Release();
    owner = std::exchange(other.owner, {});
    id = std::exchange(other.id, 0);
  }
  return *this;
}

void CoverLift::Release() {
  if (AboveCover* cover = owner.Get())
    cover->Drop(id);
  owner = {};
  id = 0;
}

AboveCover::Lift AboveCover::Raise(const UiObject& holder) {
  const int id = nextId++;
  held.push_back({id, holder});
  Settle();
  return CoverLift(Handle<AboveCover>(this), id);
}

AboveCover::Lift AboveCover::RaiseOver(UiObject* object, const UiObject& holder) {
  AboveCover* cover = object ? object->GetComponent<AboveCover>() : nullptr;
  return cover ? cover->Raise(holder) : CoverLift();
}

std::unique_ptr<Component> AboveCover::Clone() const {
  // A copy starts where it is put, lowered and unheld.
  auto copy = std::make_unique<AboveCover>();
  copy->Cover = Cover;
  return copy;
}

void AboveCover::OnFrame() {
  if (!held.empty())
    Settle();
}

void AboveCover::RemapReferences(const CloneMap& map) {
  Cover = map.Remap(Cover);
}

void AboveCover::Drop(int id) {
  // An id that Settle has already discarded matches nothing, so a late release is fine.
  std::erase_if(held, [id](const Held& lift) { return lift.id == id; });
  Settle();
}

void AboveCover::Settle() {
  // A holder that went away (a dialog closed while its coins were frozen in flight) no
  // longer keeps the object up.
  std::erase_if(held, [](const Held& lift) {
    const UiObject* holder = lift.holder.Get();
    return !holder || !holder->ActiveInHierarchy() || holder->IsDestroyRequested();
  });
  if (held.empty())
    Return();
  else
    Rise();
}

void AboveCover::Rise() {
  UiObject* cover = Cover.Get();
  UiObject& object = Object();
  // A second pass while raised would save the cover's parent as `home`. An object that contains
  // the cover cannot move under the cover's parent without becoming its own ancestor.
  if (IsRaised() || !cover || !object.Parent() || cover->IsAncestorOf(object) ||
      object.IsAncestorOf(*cover))
    return;
  // The place must be read before SetParent changes it.
  home = object.Parent();
  homeIndex = object.SiblingIndex();
  object.SetParent(cover->Parent(), ParentMode::KeepLocalLayout);
  object.SetSiblingIndex(cover->SiblingIndex() + 1);
  GroupAlpha* group = object.GetComponent<GroupAlpha>();
  if (!group)
    group = &object.AddComponent<GroupAlpha>();
  // Saved after a missing group is added, so Return restores that group's initial setting; the
  // group itself stays on the object.
  blockedPointerBefore = group->BlocksPointerInput();
  group->SetBlocksPointerInput(false);
}

void AboveCover::Return() {
  UiObject* parent = home.Get();
  // Cleared first, so the object counts as lowered even when its parent is gone.
  home = {};
  if (!parent || parent->IsDestroyRequested())
    return;  // its own place is gone with its parent; it stays where it is
  UiObject& object = Object();
  object.SetParent(parent, ParentMode::KeepLocalLayout);
  object.SetSiblingIndex(homeIndex);
  if (GroupAlpha* group = object.GetComponent<GroupAlpha>())
    group->SetBlocksPointerInput(blockedPointerBefore);
}

}  // namespace Quorlane::Engine
