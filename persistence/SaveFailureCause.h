#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Quorlane::Libraries::Utility {

// Why saving `fileName` into `folder` keeps failing, in words for the player ("the data
// folder /x is not a folder"), when the cause is one that no retry mends: the folder or a
// folder above it is a file, the save file or its temporary file is a folder, the path is
// too long, the folder may not be written to. None for a failure that may pass by itself (a
// full disk, an I/O error). Asked after a save failed: it looks at the folder as it is now.
std::optional<std::string> FindLastingSaveFailure(const std::filesystem::path& folder,
                                                  std::string_view fileName);

}  // namespace Quorlane::Libraries::Utility
