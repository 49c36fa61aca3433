#include "playfield/TileCelebrationComponent.h"

#include <algorithm>
#include <cmath>

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/Delay.h"
#include "engine/ui/ImageElement.h"

namespace Quorlane::UX::Component {

using Libraries::Color;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::UiObjectExtensions;

namespace {

Color Toward(Color from, Color to, float amount) {
  auto mix = [amount](float a, float b) { return a + (b - a) * amount; };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), from.a};
}

// A colour tween still to run or running on the graphic: a reveal's, when a hint ends the
// level while a word still reveals. A glow would take that tween over: the word's reveal
// would never complete, and the face would settle on the colour read half-way.
bool IsTaking(const Engine::Graphic& graphic) {
  for (const UIAnimation* animation : graphic.Object().GetComponents<UIAnimation>()) {
    if (animation->type == UIAnimation::Type::Color && !animation->IsDestroyed() &&
        !animation->IsDestroyRequested())
      return true;
  }
  return false;
}

}  // namespace

Engine::Task<void> TileCelebrationComponent::Play() {
  co_await BindTask();
  StartRoutine(Wave());
  co_await Engine::Delay(static_cast<int>(std::lround(Length() * 1000.0f)));
}

Engine::Routine TileCelebrationComponent::Wave() {
  const TileAreaComponent* area = TileArea.Get();
  if (!area)
    co_return;
  // Tiles on one diagonal (row + column) start together, the next diagonal a step later.
  const int lastDiagonal = std::max(0, area->Rows() + area->Columns() - 2);
  const double step =
      lastDiagonal > 0 ? std::max(0.0f, Duration - TileDuration) / static_cast<double>(lastDiagonal)
                       : 0.0;
  // Each diagonal keeps its time from the start: waits that each end on a later frame
  // would otherwise add up to a slower wave than the dialog waits for.
  const double start = GetScene().GetTime().Seconds();
  int diagonal = 0;
  while (diagonal <= lastDiagonal) {
    // Looked up again after every wait: the tiles may have gone meanwhile.
    area = TileArea.Get();
    if (!area)
      co_return;
    const double now = GetScene().GetTime().Seconds();
    for (; diagonal <= lastDiagonal && start + step * diagonal <= now + 1e-6; ++diagonal) {
      for (int row = 0; row <= diagonal; ++row) {
        if (TileComponent* tile = area->GetTile(row, diagonal - row))
          Celebrate(*tile);
      }
    }
    if (diagonal <= lastDiagonal)
      co_await Engine::WaitForSeconds{static_cast<float>(start + step * diagonal - now)};
  }
}

void TileCelebrationComponent::Celebrate(TileComponent& tile) const {
  if (tile.IsDestroyRequested())
    return;
  UIAnimation::ZoomInZoomOut(UiObjectExtensions::GetLayoutRect(tile.Object()), 1.0f, LargestScale,
                             TileDuration);
  Engine::ImageElement* face = tile.Background.Get();
  if (!face || IsTaking(*face))
    return;
  const Color rest = face->GetColor();
  const Color glow = Toward(rest, GlowColor, GlowAmount);
  const float half = TileDuration * 0.5f;
  UIAnimation& rise = UIAnimation::Color(*face, rest, glow, half);
  const Engine::Handle<Engine::ImageElement> faceHandle(face);
  rise.OnAnimationFinished = [faceHandle, rest, glow, half](Engine::UiObject&) {
    Engine::ImageElement* lit = faceHandle.Get();
    if (!lit)
      return;
    UIAnimation& fall = UIAnimation::Color(*lit, glow, rest, half);
    fall.OnAnimationFinished = {};
    fall.Play();
  };
  rise.Play();
}

void TileCelebrationComponent::RemapReferences(const Engine::CloneMap& map) {
  TileArea = map.Remap(TileArea);
}

}  // namespace Quorlane::UX::Component
