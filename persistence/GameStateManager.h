#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/GameState.h"
#include "util/SingleInstance.h"

namespace Quorlane::Manager {

// Owns the one GameState of the run: read (or created) at construction, written whole by
// SaveSettings. A missing or damaged save gives a new record, saved at once; a damaged
// file's bytes are kept first as "GameState.data.bad" so progress can be recovered by hand.
class GameStateManager : public Libraries::SingleInstance<GameStateManager> {
 public:
  static constexpr std::string_view GameStateFileName = "GameState.data";
  static constexpr std::string_view DamagedCopyFileName = "GameState.data.bad";

  Model::Data::GameState Settings;

  GameStateManager();
  GameStateManager(const GameStateManager&) = delete;
  GameStateManager& operator=(const GameStateManager&) = delete;

  // Writes the whole record, taking the record's lock, then the storage lock. A failed
  // write throws to the caller; Settings is untouched and the next save writes it all.
  void SaveSettings();

  // Told why saves cannot succeed, in words for the player, once per cause in a run. A
  // failure that may pass by itself (a full disk) is only logged; the next save tries again.
  using SaveFailureAction = std::function<void(const std::string& cause)>;
  // Runs `action` for each such cause from now on, and at once for those met before: the
  // first save of a new game fails before anything can show it. Empty stops the telling.
  void SetSaveFailureAction(SaveFailureAction action);
  // Saves that failed in this run, whatever the cause.
  int FailedSaveCount() const { return failedSaves; }

  // Between BeginBatch and EndBatch (nested pairs count as one) SaveSettings only marks the
  // record, and EndBatch writes it once. A frame that credits coins and finds a word then
  // flushes the disk once, not three times. No caller is left to hear a failure of that
  // write, so it is logged; the record in memory stands and the next save writes it all.
  void BeginBatch();
  void EndBatch() noexcept;

  // A level in progress that the game cannot play safely or that could never be finished
  // (see UXLevel::FindUnplayable; a found word not among the level's words, a cell out of
  // its place) is dropped, with a log line; the rest of the record stands. True when it
  // dropped one.
  static bool CheckLevelInProgress(Model::Data::GameState& state);

 private:
  void Load();
  void StartAfresh();
  // A save whose failure is logged: the run goes on from memory.
  void SaveQuietly();
  void NoteFailedSave();
  void TellSaveFailures();

  // The record's own lock; always taken before StorageUtility::lockObject.
  std::mutex settingsLock;
  int batchDepth = 0;
  bool saveRequested = false;
  int failedSaves = 0;
  std::vector<std::string> knownCauses;
  std::vector<std::string> untoldCauses;
  SaveFailureAction saveFailureAction;
};

}  // namespace Quorlane::Manager
