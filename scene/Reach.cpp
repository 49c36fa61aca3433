/*
 * Judges by position and by opacity whether an object shows. Opacity is multiplied down the tree,
 * from the parents' groups to each graphic, and the strongest result decides.
 */
#include "scene/Reach.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"

namespace Quorlane::Game {
namespace {

using Engine::UiObject;
using Libraries::Vector2;

// Several groups on one object multiply, as nested ones do; with none the result is 1.
float GroupAlphaOf(const UiObject& object) {
  float alpha = 1.0f;
  object.ForEachComponent<Engine::GroupAlpha>(
      [&](const Engine::GroupAlpha& group) { alpha *= std::clamp(group.Alpha(), 0.0f, 1.0f); });
  return alpha;
}

// The most opaque a player sees the object or anything drawn under it: a transparent
// group hides its whole subtree, a transparent graphic only itself.
float VisibleAlpha(const UiObject& object, float groupAlpha) {
  const float alpha = groupAlpha * GroupAlphaOf(object);
  // Deeper factors are at most 1, so nothing below could show again.
  if (alpha <= 0.0f)
    return 0.0f;
  float seen = 0.0f;
  object.ForEachComponent<Engine::Graphic>([&](const Engine::Graphic& graphic) {
    if (!graphic.IsDestroyRequested())
      seen = std::max(seen, alpha * std::clamp(graphic.GetColor().a, 0.0f, 1.0f));
  });
  for (const UiObject* child : object.Children()) {
    if (child->ActiveSelf() && !child->IsDestroyRequested())
      seen = std::max(seen, VisibleAlpha(*child, alpha));
  }
  return seen;
}

}  // namespace

bool Reach::OnScreen(const UiObject& object, Vector2 screen) {
  const Engine::LayoutRect* layout = object.GetLayoutRect();
  if (!layout) {
    const Vector2 point = object.WorldPosition().XY();
    return point.x >= 0.0f && point.x <= screen.x && point.y >= 0.0f && point.y <= screen.y;
  }
  const Engine::Rect rect = layout->GetRect();
  // A turned rectangle can have its extremes at any corner, so all four widen the upright box from
  // low to high.
  Vector2 low = layout->LocalToScreenPoint(rect.Min());
  Vector2 high = low;
  for (const Vector2 corner : {Vector2{rect.xMax(), rect.yMin}, Vector2{rect.xMin, rect.yMax()},
                               Vector2{rect.xMax(), rect.yMax()}}) {
    const Vector2 point = layout->LocalToScreenPoint(corner);
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  // Strict, so merely touching an edge is not enough: low.x = 1080 fails on a screen 1080 wide.
  return high.x > 0.0f && low.x < screen.x && high.y > 0.0f && low.y < screen.y;
}

bool Reach::Visible(const UiObject& object) {
  float above = 1.0f;
  // Starts at the parent because VisibleAlpha applies the object's own groups; starting lower
  // would count them twice.
  for (const UiObject* node = object.Parent(); node != nullptr; node = node->Parent())
    above *= GroupAlphaOf(*node);
  return VisibleAlpha(object, above) > 0.0f;
}

}  // namespace Quorlane::Game
