// The level catalogue: JSON read straight into puzzle states, and the questions the game
// then asks of every level.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzInput.h"
#include "model/LevelManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Glimmerhop::Fuzz::QuietLog();
  try {
    const auto levels = Quorlane::Manager::LevelManager::Parse(
        std::string(Glimmerhop::Fuzz::Text(data, size)), "fuzz input");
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
