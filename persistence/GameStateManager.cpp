#include "persistence/GameStateManager.h"

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "persistence/StorageUtility.h"
#include "util/Log.h"

namespace Quorlane::Manager {
namespace {

using Libraries::Log;
using Libraries::Utility::StorageUtility;
using Model::Data::GameState;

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
  } catch (const std::exception& e) {
    Log::Error(
        fmt::format("Damaged save file, starting a new game and keeping the old one as {} - {}",
                    DamagedCopyFileName, e.what()));
    KeepDamagedCopy();
    StartAfresh();
  }
}

void GameStateManager::StartAfresh() {
  Settings = GameState();
  try {
    SaveSettings();
  } catch (const std::exception& e) {
    // The run goes on from the record in memory; the next save tries again.
    Log::Error(fmt::format("Could not save the game state - {}", e.what()));
  }
}

void GameStateManager::SaveSettings() {
  const std::lock_guard lock(settingsLock);
  StorageUtility::SaveDataToFile(Settings, GameStateFileName);
}

}  // namespace Quorlane::Manager
