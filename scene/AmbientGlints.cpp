#include "scene/AmbientGlints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"

namespace Quorlane::Game {

namespace {

// A fixed spread in 0..1 for glint `index` and a salt: the fractional parts of multiples of
// the golden ratio, which never bunch up.
double Spread(std::size_t index, double salt) {
  const double value = (static_cast<double>(index) + salt) * std::numbers::phi;
  return value - std::floor(value);
}

}  // namespace

AmbientGlints::Pose AmbientGlints::PoseAt(std::size_t index, double seconds) const {
  const double height = Area.y;
  // Each glint climbs the band at its own pace and comes back in at the bottom.
  const double pace = Speed * (0.7 + 0.6 * Spread(index, 0.3));
  const double climbed = std::fmod(Spread(index, 0.7) * height + pace * seconds, height);
  const double x = (Spread(index, 0.1) - 0.5) * Area.x;
  const double y = climbed - height * 0.5;
  // Faded out near the band's ends, so that coming back in is never seen.
  const double edge = std::min(climbed, height - climbed) / (height * 0.2);
  const double fade = std::clamp(edge, 0.0, 1.0);
  const double period = 2.5 + 2.5 * Spread(index, 0.5);
  const double beat =
      0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * (seconds / period + Spread(index, 0.9)));
  return {{static_cast<float>(x), static_cast<float>(y)}, static_cast<float>(fade * beat)};
}

void AmbientGlints::OnActivate() {
  StartRoutine(Drift());
}

Engine::Routine AmbientGlints::Drift() {
  while (true) {
    Show(GetScene().GetTime().Seconds());
    co_await Engine::WaitForSeconds{Step};
  }
}

void AmbientGlints::Show(double seconds) {
  for (std::size_t i = 0; i < Glints.size(); ++i) {
    Engine::UiObject* glint = Glints[i].Get();
    if (!glint)
      continue;
    const Pose pose = PoseAt(i, seconds);
    if (Engine::LayoutRect* rect = glint->GetLayoutRect()) {
      rect->SetAnchoredPosition(pose.position);
      const float side = GlintSize * (0.55f + 0.45f * pose.strength);
      rect->SetSizeDelta({side, side});
    }
    if (auto* alpha = glint->GetComponent<Engine::GroupAlpha>())
      alpha->SetAlpha(pose.strength);
  }
}

void AmbientGlints::RemapReferences(const Engine::CloneMap& map) {
  for (auto& glint : Glints)
    glint = map.Remap(glint);
}

}  // namespace Quorlane::Game
