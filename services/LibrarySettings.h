#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/SingleInstanceComponent.h"

namespace Quorlane::Libraries {

// Whether this device is one of the developers' test devices.
class LibrarySettings final : public Engine::SingleInstanceComponent<LibrarySettings> {
 public:
  // The developers' device identifiers, as the start-up log line prints them.
  std::vector<std::string> TestDeviceIds;

  // True when an entry equals the device's identifier, ignoring letter case.
  bool IsTestDevice() const;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<LibrarySettings>(*this);
  }

 protected:
  void OnFirstFrame() override;
};

}  // namespace Quorlane::Libraries
