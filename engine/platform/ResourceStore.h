#pragma once

#include <cstdint>
#include <functional>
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

  // For a store that brings some resources only when they are first asked for (a web
  // page's large pictures): true when the resource is not here yet but on its way; the
  // callback is then called once, on the main thread between two frames, when it has come
  // or could not come (reading it tells which). False for a resource that is here, missing
  // or refused, and the callback is dropped: read it now. A folder on disk has everything.
  virtual bool Fetching(std::string_view /*resourcePath*/,
                        std::function<void()> /*arrived*/) const {
    return false;
  }
};

// The assets folder of util's Resources (its folder setting, its path checks).
class AssetsFolderResources final : public ResourceStore {
 public:
  std::string LoadText(std::string_view resourcePath) const override;
  std::optional<std::vector<std::uint8_t>> TryLoadBytes(
      std::string_view resourcePath) const override;
};

}  // namespace Quorlane::Engine
