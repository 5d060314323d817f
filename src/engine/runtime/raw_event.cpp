/*
 * Keeps listeners in a list that is replaced on each change, so Notify can walk a snapshot without
 * the mutex while listeners add or cancel others.
 */
#include "engine/runtime/raw_event.h"

namespace orvessa::engine {

void RawEventListeners::State::Change(const std::function<void(List&)>& change) {
  std::lock_guard lock(mutex);
  auto changed = std::make_shared<List>(*list);
  change(*changed);
  list = std::move(changed);
}

Subscription RawEventListeners::Add(Listener listener) {
  const auto added = std::make_shared<const Listener>(std::move(listener));
  state_->Change([&](List& list) { list.push_back(added); });
  // The weak pointer lets a subscription outlive the listeners; cancelling then does nothing.
  return Subscription([weakState = std::weak_ptr(state_), added] {
    if (const auto state = weakState.lock()) state->Change([&](List& list) { std::erase(list, added); });
  });
}

void RawEventListeners::Notify(const RawEvent& event) const {
  // A listener cancelled during the walk is still in this snapshot and gets the event.
  const auto listeners = Snapshot();
  for (const auto& listener : *listeners) (*listener)(event);
}

std::shared_ptr<const RawEventListeners::List> RawEventListeners::Snapshot() const {
  std::lock_guard lock(state_->mutex);
  return state_->list;
}

}  // namespace orvessa::engine
