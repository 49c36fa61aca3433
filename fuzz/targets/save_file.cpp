// The save file: the MS-NRBF stream, then the GameState JSON inside it. The JSON reader is
// also fed the bytes directly, since few mutations get through the stream's framing.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzInput.h"
#include "persistence/GameState.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"

namespace {

using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Model::Data::GameState;
namespace Json = Quorlane::Libraries::Json;

// What the game does with a record it has read: check the level in progress, write it back.
void UseRecord(std::string_view json) {
  GameState state;
  try {
    state = Json::Parse<GameState>(json);
  } catch (const std::exception&) {
    return;
  }
  Quorlane::Manager::GameStateManager::CheckLevelInProgress(state);
  if (state.UxLevel) {
    state.UxLevel->InitializeLettersIfNeeded();
    state.UxLevel->CanShowHint();
    state.UxLevel->IsGameOver();
  }
  try {
    (void)Json::Write(state);
  } catch (const std::exception&) {
    // Text that is not UTF-8 cannot be written back; the reader keeps it as it came.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Glimmerhop::Fuzz::QuietLog();
  const std::string_view bytes = Glimmerhop::Fuzz::Text(data, size);
  try {
    UseRecord(StorageUtility::DecodeObjectStream(bytes));
  } catch (const std::exception&) {
  }
  UseRecord(bytes);
  return 0;
}
