/*
 * Forwards both reads unchanged to util's Resources, with no caching or error handling of its own,
 * so whatever that throws reaches the caller.
 */
#include "engine/platform/ResourceStore.h"

#include "util/Resources.h"

namespace Quorlane::Engine {

using Quorlane::Libraries::Resources;

std::string AssetsFolderResources::LoadText(std::string_view resourcePath) const {
  return Resources::LoadText(resourcePath);
}

std::optional<std::vector<std::uint8_t>> AssetsFolderResources::TryLoadBytes(
    std::string_view resourcePath) const {
  return Resources::TryLoadBytes(resourcePath);
}

}  // namespace Quorlane::Engine
