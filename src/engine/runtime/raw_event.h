#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/concurrent_listeners.h"

namespace orvessa::engine {

/// An event as the engine sent it.
struct RawEvent {
  std::string Type;  ///< The event id.
  std::vector<std::uint8_t> Data;
  double Timestamp = 0;
};

/// Called on the engine's threads.
using RawEventListeners = ConcurrentListeners<RawEvent>;

}  // namespace orvessa::engine
