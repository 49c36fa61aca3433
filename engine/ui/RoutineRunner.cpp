/*
 * Keeps started coroutines in start order and resumes those whose time and frame have both come.
 * Start and RunDue go through Resume, the stop calls through Drop; either may free a frame and
 * leave its entry behind with a null one. Compact removes such entries only while no routine is
 * running. SetClock has to come before RunDue, because waits are set and judged by the stored
 * clock.
 */
#include "engine/ui/RoutineRunner.h"

#include <algorithm>
#include <cassert>

#include "engine/ui/Component.h"

namespace Quorlane::Engine {
namespace {

// See TaskScheduler: float frame times summed in double must not make a wait that ends
// on a frame boundary slip by one frame.
constexpr double TimeTolerance = 1e-5;

}  // namespace

RoutineRunner::~RoutineRunner() {
  assert(depth == 0);
  StopAll();
}

RoutineId RoutineRunner::Start(Routine routine, const Component& owner) {
  auto frame = routine.Release();
  assert(frame && "starting a routine that was already started");
  frame.promise().runner = this;
  entries.push_back(std::make_unique<Entry>());
  Entry& entry = *entries.back();
  entry.id = nextId++;
  entry.frame = frame;
  entry.owner = Handle<Component>(owner);
  const RoutineId id = entry.id;
  Resume(entry);
  return id;
}

void RoutineRunner::Resume(Entry& entry) {
  entry.running = true;
  ++depth;
  entry.frame.resume();
  --depth;
  entry.running = false;
  // A routine that stopped itself runs on to its next wait before its frame goes here.
  if (entry.stopped || entry.frame.done()) {
    entry.frame.destroy();
    entry.frame = nullptr;
  }
}

void RoutineRunner::Drop(Entry& entry) {
  if (!entry.frame)
    return;
  if (entry.running) {
    entry.stopped = true;
    return;
  }
  entry.frame.destroy();
  entry.frame = nullptr;
}

RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) {
  for (auto& entry : entries) {
    if (entry->id == id)
      return entry.get();
  }
  return nullptr;
}

void RoutineRunner::Stop(RoutineId id) {
  if (Entry* entry = Find(id))
    Drop(*entry);
}

void RoutineRunner::StopAllOf(const Component& owner) {
  const HandleId ownerId = owner.GetHandleId();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->owner.Id() == ownerId)
      Drop(*entries[i]);
  }
}

void RoutineRunner::StopAll() {
  for (std::size_t i = 0; i < entries.size(); ++i)
    Drop(*entries[i]);
  // Inside a routine, compacting could free the entry that Resume is still using, so it is left to
  // RunDue.
  if (depth == 0)
    Compact();
}

void RoutineRunner::SetClock(double seconds, std::uint64_t frameCount) {
  now = seconds;
  frame = frameCount;
}

void RoutineRunner::RunDue() {
  // The count is fixed and entries are indexed, because a resumed routine may append to the list
  // and move its storage.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries[i];
    if (!entry.frame || entry.stopped)
      continue;
    const auto& promise = entry.frame.promise();
    // Both bounds must be met. With a wait ending at 1.0, a clock of 0.999995 is due, since the
    // tolerance lifts it to 1.000005.
    if (frame < promise.resumeFrame || now + TimeTolerance < promise.resumeAt)
      continue;
    Resume(entry);
  }
  if (depth == 0)
    Compact();
}

void RoutineRunner::Compact() {
  std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return !entry->frame; });
}

std::optional<double> RoutineRunner::NextResumeTime() const {
  std::optional<double> earliest;
  for (const auto& entry : entries) {
    if (!entry->frame || entry->stopped)
      continue;
    // For a next-frame wait this is the time at which it was suspended, so the scene sees it as
    // due at once.
    const double at = entry->frame.promise().resumeAt;
    if (!earliest || at < *earliest)
      earliest = at;
  }
  return earliest;
}

std::size_t RoutineRunner::LiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(),
                    [](const auto& entry) { return entry->frame && !entry->stopped; }));
}

}  // namespace Quorlane::Engine
