#include "persistence/GameStateManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "persistence/GameStateJson.h"
#include "persistence/SaveFailureCause.h"
#include "persistence/StorageUtility.h"
#include "persistence/StorageUtilityJson.h"
#include "util/Log.h"
#include "util/SafeFile.h"
#include "util/Utf8.h"

// The save's read and write, made once here: whoever else reads the save file back (the
// tests, the tools) needs neither its mapping nor the JSON libraries to call them.
template void
Quorlane::Libraries::Utility::StorageUtility::SaveDataToFile<Quorlane::Model::Data::GameState>(
    const Quorlane::Model::Data::GameState& content, std::string_view fileName);
template Quorlane::Model::Data::GameState
Quorlane::Libraries::Utility::StorageUtility::ReadDataFromFile<Quorlane::Model::Data::GameState>(
    std::string_view fileName);

namespace Quorlane::Manager {
namespace {

using Libraries::Log;
using Libraries::Utility::StorageUtility;
using Model::Data::GameState;
using Model::UX::UXLevel;
using Model::UX::UXWord;

std::optional<std::string> FindDamage(const UXLevel& level) {
  // A level that could never be finished is as lost as a damaged one; its bounds are
  // checked before the wheel, the grid or the tiles are built for it.
  if (auto unplayable = level.FindUnplayable())
    return unplayable;
  for (const UXWord& word : level.WordsFound) {
    if (!level.Words.Contains(word))
      return fmt::format("the found word {} is not a word of the level",
                         Libraries::Utf8::Abridged(word.ActualWord.value_or("")));
  }
  if (level.Letters) {
    for (int r = 0; r < level.Letters->Rows(); ++r) {
      for (int c = 0; c < level.Letters->Columns(); ++c) {
        const auto& cell = (*level.Letters)(r, c);
        if (cell && (cell->Row != r || cell->Column != c))
          return fmt::format("the cell at row {}, column {} says it is elsewhere", r, c);
      }
    }
  }
  return std::nullopt;
}

// Replaces an older copy; the damaged bytes are copied as they are, unread. The copy is
// bounded like the reader (a sparse save of gigabytes must not fill the disk densely), and
// it is a new file renamed into place, so a link at the copy's name is replaced, not
// written through. What is not a regular file (a FIFO, a link) is not copied at all.
void KeepDamagedCopy() {
  try {
    const std::string bytes =
        Libraries::SafeFile::ReadPrefix(StorageUtility::PathOf(GameStateManager::GameStateFileName),
                                        StorageUtility::MaxFileSize, Libraries::Links::Refused);
    Libraries::SafeFile::WriteAtomically(
        StorageUtility::PathOf(GameStateManager::DamagedCopyFileName), bytes);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Could not keep the damaged save file - {}", e.what()));
  }
}

std::string What(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown error";
  }
}

// Numbers out of their bounds are put back in them rather than the save refused: the rest
// of the record is sound, and the log line keeps what was read. True when one was changed.
bool KeepNumbersInBounds(GameState& state) {
  const std::vector<std::string> changes = state.KeepNumbersInBounds();
  if (changes.empty())
    return false;
  Log::Error(fmt::format("Save file numbers out of bounds, kept within them - {}",
                         fmt::join(changes, ", ")));
  return true;
}

}  // namespace

GameStateManager::GameStateManager() {
  ClaimInstance();
  Load();
}

GameStateManager::~GameStateManager() {
  // The last save reaches the disk before the game ends, and a failure of it is logged.
  writer.Wait();
  try {
    ReportFailures();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Could not tell a failed save - {}", e.what()));
  }
}

void GameStateManager::Load() {
  if (!StorageUtility::FileExistis(GameStateFileName)) {
    StartAfresh();
    return;
  }
  try {
    Settings = StorageUtility::ReadDataFromFile<GameState>(GameStateFileName);
    const bool bounded = KeepNumbersInBounds(Settings);
    if (CheckLevelInProgress(Settings)) {
      KeepDamagedCopy();
      SaveQuietly();
    } else if (bounded) {
      SaveQuietly();
    }
  } catch (const std::exception& e) {
    Log::Error(
        fmt::format("Damaged save file, starting a new game and keeping the old one as {} - {}",
                    DamagedCopyFileName, e.what()));
    KeepDamagedCopy();
    StartAfresh();
  }
}

