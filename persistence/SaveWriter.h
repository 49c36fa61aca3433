#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "persistence/StorageUtility.h"

namespace Quorlane::Manager {

// The one thread that writes a manager's saves, so that a frame hands its record over and
// goes on while the disk flushes. It holds nothing of the game: each write is the bytes,
// the path and the test fault it was handed, and it reports back only what failed.
//
// Writes are done in the order they are handed over. One handed over while another is
// still waiting takes its place: each save is the whole record, so the newest holds all the
// older one did. Destroying the writer first finishes what it was handed.
class SaveWriter {
 public:
  using Write = Libraries::Utility::StorageUtility::FileWrite;

  SaveWriter() = default;
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Hands `write` to the thread, which starts with the first one.
  void Submit(Write write);
  // Returns once every write handed over is done or was replaced by a newer one.
  void Wait();
  // What the writes done since the last call failed with, oldest first.
  std::vector<std::exception_ptr> TakeFailures();

 private:
  // Starts the thread unless it runs; false when none can be started. Under the lock.
  bool Started();
  void Run();
  void Do(Write write);

  std::mutex mutex;
  std::condition_variable handedOver;  // a job is pending, or the writer is stopping
  std::condition_variable idle;        // nothing pending and nothing being written
  std::optional<Write> pending;
  bool writing = false;
  bool stopping = false;
  bool inPlace = false;  // no thread could be started: each write is done by its caller
  std::vector<std::exception_ptr> failures;
  // Last: started after the fields it reads, joined before they go.
  std::thread thread;
};

}  // namespace Quorlane::Manager
