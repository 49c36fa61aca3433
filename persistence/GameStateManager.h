#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/GameState.h"
#include "persistence/SaveWriter.h"
#include "util/SingleInstance.h"

namespace Quorlane::Manager {

// Owns the one GameState of the run: read (or created) at construction, written whole by
// SaveSettings. A missing or damaged save gives a new record, saved at once; a damaged
// file's bytes are kept first as "GameState.data.bad" so progress can be recovered by hand.
//
// A frame's save is encoded on the main thread and written by a writer thread of the
// manager's own (SaveWriter): the temporary file written and flushed, renamed over the
// save, the folder flushed. Destroying the manager waits for the last save to reach the disk.
class GameStateManager : public Libraries::SingleInstance<GameStateManager> {
 public:
  static constexpr std::string_view GameStateFileName = "GameState.data";
  static constexpr std::string_view DamagedCopyFileName = "GameState.data.bad";

  Model::Data::GameState Settings;

  GameStateManager();
  ~GameStateManager();
  GameStateManager(const GameStateManager&) = delete;
  GameStateManager& operator=(const GameStateManager&) = delete;

  // Writes the whole record, taking the record's lock, then the storage lock, once the
  // writer has done what a frame handed it. A failed write throws to the caller; Settings
  // is untouched and the next save writes it all.
  void SaveSettings();

  // Told why saves cannot succeed, in words for the player, once per cause in a run. A
  // failure that may pass by itself (a full disk) is only logged; the next save tries again.
  using SaveFailureAction = std::function<void(const std::string& cause)>;
  // Runs `action` for each such cause from now on, and at once for those met before: the
  // first save of a new game fails before anything can show it. Empty stops the telling.
  void SetSaveFailureAction(SaveFailureAction action);
  // Saves that failed in this run, whatever the cause, counted once every save handed to
  // the writer is done: a save still being written is not yet known to have succeeded.
  int FailedSaveCount();

  // Between BeginBatch and EndBatch (nested pairs count as one) SaveSettings only marks the
  // record, and EndBatch hands it to the writer once. A frame that credits coins and finds
  // a word then flushes the disk once, not three times. No caller is left to hear a failure
  // of that write, so it is logged; the record in memory stands and the next save writes
  // it all. The scene opens a batch around every frame.
  void BeginBatch();
  void EndBatch() noexcept;

  // What the end of a batch waits for. Either way the writer thread does the writing; a
  // save outside a batch, FailedSaveCount and the manager's end always wait for the disk.
  enum class FrameSaves {
    // The batch ends once its record is on disk, and a failure is logged and told then: a
    // run on injected time meets the disk, and any failure, at the same frame each time it
    // is replayed. The default.
    Awaited,
    // The batch hands its record over and ends; the frame goes on while the disk flushes.
    // A failure the writer met is logged and told when the next batch begins, so the player
    // sees it on the next frame at the latest. For frames paced by the wall clock.
    InBackground,
  };
  void SetFrameSaves(FrameSaves mode) { frameSaves = mode; }
  // Returns once every save handed over is on disk or has failed. A failure is logged and
  // told by the next batch, SaveSettings or FailedSaveCount, not here: a test waits here at
  // a frame boundary to see the disk as the next frame will.
  void WaitForSaves() { writer.Wait(); }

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
  // Encodes the record and hands it to the writer.
  void HandOver();
  // HandOver, a failure logged instead of thrown.
  void HandOverQuietly();
  // Logs, counts and tells the failures of the writes done since the last call.
  void ReportFailures();
  void NoteFailedSave();
  void TellSaveFailures();

  // The record's own lock, held while it is encoded; always taken before
  // StorageUtility::lockObject, which the writer thread takes alone.
  std::mutex settingsLock;
  int batchDepth = 0;
  bool saveRequested = false;
  FrameSaves frameSaves = FrameSaves::Awaited;
  int failedSaves = 0;
  std::vector<std::string> knownCauses;
  std::vector<std::string> untoldCauses;
  SaveFailureAction saveFailureAction;
  // Last: destroyed first, once the destructor has waited for it.
  SaveWriter writer;
};

}  // namespace Quorlane::Manager
