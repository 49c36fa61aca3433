#include "model/MeaningsManager.h"

#include <fmt/format.h>

#include "util/Log.h"
#include "util/Resources.h"

namespace Quorlane::Manager {

MeaningsManager::MeaningsManager(std::string_view resourcePath) : resourcePath(resourcePath) {
  ClaimInstance();
}

MeaningsManager::Answer MeaningsManager::Find(std::string_view word) {
  if (!read)
    Read();
  if (!file)
    return {};
  auto meaning = file->Find(word);
  if (!meaning)
    return {Outcome::NotFound, {}};
  return {Outcome::Found, std::move(*meaning)};
}

void MeaningsManager::Read() {
  read = true;
  using Libraries::Resources;
  const auto path = Resources::Resolve(resourcePath);
  if (!path) {
    Libraries::Log::Error(fmt::format(
        "Meanings not loaded, word cards will say so - no resource {}; reinstall the game's assets",
        resourcePath));
    return;
  }
  try {
    file = Model::MeaningsFile::Parse(Resources::ReadFile(*path, MaxBytes));
    if (!file)
      Libraries::Log::Error(
          fmt::format("Meanings not loaded, word cards will say so - {} is damaged; reinstall the "
                      "game's assets",
                      path->string()));
  } catch (const Libraries::ResourceError& e) {
    Libraries::Log::Error(
        fmt::format("Meanings not loaded, word cards will say so - {}", e.what()));
  }
}

}  // namespace Quorlane::Manager
