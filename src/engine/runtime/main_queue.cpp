/*
 * Releases its mutex before each action runs, so an action may push more.
 */
#include "engine/runtime/main_queue.h"

namespace orvessa::engine {

void MainQueue::Push(std::function<void()> action) {
  // Drain takes an empty action for the end of the queue and would stop there.
  if (!action) return;
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

void MainQueue::Drain() {
  while (const auto action = Pop()) action();
}

std::function<void()> MainQueue::Pop() {
  std::lock_guard lock(mutex_);
  if (actions_.empty()) return nullptr;
  auto action = std::move(actions_.front());
  actions_.pop_front();
  return action;
}

}  // namespace orvessa::engine
