#pragma once

#include <functional>
#include <memory>

namespace orvessa {

/// The way from other threads back to the one that runs the frames.
class MainThread {
 public:
  /// From any thread. Actions run in order during the next continuation phase; their errors are logged.
  static void Post(std::function<void()> action);

  /// For the frame loop: resumes the tasks whose wait is over and runs posted actions until none is left. On a stepped
  /// clock it also waits for all PendingWork, so that background work seems to take no time and runs repeat exactly.
  static void RunContinuations();
  /// For the frame loop, before a frame's input: on a stepped clock, waits for all PendingWork, so that no background
  /// work of an earlier frame is still under way while the frame begins. Does nothing on the machine's clock.
  static void SettlePendingWork();
  /// Whether this thread runs the frames; also true before the first frame, when nobody does yet.
  static bool IsCurrent();
  /// Joins the pool and drops posted actions and unfinished tasks.
  static void Shutdown();
};

/// Held, on any thread, for as long as some background work is under way whose result the main thread will see. Post
/// the result before letting go. The work must never wait for the main thread. Copies share one claim.
class PendingWork {
 public:
  PendingWork();
  void Finish() { claim_.reset(); }

 private:
  std::shared_ptr<void> claim_;
};

/// Runs a job on a pool thread, as PendingWork. The pool grows as needed, so a job never waits for another to end.
void PostToPool(std::function<void()> job);

}  // namespace orvessa
