// The level catalogue: JSON into the catalogue records, flattened into puzzle states, and
// the questions the game then asks of every level.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "FuzzInput.h"
#include "model/LevelManager.h"
#include "model/Theme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Glimmerhop::Fuzz::QuietLog();
  namespace Json = Quorlane::Libraries::Json;
  try {
    const auto themes =
        Json::Parse<std::vector<Quorlane::Model::Data::Theme>>(Glimmerhop::Fuzz::Text(data, size));
    const auto levels = Quorlane::Manager::LevelManager::Flatten(themes, "fuzz input");
    for (const auto& level : levels) {
      (void)level->GetRows();
      (void)level->GetColumns();
      (void)level->IsWordValid("TEA");
      (void)level->IsGameOver();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
