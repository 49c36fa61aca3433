#include "persistence/GameStateManager.h"

#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "persistence/StorageUtility.h"
#include "util/Log.h"
#include "util/Utf8.h"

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

// Replaces an older copy; the damaged bytes are copied as they are, unread.
void KeepDamagedCopy() {
  std::error_code ec;
  std::filesystem::copy_file(StorageUtility::PathOf(GameStateManager::GameStateFileName),
                             StorageUtility::PathOf(GameStateManager::DamagedCopyFileName),
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec)
    Log::Error(fmt::format("Could not keep the damaged save file - {}", ec.message()));
}

}  // namespace

GameStateManager* GameStateManager::Instance = nullptr;

GameStateManager::GameStateManager() {
  Instance = this;
  Load();
}

GameStateManager::~GameStateManager() {
  if (Instance == this)
    Instance = nullptr;
}

void GameStateManager::Load() {
  if (!StorageUtility::FileExistis(GameStateFileName)) {
    StartAfresh();
    return;
  }
  try {
    Settings = StorageUtility::ReadDataFromFile<GameState>(GameStateFileName);
    if (CheckLevelInProgress(Settings)) {
      KeepDamagedCopy();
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
  ++batchDepth;
}

void GameStateManager::EndBatch() noexcept {
  if (batchDepth == 0 || --batchDepth > 0 || !saveRequested)
    return;
  saveRequested = false;
  SaveQuietly();
}

void GameStateManager::SaveSettings() {
  if (batchDepth > 0) {
    saveRequested = true;
    return;
  }
  const std::lock_guard lock(settingsLock);
  StorageUtility::SaveDataToFile(Settings, GameStateFileName);
}

}  // namespace Quorlane::Manager
