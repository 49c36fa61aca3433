#pragma once

#include "engine/ui/Component.h"
#include "util/SingleInstance.h"

namespace Quorlane::Engine {

// When a component becomes its kind's Instance.
enum class InstanceFrom {
  Creation,    // just before OnCreate
  FirstFrame,  // just before OnFirstFrame: a kind that is ready only once it has started
};

// A component that the game reaches as `T::Instance`, written
// `class T final : public SingleInstanceComponent<T>`. The scene claims it at the chosen
// step and clears it right after OnDestroy (so OnDestroy still sees `Instance == this`),
// after the policy of Libraries::SingleInstance: the most recently created one wins, a
// component that is not the Instance clears nothing, and a missing one is null.
// Deactivation keeps it: a hidden screen is still the screen.
template <class T, InstanceFrom from = InstanceFrom::Creation>
class SingleInstanceComponent : public Component, public Libraries::SingleInstance<T> {
 protected:
  SingleInstanceComponent() = default;
  SingleInstanceComponent(const SingleInstanceComponent&) = default;

 private:
  void BeforeCreate() final {
    if constexpr (from == InstanceFrom::Creation)
      this->ClaimInstance();
  }
  void BeforeFirstFrame() final {
    if constexpr (from == InstanceFrom::FirstFrame)
      this->ClaimInstance();
  }
  void AfterDestroy() final { this->ReleaseInstance(); }
};

}  // namespace Quorlane::Engine