bool GameStateManager::CheckLevelInProgress(GameState& state) {
  if (!state.UxLevel)
    return false;
  const auto damage = FindDamage(*state.UxLevel);
  if (!damage)
    return false;
  Log::Error(
      fmt::format("Damaged level in progress, dropping it and keeping the save file as {} - {}",
                  DamagedCopyFileName, *damage));
  state.UxLevel.reset();
  return true;
}

void GameStateManager::StartAfresh() {
  Settings = GameState();
  SaveQuietly();
}

void GameStateManager::SaveQuietly() {
  try {
    SaveSettings();
  } catch (const std::exception& e) {
    // The run goes on from the record in memory; the next save tries again.
    Log::Error(fmt::format("Could not save the game state - {}", e.what()));
  }
}

void GameStateManager::BeginBatch() {
  if (batchDepth++ > 0)
    return;
  // What the writer met while the last frame went on is told before this one is played.
  try {
    ReportFailures();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Could not tell a failed save - {}", e.what()));
  }
}

void GameStateManager::EndBatch() noexcept {
  if (batchDepth == 0 || --batchDepth > 0)
    return;
  try {
    if (std::exchange(saveRequested, false))
      HandOverQuietly();
    if (frameSaves == FrameSaves::Awaited) {
      writer.Wait();
      ReportFailures();
    }
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Could not tell a failed save - {}", e.what()));
  }
}

void GameStateManager::SaveSettings() {
  if (batchDepth > 0) {
    saveRequested = true;
    return;
  }
  // A record a frame handed over goes first, so that it never lands over this newer one;
  // then this one is written here, its failure thrown to the caller.
  writer.Wait();
  ReportFailures();
  try {
    const std::lock_guard lock(settingsLock);
    StorageUtility::SaveDataToFile(Settings, GameStateFileName);
  } catch (const std::exception&) {
    // Outside the locks: whoever is told may save again.
    NoteFailedSave();
    throw;
  }
}

void GameStateManager::HandOver() {
  StorageUtility::FileWrite write;
  {
    const std::lock_guard lock(settingsLock);
    write = StorageUtility::PrepareWrite(GameStateFileName, StorageUtility::EncodeData(Settings));
  }
  writer.Submit(std::move(write));
}

void GameStateManager::HandOverQuietly() {
  try {
    HandOver();
  } catch (const std::exception& e) {
    // The run goes on from the record in memory; the next save tries again.
    Log::Error(fmt::format("Could not save the game state - {}", e.what()));
    NoteFailedSave();
  }
}

void GameStateManager::ReportFailures() {
  for (const std::exception_ptr& failure : writer.TakeFailures()) {
    Log::Error(fmt::format("Could not save the game state - {}", What(failure)));
    NoteFailedSave();
  }
}

int GameStateManager::FailedSaveCount() {
  writer.Wait();
  ReportFailures();
  return failedSaves;
}

void GameStateManager::SetSaveFailureAction(SaveFailureAction action) {
  saveFailureAction = std::move(action);
  TellSaveFailures();
}

void GameStateManager::NoteFailedSave() {
  ++failedSaves;
  std::optional<std::string> cause;
  try {
    cause = Libraries::Utility::FindLastingSaveFailure(StorageUtility::PersistentDataFolder(),
                                                       GameStateFileName);
  } catch (const std::exception& e) {
    cause = e.what();  // no folder to keep the save in at all
  }
  if (!cause || std::find(knownCauses.begin(), knownCauses.end(), *cause) != knownCauses.end())
    return;
  knownCauses.push_back(*cause);
  untoldCauses.push_back(*cause);
  TellSaveFailures();
}

void GameStateManager::TellSaveFailures() {
  if (!saveFailureAction)
    return;
  // Copies: the action may replace itself or fail another save.
  const SaveFailureAction action = saveFailureAction;
  const std::vector<std::string> causes = std::exchange(untoldCauses, {});
  for (const std::string& cause : causes)
    action(cause);
}

}  // namespace Quorlane::Manager
