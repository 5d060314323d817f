#pragma once

#include <string>
#include <vector>

#include "platform/ui/graphics/sprite.h"

namespace orvessa::level {

/// How one player event reads in the on-screen log.
struct GamePlayEvent {
  enum class EventType { StartLevel, GamePlay };

  std::string key;  ///< Localization key.
  Sprite icon;
  EventType eventType = EventType::StartLevel;
};

struct EventLogConfiguration {
  std::vector<GamePlayEvent> gamePlayEvents;  ///< Indexed by the value of `AvailableEvent`.
};

}  // namespace orvessa::level
