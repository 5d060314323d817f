/*
 * Listeners sit in a shared state that a Subscription refers to only weakly, so either may go
 * first. ForEach walks by id, not by position, which lets listeners change the list in mid-call.
 * Nothing here locks, so a list belongs to one thread.
 */
#include "platform/core/notification.h"

#include <algorithm>

#include "platform/core/log.h"

namespace orvessa {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    cancel_ = std::exchange(other.cancel_, nullptr);
  }
  return *this;
}

void Subscription::Cancel() {
  // Emptied before the call, so a nested or repeated Cancel does nothing.
  if (const auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

namespace detail {

struct ListenerList::State {
  struct Entry {
    unsigned long long id;
    std::shared_ptr<void> listener;
  };

  std::vector<Entry> entries;  ///< By rising id.
  unsigned long long nextId = 0;

  auto FirstFrom(unsigned long long id) { return std::ranges::lower_bound(entries, id, {}, &Entry::id); }

  void Remove(unsigned long long id) {
    const auto entry = FirstFrom(id);
    if (entry == entries.end() || entry->id != id) return;
    // What the listener captured may touch this list as it goes, so it goes last.
    const auto listener = std::move(entry->listener);
    entries.erase(entry);
  }
};

void ListenerList::Clear() {
  // Entries leave the list before their listeners are destroyed. The id counter stays, so an old
  // Subscription cannot remove a newer listener.
  if (state_) std::exchange(state_->entries, {});
}

bool ListenerList::IsEmpty() const { return !state_ || state_->entries.empty(); }

Subscription ListenerList::Add(std::shared_ptr<void> listener) {
  if (!state_) state_ = std::make_shared<State>();
  const auto id = state_->nextId++;
  state_->entries.push_back({id, std::move(listener)});
  return Subscription([weakState = std::weak_ptr(state_), id] {
    if (const auto state = weakState.lock()) state->Remove(id);
  });
}

void ListenerList::ForEach(void (*call)(void*, void*), void* context, OnListenerError onError) const {
  // Keeps the state alive if a listener destroys the list.
  const auto state = state_;
  if (!state) return;

  // Walking by id needs no snapshot and stays right however the list changes.
  const auto endId = state->nextId;
  for (unsigned long long id = 0;; ++id) {
    const auto next = state->FirstFrom(id);
    // Listeners added during the walk have ids from endId up.
    if (next == state->entries.end() || next->id >= endId) return;
    // The copy keeps a listener alive that removes itself while running.
    const State::Entry entry = *next;
    id = entry.id;
    try {
      call(entry.listener.get(), context);
    } catch (...) {
      if (onError == OnListenerError::Propagate) throw;
      Log::Exception("Error in a listener");
    }
  }
}

}  // namespace detail
}  // namespace orvessa
