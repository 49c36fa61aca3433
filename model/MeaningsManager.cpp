/*
 * Answers word lookups from a meanings file that is loaded on the first question. Find may start a
 * fetch, queues callers while it runs, and otherwise reads the file if needed and searches it;
 * Arrived ends the fetch, reads the file and wakes the queue. The read and fetching flags decide
 * which path a question takes.
 */
#include "model/MeaningsManager.h"

#include <fmt/format.h>

#include <utility>

#include "util/Log.h"
#include "util/Resources.h"

namespace Quorlane::Manager {

MeaningsManager::MeaningsManager(std::string_view resourcePath, Fetch fetch)
    : resourcePath(resourcePath), fetch(std::move(fetch)) {
  ClaimInstance();
}

MeaningsManager::Answer MeaningsManager::Find(std::string_view word,
                                              std::function<void()> arrived) {
  if (!read && !fetching && fetch) {
    const std::weak_ptr<MeaningsManager*> manager = self;
    fetching = fetch(resourcePath, [manager] {
      if (const auto alive = manager.lock())
        (*alive)->Arrived();
    });
  }
  if (fetching) {
    if (arrived)
      waiters.push_back(std::move(arrived));
    return {Outcome::Arriving, {}};
  }
  if (!read)
    Read();
  // Still empty after a read means loading failed; the default Answer carries Unavailable.
  if (!file)
    return {};
  auto meaning = file->Find(word);
  if (!meaning)
    return {Outcome::NotFound, {}};
  return {Outcome::Found, std::move(*meaning)};
}

void MeaningsManager::Arrived() {
  if (!std::exchange(fetching, false))
    return;
  // Read whether it came or not: a failed fetch is logged as a missing file, and not retried.
  Read();
  // The list is emptied before the calls, so a waiter that calls Find again cannot disturb the
  // loop; read is already true, so it gets a final answer.
  for (std::function<void()>& waiter : std::exchange(waiters, {}))
    waiter();
}

void MeaningsManager::Read() {
  // Set before the attempt, so that a failure also counts and later questions do not try again.
  read = true;
  using Libraries::Resources;
  const auto path = Resources::Resolve(resourcePath);
  if (!path) {
    Libraries::Log::Error(fmt::format(
        "Meanings not loaded, word cards will say so - no resource {}; reinstall the game's assets",
        resourcePath));
    return;
  }
  try {
    file = Model::MeaningsFile::Parse(Resources::ReadFile(*path, MaxBytes));
    if (!file)
      Libraries::Log::Error(
          fmt::format("Meanings not loaded, word cards will say so - {} is damaged; reinstall the "
                      "game's assets",
                      path->string()));
  } catch (const Libraries::ResourceError& e) {
    Libraries::Log::Error(
        fmt::format("Meanings not loaded, word cards will say so - {}", e.what()));
  }
}

}  // namespace Quorlane::Manager
