#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace Quorlane::Engine::Headless {

// Opens nothing; keeps every link it was handed, in order.
class RecordingUrlOpener final : public UrlOpener {
 public:
  void OpenURL(std::string_view url) override { opened.emplace_back(url); }
  const std::vector<std::string>& Opened() const { return opened; }

 private:
  std::vector<std::string> opened;
};

}  // namespace Quorlane::Engine::Headless
