#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/notification.h"

namespace orvessa::engine {

/// Listeners that any thread may add or cancel, called in the order of their registration by whichever thread
/// notifies. A listener cancelled before its turn is skipped, also when an earlier listener cancelled it. A call that
/// has begun on another thread can outlast the cancelling, so a listener that runs there must own what it touches.
template <class Event>
class ConcurrentListeners {
 public:
  using Listener = std::function<void(const Event&)>;

  Subscription Add(Listener listener) {
    auto added = std::make_shared<Entry>(std::move(listener));
    state_->Change([&](List& list) { list.push_back(added); });
    return Subscription([weakState = std::weak_ptr(state_), added] {
      added->cancelled = true;
      if (const auto state = weakState.lock()) state->Change([&](List& list) { std::erase(list, added); });
    });
  }

  bool IsEmpty() const { return Snapshot()->empty(); }

  /// Cancels every listener.
  void Clear() {
    state_->Change([](List& list) {
      for (const auto& entry : list) entry->cancelled = true;
      list.clear();
    });
  }

  /// A listener's error gets through, and the listeners after it miss this event.
  void Notify(const Event& event) const {
    const auto listeners = Snapshot();
    for (const auto& entry : *listeners) {
      if (!entry->cancelled) entry->call(event);
    }
  }

 private:
  struct Entry {
    explicit Entry(Listener call) : call(std::move(call)) {}

    const Listener call;
    std::atomic<bool> cancelled = false;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  struct State {
    std::mutex mutex;
    std::shared_ptr<const List> list = std::make_shared<List>();  ///< Replaced, never changed.

    void Change(const std::function<void(List&)>& change) {
      std::lock_guard lock(mutex);
      auto changed = std::make_shared<List>(*list);
      change(*changed);
      list = std::move(changed);
    }
  };

  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(state_->mutex);
    return state_->list;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace orvessa::engine
