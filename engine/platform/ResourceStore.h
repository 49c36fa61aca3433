#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Engine {

// The game's shipped resources by resource path ("Data\levels", "Images/Backgrounds/x":
// either slash, no extension). A platform that packs its assets differently (an Android
// package) supplies its own store.
class ResourceStore {
 public:
  virtual ~ResourceStore() = default;
  // Throws Quorlane::Libraries::ResourceError when missing, refused or unreadable.
  virtual std::string LoadText(std::string_view resourcePath) const = 0;
  // None when missing or refused; throws ResourceError when unreadable.
  virtual std::optional<std::vector<std::uint8_t>> TryLoadBytes(
      std::string_view resourcePath) const = 0;
};

// The assets folder of util's Resources (its folder setting, its path checks).
class AssetsFolderResources final : public ResourceStore {
 public:
  std::string LoadText(std::string_view resourcePath) const override;
  std::optional<std::vector<std::uint8_t>> TryLoadBytes(
      std::string_view resourcePath) const override;
};

}  // namespace Quorlane::Engine
