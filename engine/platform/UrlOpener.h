#pragma once

#include <string_view>

namespace Quorlane::Engine {

// Hands a link (https:, market:, mailto:) to the operating system. Implementations pass
// it as one argument to the system's own opener, never through a shell.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenURL(std::string_view url) = 0;
};

// Used until a platform installs an opener: opens nothing and logs the link.
class NoUrlOpener final : public UrlOpener {
 public:
  void OpenURL(std::string_view url) override;
};

}  // namespace Quorlane::Engine
