#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/notification.h"

namespace orvessa::engine {

/// An event as the engine sent it.
struct RawEvent {
  std::string Type;  ///< The event id.
  std::vector<std::uint8_t> Data;
  double Timestamp = 0;
};

/// Listeners that are called on the engine's threads, in the order of their registration. Any thread may add one.
/// A call that has begun can outlast the cancelling of its listener, so a listener must own what it touches.
class RawEventListeners {
 public:
  using Listener = std::function<void(const RawEvent&)>;

  Subscription Add(Listener listener);
  bool IsEmpty() const { return Snapshot()->empty(); }
  /// A listener's error gets through.
  void Notify(const RawEvent& event) const;

 private:
  using List = std::vector<std::shared_ptr<const Listener>>;
  struct State {
    std::mutex mutex;
    std::shared_ptr<const List> list = std::make_shared<List>();  ///< Replaced, never changed.

    void Change(const std::function<void(List&)>& change);
  };

  std::shared_ptr<const List> Snapshot() const;

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace orvessa::engine
