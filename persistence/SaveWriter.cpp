#include "persistence/SaveWriter.h"

#include <system_error>
#include <utility>

namespace Quorlane::Manager {

SaveWriter::~SaveWriter() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  handedOver.notify_one();
  if (thread.joinable())
    thread.join();
}

void SaveWriter::Submit(Write write) {
  std::optional<Write> replaced;
  bool here = false;
  {
    const std::lock_guard lock(mutex);
    here = inPlace || !Started();
    if (!here)
      replaced = std::exchange(pending, std::move(write));
  }
  // Where no thread can be had (a browser page without threads, a process at its limit), the
  // save is written at once rather than lost.
  if (here) {
    Do(std::move(write));
    return;
  }
  handedOver.notify_one();
  // The replaced record's bytes are freed here, outside the lock.
}

bool SaveWriter::Started() {
  if (thread.joinable())
    return true;
  try {
    thread = std::thread([this] { Run(); });
    return true;
  } catch (const std::system_error&) {
    inPlace = true;
    return false;
  }
}

void SaveWriter::Wait() {
  std::unique_lock lock(mutex);
  idle.wait(lock, [this] { return !pending && !writing; });
}

std::vector<std::exception_ptr> SaveWriter::TakeFailures() {
  const std::lock_guard lock(mutex);
  return std::exchange(failures, {});
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex);
  while (true) {
    handedOver.wait(lock, [this] { return pending || stopping; });
    // Stopping ends the thread only once nothing is left to write.
    if (!pending)
      return;
    Write write = std::move(*pending);
    pending.reset();
    writing = true;
    lock.unlock();
    // Taken whole: its bytes are freed before the lock is taken again.
    Do(std::move(write));
    lock.lock();
    writing = false;
    if (!pending)
      idle.notify_all();
  }
}

void SaveWriter::Do(Write write) {
  try {
    Libraries::Utility::StorageUtility::Write(write);
  } catch (...) {
    const std::lock_guard lock(mutex);
    failures.push_back(std::current_exception());
  }
}

}  // namespace Quorlane::Manager
