#pragma once

#include <memory>
#include <string_view>

#include "engine/wire/message.h"

namespace orvessa::engine {

/// A message that the engine sends on its own, under an event id. All subscribers see the same object.
class PublicEvent : public Message, public std::enable_shared_from_this<PublicEvent> {
 public:
  std::string_view EventType() const { return Descriptor().eventId; }
  /// Seconds on the engine's clock; 0 when the event has none.
  virtual double Timestamp() const = 0;
};

using PublicEventPtr = std::shared_ptr<const PublicEvent>;

/// Keeps an event beyond its delivery. One that is not shared, such as a local variable, is copied.
template <class T>
std::shared_ptr<const T> Retain(const T& event) {
  if (auto shared = event.weak_from_this().lock()) return std::static_pointer_cast<const T>(std::move(shared));
  auto copy = event.Descriptor().create();
  copy->MergeFrom(event);
  return std::static_pointer_cast<const T>(std::move(copy));
}

}  // namespace orvessa::engine
