/*
 * Combines the groups on an object and all its ancestors by walking the parent chain to the root.
 * Alpha multiplies along the way, while a single group that refuses pointer input or interaction
 * settles the answer for everything below it.
 */
#include "engine/GroupAlpha.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/UiObject.h"

namespace Quorlane::Engine {

void GroupAlpha::SetAlpha(float value) {
  if (value == alpha)
    return;
  alpha = value;
  if (IsAttached())
    GetScene().NoteChange();
}

float GroupAlpha::EffectiveAlpha(const UiObject& object) {
  float product = 1.0f;
  for (const UiObject* node = &object; node != nullptr; node = node->Parent()) {
    for (const GroupAlpha* group : node->GetComponents<GroupAlpha>()) {
      // Clamping each factor before multiplying keeps a group set to 2 from undoing a parent's
      // fade: under 0.5 the product stays 0.5, not 1.
      product *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
  }
  return product;
}

bool GroupAlpha::TakesPointerInput(const UiObject& object) {
  for (const UiObject* node = &object; node != nullptr; node = node->Parent()) {
    for (const GroupAlpha* group : node->GetComponents<GroupAlpha>()) {
      if (!group->blocksPointerInput)
        return false;
    }
  }
  return true;
}

bool GroupAlpha::IsInteractable(const UiObject& object) {
  for (const UiObject* node = &object; node != nullptr; node = node->Parent()) {
    for (const GroupAlpha* group : node->GetComponents<GroupAlpha>()) {
      if (!group->interactable)
        return false;
    }
  }
  return true;
}

}  // namespace Quorlane::Engine
