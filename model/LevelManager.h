#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Theme.h"
#include "model/UXLevel.h"
#include "util/SingleInstance.h"

namespace Quorlane::Manager {

// The catalogue of every level, flattened in resource order and indexed by global level
// number. The entries are the live puzzle states: the game plays directly on them.
class LevelManager : public Libraries::SingleInstance<LevelManager> {
 public:
  static constexpr std::string_view CatalogueResource = "Data\\levels";

  std::vector<std::shared_ptr<Model::UX::UXLevel>> Levels;

  // Loads the catalogue. Throws ResourceError naming the resource and the reason when it
  // is missing, unreadable, not of the catalogue's shape, or holds no level. Bad word
  // strings are logged and left out; a level left without words keeps its place.
  explicit LevelManager(std::string_view resourcePath = CatalogueResource);

  // The puzzle states of the catalogue's JSON text, in resource order; `resourcePath` names
  // the catalogue in errors. Throws ResourceError like the constructor.
  static std::vector<std::shared_ptr<Model::UX::UXLevel>> Parse(const std::string& json,
                                                                std::string_view resourcePath);

  // The puzzle states of a catalogue already read, in resource order; `where` names the
  // catalogue in errors. Throws ResourceError like the constructor.
  static std::vector<std::shared_ptr<Model::UX::UXLevel>> Flatten(
      const std::vector<Model::Data::Theme>& themes, std::string_view where);

  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  // The entry at levelNumber modulo the number of levels. An entry reached by wrapping
  // past the last level is handed out reset, so a level finished earlier in the run can
  // be played again.
  const std::shared_ptr<Model::UX::UXLevel>& GetLevelByGlobalLevelNumber(int levelNumber);
};

}  // namespace Quorlane::Manager
