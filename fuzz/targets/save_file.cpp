// The save file: the MS-NRBF stream, then the GameState JSON inside it. The JSON reader is
// also fed the bytes directly, since few mutations get through the stream's framing.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzInput.h"
#include "persistence/GameState.h"
#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/Utf8.h"

namespace {

using Quorlane::Libraries::Utf8;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Model::Data::GameState;
using Quorlane::Model::UX::UXLevel;
using Quorlane::Model::UX::UXWord;
namespace Json = Quorlane::Libraries::Json;

// What the game relies on in a level in progress it keeps: the bounds of play, and every
// letter of every word on a cell of the grid, walked as the tile area walks them.
void ExpectPlayable(UXLevel& level) {
  if (level.FindUnplayable())
    __builtin_trap();
  level.InitializeLettersIfNeeded();
  const int rows = level.GetRows();
  const int columns = level.GetColumns();
  for (const UXWord& word : level.Words) {
    const int length = static_cast<int>(Utf8::Count(*word.ActualWord));
    const bool across = word.Direction == Quorlane::Model::UX::Direction::Horizontal;
    const int lastRow = word.Row + (across ? 0 : length - 1);
    const int lastColumn = word.Column + (across ? length - 1 : 0);
    if (word.Row < 0 || word.Column < 0 || lastRow >= rows || lastColumn >= columns ||
        rows > UXLevel::MaxGridSide || columns > UXLevel::MaxGridSide) {
      __builtin_trap();
    }
  }
}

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
    ExpectPlayable(*state.UxLevel);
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
