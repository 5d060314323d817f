#pragma once

#include <vector>

#include "player/core/available_event.h"

namespace orvessa::player {

/// Echoes what happens to the player; a component that the `PlayerMessageSystem` drives.
class IEventFeedback {
 public:
  virtual ~IEventFeedback() = default;
  virtual void Play(AvailableEvent event) = 0;
  /// Called once, with the events that may be played.
  virtual void SetEventsForLevel(const std::vector<AvailableEvent>& events) = 0;
  /// Called each frame.
  virtual void OnUpdate() = 0;
};

/// The settings that a game mode announces when play starts.
struct ModeConfigurations {
  std::vector<AvailableEvent> events;
};

}  // namespace orvessa::player
