/*
 * Answers opacity and input questions by walking from an object up to its root on each call.
 * Nothing is cached, so a changed group counts from the next query on.
 */
#include "engine/ui/GroupAlpha.h"

#include <algorithm>

#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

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
    // Clamping comes before multiplying: a group overshooting to 1.2 above one at 0.5 gives 0.5,
    // not 0.6.
    node->ForEachComponent<GroupAlpha>(
        [&](const GroupAlpha& group) { product *= std::clamp(group.alpha, 0.0f, 1.0f); });
  }
  return product;
}

bool GroupAlpha::TakesPointerInput(const UiObject& object) {
  for (const UiObject* node = &object; node != nullptr; node = node->Parent()) {
    bool blocks = true;
    node->ForEachComponent<GroupAlpha>(
        [&](const GroupAlpha& group) { blocks = blocks && group.blocksPointerInput; });
    // One group that lets input pass settles the answer, whatever its ancestors say. With no group
    // on the path the object takes input.
    if (!blocks)
      return false;
  }
  return true;
}

bool GroupAlpha::IsInteractable(const UiObject& object) {
  for (const UiObject* node = &object; node != nullptr; node = node->Parent()) {
    bool interactable = true;
    node->ForEachComponent<GroupAlpha>(
        [&](const GroupAlpha& group) { interactable = interactable && group.interactable; });
    if (!interactable)
      return false;
  }
  return true;
}

}  // namespace Quorlane::Engine
