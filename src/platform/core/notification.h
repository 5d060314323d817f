#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/errors.h"

namespace orvessa {

/// Keeps a registration alive and cancels it on destruction. A copy is empty: clones do not inherit listeners.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(const Subscription&) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription() { Cancel(); }

  void Cancel();
  /// Leaves the registration in place for as long as its source lives.
  void Detach() { cancel_ = nullptr; }
  explicit operator bool() const { return cancel_ != nullptr; }

 private:
  std::function<void()> cancel_;
};

/// What a throwing listener does to the notification.
enum class OnListenerError { LogAndContinue, Propagate };

namespace detail {
/// The part of Notification that does not depend on its arguments.
class ListenerList {
 public:
  ListenerList() = default;
  ListenerList(const ListenerList&) {}
  ListenerList& operator=(const ListenerList&) = delete;
  ListenerList(ListenerList&&) = default;
  ListenerList& operator=(ListenerList&&) = default;
  ~ListenerList() { Clear(); }

  void Clear();
  bool IsEmpty() const;

 protected:
  Subscription Add(std::shared_ptr<void> listener);
  void ForEach(void (*call)(void* listener, void* context), void* context, OnListenerError onError) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};
}  // namespace detail

/// Listeners, called in the order of their registration, on the main thread. While they are being called, anything may
/// happen: a listener removed meanwhile is skipped, one added waits for the next time, and the list may be destroyed.
/// A copy has no listeners.
template <class... Args>
class Notification : public detail::ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  Subscription Add(Listener listener) { return ListenerList::Add(std::make_shared<Listener>(std::move(listener))); }

  /// A listener's error is logged, and the others still run.
  void Notify(Args... args) const { Call(OnListenerError::LogAndContinue, args...); }
  /// A listener's error ends the notification and reaches the caller.
  void NotifyOrThrow(Args... args) const { Call(OnListenerError::Propagate, args...); }

 private:
  void Call(OnListenerError onError, Args&... args) const {
    auto call = [&](void* listener) { (*static_cast<Listener*>(listener))(args...); };
    ForEach([](void* listener, void* context) { (*static_cast<decltype(call)*>(context))(listener); }, &call, onError);
  }
};

}  // namespace orvessa
