#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace orvessa::engine {

/// Actions that any thread hands to the main thread, in one order for all producers.
class MainQueue {
 public:
  /// An empty action is ignored.
  void Push(std::function<void()> action);
  /// Runs actions until none is left. An error gets through and leaves the rest for the next time.
  void Drain();

 private:
  std::function<void()> Pop();

  std::mutex mutex_;
  std::deque<std::function<void()>> actions_;
};

}  // namespace orvessa::engine
