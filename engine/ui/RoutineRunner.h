#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Routine.h"

namespace Quorlane::Engine {

// Owns the frames of every started routine and resumes them when their wait is over.
// A routine's frame is destroyed only while it is suspended: stopping a routine from
// inside itself marks it and the frame goes when control comes back here.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine up to its first wait. Returns its id (also when it already ended).
  RoutineId Start(Routine routine, const Component& owner);
  void Stop(RoutineId id);
  void StopAllOf(const Component& owner);
  void StopAll();

  // Scaled game time and frame count of the current step.
  void SetClock(double seconds, std::uint64_t frame);
  double Now() const { return now; }
  std::uint64_t Frame() const { return frame; }

  // Resumes the routines that are due, in the order they were started. Routines started
  // during this phase first run at their start and are not resumed again in it.
  void RunDue();

  std::size_t LiveCount() const;
  // The earliest game time at which a live routine resumes, or none.
  std::optional<double> NextResumeTime() const;

 private:
  struct Entry {
    RoutineId id = 0;
    std::coroutine_handle<Routine::promise_type> frame;
    Handle<Component> owner;
    bool running = false;
    bool stopped = false;
  };

  void Resume(Entry& entry);
  void Drop(Entry& entry);
  Entry* Find(RoutineId id);
  void Compact();

  // unique_ptr: entries keep their address while routines start others.
  std::vector<std::unique_ptr<Entry>> entries;
  RoutineId nextId = 1;
  double now = 0.0;
  std::uint64_t frame = 0;
  int depth = 0;
};

}  // namespace Quorlane::Engine
