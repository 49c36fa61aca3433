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
  // Each glint flares and fades on its own beat, and comes back somewhere else each time.
  const double period = 6.0 + 3.0 * Spread(index, 0.5);
  const double beats = seconds / period + Spread(index, 0.9);
  const double beat = std::floor(beats);
  const double phase = beats - beat;
  const auto place = index + Glints.size() * static_cast<std::size_t>(beat);
  const double x = (Spread(place, 0.1) - 0.5) * Area.x;
  // Rising a little while it shows, from low in the band so that it never leaves it.
  const double y = (Spread(place, 0.7) - 0.5) * Area.y * 0.8 + Speed * period * (phase - 0.5);
  const double strength = std::sin(std::numbers::pi * phase);
  return {{static_cast<float>(x), static_cast<float>(y)},
          static_cast<float>(std::clamp(strength, 0.0, 1.0))};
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
